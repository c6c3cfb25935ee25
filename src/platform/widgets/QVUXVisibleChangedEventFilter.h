#pragma once

#include "vuxplatform_export.h"

#include <QObject>

/// Reports when a widget is shown or hidden. It installs itself on the widget, which owns it.
class VUXPLATFORM_EXPORT QVUXVisibleChangedEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit QVUXVisibleChangedEventFilter(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void visibilityChanged(bool visible);
};
