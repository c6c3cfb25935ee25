#include "editors/script/RQueryAccordionItem.h"

#include "editors/script/RScriptFiles.h"
#include "platform/core/QVUXLocalizer.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStandardItemModel>

namespace {

struct FolderTitle
{
    const char *folder;
    const char *title;
};

constexpr FolderTitle kFolderTitles[] = {
    {"statistics", QT_TRANSLATE_NOOP("RQueryAccordionItem", "R Statistical Functions")},
    {"math", QT_TRANSLATE_NOOP("RQueryAccordionItem", "R Math Functions")},
    {"string", QT_TRANSLATE_NOOP("RQueryAccordionItem", "R String Functions")},
    {"matrix", QT_TRANSLATE_NOOP("RQueryAccordionItem", "R Matrix Functions")},
};

QString titleFor(const QString &folderName)
{
    for (const FolderTitle &entry : kFolderTitles) {
        if (folderName == QLatin1String(entry.folder))
            return RQueryAccordionItem::tr(entry.title);
    }
    return RQueryAccordionItem::tr("R General Functions");
}

} // namespace

RQueryAccordionItem::RQueryAccordionItem(const QDir &folder, QFile *file, bool localize,
                                         QWidget *parent)
    : QVUXListViewAccordionItem("rQuery", parent)
{
    setTitle(titleFor(folder.dirName()));
    if (!file || !file->open(QIODevice::ReadOnly | QIODevice::Text))
        return;

    for (const RFunctionEntry &entry : readRFunctionList(*file)) {
        if (entry.isHeading()) {
            addHeading(localize ? QVUXLocalizer::localize(entry.displayText) : entry.displayText);
        } else {
            addItem({}, entry.displayText,
                    {entry.insertText, entry.selectionStart, entry.selectionLength},
                    entry.insertText);
        }
    }
    file->close();
}

void RQueryAccordionItem::onDoubleClicked(const QModelIndex &index)
{
    if (index.isValid())
        QVUXListViewAccordionItem::onDoubleClicked(index);
}

void RQueryAccordionItem::addHeading(const QString &text)
{
    auto *item = new QStandardItem(text);
    QFont font = this->font();
    font.setBold(true);
    font.setUnderline(true);
    item->setFont(font);
    item->setToolTip(text);
    item->setEditable(false);
    item->setDragEnabled(false);
    item->setDropEnabled(false);
    item->setEnabled(false);
    model()->appendRow(item);
}
