#pragma once

#include "vuxplatform_export.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QProgressBar;
class QWidget;

/// Lays a message over a widget that cannot be used yet, such as a table whose choices are still
/// being read, and keeps it over the widget as that moves and resizes.
///
///     auto *overlay = new QVUXProgressOverlayer(table, this);
///     overlay->showOverlay(tr("Reading..."), true);
///     ... overlay->hideOverlay();
class VUXPLATFORM_EXPORT QVUXProgressOverlayer : public QObject
{
    Q_OBJECT

public:
    QVUXProgressOverlayer(QWidget *target, QObject *parent = nullptr);
    ~QVUXProgressOverlayer() override;

    /// With busy, a moving bar says that work goes on.
    void showOverlay(const QString &text, bool busy);
    void hideOverlay();

    bool isOverlayShown() const;
    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> target_;
    QPointer<QWidget> overlay_;
    QLabel *label_;
    QProgressBar *busyBar_;
};
