#pragma once

#include "vuxplatform_export.h"

#include <QPointer>
#include <QWidget>

#include <memory>

/// Turns a host's native window handle into a parent for a dialog.
///
///     QVUXNativeWidget parent(handle);
///     QVUXAbout dialog(name, parent.widget());
class VUXPLATFORM_EXPORT QVUXNativeWidget
{
public:
    /// \a handle is a WId, of this process or another; 0 means no parent.
    explicit QVUXNativeWidget(quint64 handle);
    ~QVUXNativeWidget();

    QWidget *widget() const { return widget_; }

private:
    std::unique_ptr<QWidget> standIn_;
    QPointer<QWidget> widget_;
};

/// The handle of the window that a dialog opened now should belong to; 0 when there is none.
VUXPLATFORM_EXPORT quint64 QVUXApplicationEffectiveWindowId();
