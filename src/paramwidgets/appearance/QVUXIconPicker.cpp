/*
 * Lists the subfolders and bitmaps of one folder, optionally with an entry for no icon.
 * setFolder() rebuilds the whole list and sizes the cells to the largest bitmap, and the items
 * sort themselves by kind and then by name. selectItem() searches the list as it stands, so the
 * folder must be set before.
 */
#include "paramwidgets/appearance/QVUXIconPicker.h"

#include "platform/core/Strings.h"
#include "util/Icons.h"

#include <QDir>

#include <algorithm>

using Item = QVUXIconListWidgetItem;

namespace {

constexpr QSize kSmallestIconSize(16, 16);

QFileInfoList bitmapsIn(const QString &folder)
{
    // Name filters ignore case. A link passes the filter whatever it leads to, and opening a
    // pipe would wait for a writer: only what leads to a regular file is a bitmap.
    QFileInfoList bitmaps = QDir(folder).entryInfoList({"*.bmp"}, QDir::Files, QDir::Unsorted);
    bitmaps.erase(std::remove_if(bitmaps.begin(), bitmaps.end(),
                                 [](const QFileInfo &bitmap) { return !bitmap.isFile(); }),
                  bitmaps.end());
    return bitmaps;
}

} // namespace

// Passing the list to the base constructor adds the item to it and makes the list its owner, so a
// bare new is enough in setFolder(). The kind becomes type().
QVUXIconListWidgetItem::QVUXIconListWidgetItem(Kind kind, const QIcon &icon, const QString &text,
                                               QListWidget *list)
    : QListWidgetItem(icon, text, list, kind)
{
    setToolTip(text);
}

bool QVUXIconListWidgetItem::operator<(const QListWidgetItem &other) const
{
    return type() == other.type() ? QVUXNaturalStringCompare(text(), other.text())
                                  : type() < other.type();
}

QVUXIconPicker::QVUXIconPicker(bool allowNone, QWidget *parent)
    : QListWidget(parent)
    , allowNone_(allowNone)
{
    setAccessibleName(tr("Icons"));
    // Set explicitly, these two survive the switch of view mode in setFolder(); icon mode would by
    // default let items be moved about.
    setMovement(Static);
    setResizeMode(Adjust);
}

QString QVUXIconPicker::noneText()
{
    return tr("None", "No icon");
}

void QVUXIconPicker::setFolder(const QString &path)
{
    // Setting the same folder again keeps items and selection, and does not read the disk anew.
    if (std::exchange(folder_, path) == path)
        return;

    clear();
    for (const QFileInfo &folder : QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A folder is listed only if it holds a bitmap directly; those in deeper folders do not
        // count.
        if (!bitmapsIn(folder.filePath()).isEmpty())
            new Item(Item::FolderItem, getIcon(":/images/settings-paths.png"), folder.fileName(),
                     this);
    }
    // Taken here, while the list holds nothing but folders.
    hasFolders_ = count() > 0;

    QSize size = kSmallestIconSize;
    const QFileInfoList bitmaps = bitmapsIn(path);
    for (const QFileInfo &bitmap : bitmaps) {
        const QIcon icon(bitmap.filePath());
        // Width and height grow separately: 32x16 and 16x48 give 32x48. An icon without sizes
        // yields an invalid size, which changes nothing.
        size = size.expandedTo(icon.availableSizes().value(0));
        new Item(Item::IconItem, icon, bitmap.completeBaseName(), this);
    }
    if (allowNone_) {
        // Made after the loop, so that the blank picture has the final icon size.
        QPixmap blank(size);
        blank.fill(Qt::transparent);
        new Item(Item::NoneItem, blank, noneText(), this);
    }

    constexpr int kNameLength = 11;
    const QSize cell(std::max(size.width(), kNameLength * fontMetrics().averageCharWidth()),
                     size.height() + 2 * fontMetrics().height());
    setIconSize(size);
    setViewMode(bitmaps.isEmpty() ? ListMode : IconMode);
    setGridSize(bitmaps.isEmpty() ? QSize() : cell);
    sortItems();
}

void QVUXIconPicker::selectItem(const QString &name)
{
    // This match ignores case.
    QList<QListWidgetItem *> found = findItems(name, Qt::MatchFixedString);
    if (found.isEmpty() && allowNone_)
        found = findItems(noneText(), Qt::MatchFixedString);
    // Without a match the item is null, which leaves the list with no current item.
    setCurrentItem(found.value(0));
}
