#pragma once

#include "vuxplatform_export.h"

#include <QPushButton>

/// A push button with an object name.
class VUXPLATFORM_EXPORT QVUXPushButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;
    QVUXPushButton(const QString &name, const QString &text, QWidget *parent = nullptr);
};
