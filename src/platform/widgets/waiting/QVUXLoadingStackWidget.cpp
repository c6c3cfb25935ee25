/*
 * Switches a stack between a message page, the data widget and an optional error page. The message
 * page is built in the constructor and stays for good, so there is a page to show before the
 * caller has set any widget. The slots only choose the current page, and message() and isBusy()
 * read their answers from that page rather than from a separate state.
 */
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr int kBusyBarWidth = 160;
}

QVUXLoadingStackWidget::QVUXLoadingStackWidget(QWidget *parent)
    : QStackedWidget(parent)
    , messagePage_(new QWidget(this))
    , messageLabel_(new QLabel(messagePage_))
    , busyBar_(new QProgressBar(messagePage_))
{
    messageLabel_->setObjectName("message");
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setAlignment(Qt::AlignCenter);
    messageLabel_->setWordWrap(true);
    // An empty range makes the bar show endless activity instead of a percentage.
    busyBar_->setRange(0, 0);
    busyBar_->setTextVisible(false);
    busyBar_->setFixedWidth(kBusyBarWidth);

    auto *layout = new QVBoxLayout(messagePage_);
    layout->addStretch();
    layout->addWidget(messageLabel_);
    layout->addWidget(busyBar_, 0, Qt::AlignHCenter);
    layout->addStretch();
    addWidget(messagePage_);
    busyBar_->hide();
}

// Replaces and deletes the earlier widget, as removeWidget() alone would leave it alive. The new
// one becomes current at once, so loadStarted() has to come afterwards for the busy message to
// show.
void QVUXLoadingStackWidget::setLoadingWidget(QWidget *widget)
{
    if (loadingWidget_) {
        removeWidget(loadingWidget_);
        loadingWidget_->deleteLater();
    }
    loadingWidget_ = widget;
    if (widget)
        setCurrentIndex(addWidget(widget));
}

void QVUXLoadingStackWidget::setErrorWidget(QWidget *widget)
{
    if (errorWidget_) {
        removeWidget(errorWidget_);
        errorWidget_->deleteLater();
    }
    errorWidget_ = widget;
    if (widget)
        addWidget(widget);
}

QString QVUXLoadingStackWidget::message() const
{
    return currentWidget() == messagePage_ ? messageLabel_->text() : QString();
}

bool QVUXLoadingStackWidget::isBusy() const
{
    // isHidden() reflects the bar's own setting, so this holds even while the stack itself is not
    // on screen.
    return currentWidget() == messagePage_ && !busyBar_->isHidden();
}

void QVUXLoadingStackWidget::loadStarted(const QString &message)
{
    showMessage(message, true);
}

void QVUXLoadingStackWidget::dataLoaded()
{
    if (loadingWidget_)
        setCurrentWidget(loadingWidget_);
}

void QVUXLoadingStackWidget::noDataLoaded(const QString &message)
{
    if (errorWidget_)
        setCurrentWidget(errorWidget_);
    else
        showMessage(message, false);
}

void QVUXLoadingStackWidget::showMessage(const QString &message, bool busy)
{
    messageLabel_->setText(message);
    busyBar_->setVisible(busy);
    setCurrentWidget(messagePage_);
}
