#include "platform/core/QVUXNativeWidget.h"

#include <QApplication>
#include <QWindow>

namespace {

/// Stands in for a window that is not a widget of this process: each dialog that gets it as its
/// parent is made transient for that window.
class ForeignWindowStandIn : public QWidget
{
public:
    explicit ForeignWindowStandIn(std::unique_ptr<QWindow> window)
        : window_(std::move(window))
    {
        setGeometry(window_->geometry());
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->parent() == this && watched->isWidgetType()) {
            if (QWindow *dialog = static_cast<QWidget *>(watched)->windowHandle())
                dialog->setTransientParent(window_.get());
        }
        return false;
    }

private:
    std::unique_ptr<QWindow> window_;
};

} // namespace

QVUXNativeWidget::QVUXNativeWidget(quint64 handle)
{
    if (handle == 0)
        return;
    widget_ = QWidget::find(WId(handle));
    // Only X11 lets one process refer to the window of another.
    if (widget_ || QGuiApplication::platformName() != "xcb")
        return;
    if (std::unique_ptr<QWindow> window{QWindow::fromWinId(WId(handle))}) {
        standIn_ = std::make_unique<ForeignWindowStandIn>(std::move(window));
        widget_ = standIn_.get();
    }
}

QVUXNativeWidget::~QVUXNativeWidget() = default;

quint64 QVUXApplicationEffectiveWindowId()
{
    const QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    return window ? window->effectiveWinId() : 0;
}
