/*
 * Shows a list of folders with buttons to add and remove them, and turns it to and from one text
 * joined by semicolons. The list widget's rows are the only store, so every reader rebuilds its
 * result from them. Each change ends in dirStringChanged with the new text; adding a folder also
 * emits directoryAdded, while replacing the whole list does not.
 */
#include "settings/paths/QVUXDirEdit.h"

#include "platform/core/Lists.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/FileChoosers.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr char kSeparator[] = ";";

} // namespace

QVUXDirEdit::QVUXDirEdit(QWidget *parent)
    : QWidget(parent)
    , list_(new QListWidget(this))
    , add_(new QVUXPushButton("AddFolder", tr("&Add..."), this))
    , remove_(new QVUXPushButton("RemoveFolder", tr("&Remove"), this))
{
    list_->setObjectName("Folders");
    list_->setAccessibleName(tr("Shared folders"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A few rows are enough; the page has more to show below and above.
    list_->setMaximumHeight(list_->fontMetrics().height() * 6);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(add_, &QPushButton::clicked, this, &QVUXDirEdit::chooseFolder);
    connect(remove_, &QPushButton::clicked, this, &QVUXDirEdit::removeSelected);
    connect(list_, &QListWidget::itemSelectionChanged, this, &QVUXDirEdit::updateButtons);
    // No selection signal has come yet, so this call is what disables Remove at the start.
    updateButtons();
}

QStringList QVUXDirEdit::folders() const
{
    QStringList folders;
    for (int row = 0; row < list_->count(); ++row)
        folders.append(list_->item(row)->text());
    return folders;
}

QString QVUXDirEdit::dirString() const
{
    return QVUXListToString(folders(), kSeparator);
}

void QVUXDirEdit::setDirString(const QString &text)
{
    setFolders(QVUXStringToList(text, kSeparator, QVUXSplitOption::SkipEmptyItems));
}

void QVUXDirEdit::clearData()
{
    setFolders({});
}

void QVUXDirEdit::addFolder(const QString &folder)
{
    // The path is normalised before the comparison, so on Windows "C:/data/../maps/" and "C:/maps"
    // both become "C:\maps" and the second is not added. An empty path stays empty and is refused.
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (path.isEmpty() || folders().contains(path))
        return;
    list_->addItem(path);
    // Sent before directoryAdded, whose receiver may open a question and wait for the answer; by
    // then listeners know the new text.
    emit dirStringChanged(dirString());
    emit directoryAdded(path);
}

void QVUXDirEdit::chooseFolder()
{
    const QString folder = QVUXSelectDirectory(this, tr("Add Shared Folder"));
    if (!folder.isEmpty())
        addFolder(folder);
}

void QVUXDirEdit::removeSelected()
{
    const QList<QListWidgetItem *> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    // Deleting an item also takes it out of its list widget. The selection was copied beforehand,
    // so the loop does not run over a shrinking list, and one signal covers all the removed rows.
    qDeleteAll(selected);
    emit dirStringChanged(dirString());
}

void QVUXDirEdit::updateButtons()
{
    remove_->setEnabled(!list_->selectedItems().isEmpty());
}

void QVUXDirEdit::setFolders(const QStringList &folders)
{
    // An equal list sends no signal and keeps the selection.
    if (folders == this->folders())
        return;
    list_->clear();
    list_->addItems(folders);
    // Clearing the list resets the selection without a signal for it, so Remove has to be updated
    // by hand.
    updateButtons();
    emit dirStringChanged(dirString());
}
