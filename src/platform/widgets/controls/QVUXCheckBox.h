#pragma once

#include "vuxplatform_export.h"

#include <QCheckBox>

/// A check box with an object name.
class VUXPLATFORM_EXPORT QVUXCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;
    QVUXCheckBox(const QString &name, const QString &text, QWidget *parent = nullptr);
};
