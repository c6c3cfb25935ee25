#pragma once

#include "settings/framework/OptionsPage.h"

class QVUXPackageManagerWidget;

/// The "VUX Packages" options page: the installed packages. It keeps no settings of its own.
class VUXPROMPTER_EXPORT QVUXPackageManagerPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit QVUXPackageManagerPage(QWidget *parent = nullptr);

private:
    QVUXPackageManagerWidget *packages_;
};
