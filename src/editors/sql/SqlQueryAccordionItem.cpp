/*
 * Fills one group of the side panel from a text file of functions. The constructor takes the title
 * from the folder's name, has readFunctionFile() parse the lines into entries, and adds each entry
 * as a heading or an insertable item. An include line makes readFunctionFile() call itself on
 * another file, with the names of the including files kept in the object to stop a loop.
 */
#include "editors/sql/SqlQueryAccordionItem.h"

#include "platform/core/QVUXLocalizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTextStream>

namespace {

constexpr char kHeading[] = "#div";
constexpr char kInclude[] = "#include";
// The keyword and the one character that follows it.
constexpr int kHeadingPrefixLength = 5;
constexpr int kIncludePrefixLength = 9;
constexpr int kHeadingSelectionStart = 4;
constexpr int kFieldCount = 4;

struct GroupTitle
{
    const char *folder;
    const char *title;
};

// QT_TRANSLATE_NOOP only marks the titles for translation; titleFor() translates them when it is
// called, once a translator can be installed. Folder names must match in letter case.
constexpr GroupTitle kGroupTitles[] = {
    {"aggregate", QT_TRANSLATE_NOOP("SqlQueryAccordionItem", "SQL Aggregate Functions")},
    {"array", QT_TRANSLATE_NOOP("SqlQueryAccordionItem", "SQL Array Functions")},
    {"date", QT_TRANSLATE_NOOP("SqlQueryAccordionItem", "SQL Date Functions")},
    {"math", QT_TRANSLATE_NOOP("SqlQueryAccordionItem", "SQL Math Functions")},
    {"raster", QT_TRANSLATE_NOOP("SqlQueryAccordionItem", "SQL Raster Functions")},
    {"spatial", QT_TRANSLATE_NOOP("SqlQueryAccordionItem", "SQL Spatial Functions")},
    {"string", QT_TRANSLATE_NOOP("SqlQueryAccordionItem", "SQL String Functions")},
    {"type", QT_TRANSLATE_NOOP("SqlQueryAccordionItem", "SQL Type Checking Functions")},
};

int numberOr(const QString &text, int fallback)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    return isNumber ? value : fallback;
}

} // namespace

SqlQueryAccordionItem::SqlQueryAccordionItem(const QDir &groupFolder, QFile &file, bool localize,
                                             QWidget *parent)
    : QVUXListViewAccordionItem("sqlQuery", parent)
{
    setTitle(titleFor(groupFolder.dirName()));

    QList<Entry> entries;
    // The group keeps its title but stays empty when no file could be read.
    if (!readFunctionFile(groupFolder, file, entries))
        return;
    for (const Entry &entry : qAsConst(entries)) {
        // An entry has no field for its kind, so the "#div" that the parser stores as insert text
        // marks a heading.
        if (entry.insertText.startsWith(QLatin1String(kHeading))) {
            addHeading(entry.displayText, localize);
        } else {
            addItem({}, entry.displayText,
                    {entry.insertText, entry.selectionStart, entry.selectionLength},
                    entry.insertText);
        }
    }
}

QString SqlQueryAccordionItem::titleFor(const QString &folderName)
{
    for (const GroupTitle &group : kGroupTitles) {
        if (folderName == QLatin1String(group.folder))
            return tr(group.title);
    }
    return tr("SQL General Functions");
}

void SqlQueryAccordionItem::addHeading(const QString &text, bool localize)
{
    const QString shown = localize ? QVUXLocalizer::localize(text) : text;
    QStandardItem *heading = addItem({}, shown, {}, shown, Completion::NotOffered);
    QFont font = this->font();
    font.setBold(true);
    font.setUnderline(true);
    heading->setFont(font);
    heading->setToolTip(shown);
    // Without flags the heading can be neither selected nor activated like a function.
    heading->setFlags(Qt::NoItemFlags);
    adjustSize();
}

bool SqlQueryAccordionItem::readFunctionFile(const QDir &groupFolder, QFile &file,
                                             QList<Entry> &entries)
{
    // Names are compared in lower case. If a.txt includes b.txt and b.txt includes a.txt, both
    // names are listed by the time a.txt comes up again, and the read ends with false.
    const QString name = QFileInfo(file).fileName().toLower();
    if (hasIncluded_ && includes_.contains(name))
        return false;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;

    QTextStream stream(&file);
    const QString first = stream.readLine();
    if (first.startsWith(QLatin1String(kInclude))) {
        hasIncluded_ = true;
        includes_ << name;
        file.close();
        // The included file replaces this one entirely: lines after the include are not read. For
        // "#include other.txt", mid(9) leaves "other.txt".
        QFile included(groupFolder.path() + '/' + first.mid(kIncludePrefixLength));
        return readFunctionFile(groupFolder, included, entries);
    }
    // The first line was no include, so it is read again as an ordinary line.
    stream.seek(0);

    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String(kHeading))) {
            entries.append({kHeading, line.mid(kHeadingPrefixLength), kHeadingSelectionStart, 0});
            continue;
        }
        const QStringList fields = line.split('|');
        if (fields.size() != kFieldCount)
            continue;
        // "ABS()|ABS|4|0" inserts "ABS()" with the caret at 4, between the parentheses. If the
        // third field is no number, the start is the text's length, 5, which puts the caret behind
        // the text.
        entries.append({fields[0], fields[1], numberOr(fields[2], int(fields[0].size())),
                        numberOr(fields[3], 0)});
    }
    return true;
}

void SqlQueryAccordionItem::onDoubleClicked(const QModelIndex &index)
{
    if (index.isValid())
        QVUXListViewAccordionItem::onDoubleClicked(index);
}
