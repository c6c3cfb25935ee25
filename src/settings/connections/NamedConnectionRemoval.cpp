// Removing the selected connections of the table. The store deletes them on a worker thread, and
// only the rows of connections that are gone leave the table.

#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "settings/connections/QVUXNamedConnectionWidget.h"
#include "settings/connections/QVUXRemoveNcThread.h"

#include <QEventLoop>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>

namespace {

/// Deletions that end sooner show no progress dialog at all.
constexpr int kProgressDelayMs = 200;

/// Waits, with events flowing, until @p thread has finished, and shows a progress dialog that can
/// be neither cancelled nor closed if that takes a while.
void waitForRemoval(QVUXRemoveNcThread &thread, const QString &title, const QString &label,
                    QWidget *parent)
{
    QVUXProgressDialog progress(title, label, parent);
    progress.setCancelButtonVisible(false);
    progress.setWindowFlags((progress.windowFlags() & ~Qt::WindowCloseButtonHint)
                            | Qt::CustomizeWindowHint);
    QObject::connect(&thread, &QThread::finished, &progress, &QDialog::accept,
                     Qt::QueuedConnection);

    QEventLoop delay;
    QObject::connect(&thread, &QThread::finished, &delay, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(kProgressDelayMs, &delay, &QEventLoop::quit);
    thread.start();
    delay.exec();
    // Ends at once when the thread has finished meanwhile and accepted the hidden dialog.
    progress.exec();
    thread.wait();
}

} // namespace

void QVUXNamedConnectionWidget::onDel()
{
    QModelIndexList selected = table_->selectionModel()->selectedRows(NameColumn);
    if (QVUXMessageBox::showMessageBox(
            this,
            {.icon = QMessageBox::Question,
             .title = tr("Delete Confirmation"),
             .text = tr("Are you sure you want to delete %0 connections?").arg(selected.size()),
             .buttons = QMessageBox::Ok | QMessageBox::Cancel,
             .defaultButton = QMessageBox::Ok})
        != QMessageBox::Ok)
        return;

    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList names;
    QStringList owners;
    QList<QPersistentModelIndex> rows;
    for (const QModelIndex &index : std::as_const(selected)) {
        const int sourceRow = proxyModel_->mapToSource(index).row();
        names.append(nameAt(sourceRow));
        owners.append(ownerAt(sourceRow));
        rows.append(model_->index(sourceRow, NameColumn));
    }

    const QPointer self(this);
    QVUXRemoveNcThread thread(names, owners);
    waitForRemoval(thread, tr("Removing"), tr("Deleting connections"), this);
    if (!self)
        return;

    const QList<int> deleted = thread.deleted();
    table_->setUpdatesEnabled(false);
    for (const int i : deleted) {
        if (rows.at(i).isValid())
            model_->removeRow(rows.at(i).row());
        cacheFor(owners.at(i)).erase(names.at(i));
    }
    table_->setUpdatesEnabled(true);

    QStringList failed;
    for (int i = 0; i < names.size(); ++i) {
        if (!deleted.contains(i))
            failed.append(names.at(i));
    }
    if (!failed.isEmpty())
        QVUXMessageBox::showError(this,
                                  tr("Unable to delete connections: %0").arg(failed.join(',')));
}
