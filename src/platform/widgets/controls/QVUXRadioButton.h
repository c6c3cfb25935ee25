#pragma once

#include "vuxplatform_export.h"

#include <QRadioButton>

/// A radio button with an object name.
class VUXPLATFORM_EXPORT QVUXRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;
    QVUXRadioButton(const QString &name, const QString &text, QWidget *parent = nullptr);
};
