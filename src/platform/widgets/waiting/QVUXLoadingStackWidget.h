#pragma once

#include "vuxplatform_export.h"

#include <QStackedWidget>

class QLabel;
class QProgressBar;

/// Stands in for a widget whose data is read in the background: it shows a busy message while the
/// read runs, the widget once the data is there, and a message or an error page when there is none.
///
///     stack->setLoadingWidget(table);
///     stack->loadStarted(tr("Fetching data..."));
///     ... stack->dataLoaded(); or stack->noDataLoaded(tr("Could not load preview data"));
class VUXPLATFORM_EXPORT QVUXLoadingStackWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit QVUXLoadingStackWidget(QWidget *parent = nullptr);

    /// The widget that shows the data. The stack takes it over.
    void setLoadingWidget(QWidget *widget);
    QWidget *loadingWidget() const { return loadingWidget_; }

    /// A page of the caller's own to show in place of the message when no data came. The stack
    /// takes it over.
    void setErrorWidget(QWidget *widget);

    /// The text of the message page, as it stands.
    QString message() const;
    bool isBusy() const;

public slots:
    void loadStarted(const QString &message);
    void dataLoaded();
    /// Shows the error page if there is one, else the message.
    void noDataLoaded(const QString &message = {});

private:
    void showMessage(const QString &message, bool busy);

    QWidget *messagePage_;
    QLabel *messageLabel_;
    QProgressBar *busyBar_;
    QWidget *loadingWidget_ = nullptr;
    QWidget *errorWidget_ = nullptr;
};
