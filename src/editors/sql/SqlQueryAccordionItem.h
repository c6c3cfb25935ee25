#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"
#include "vuxprompter_export.h"

#include <QStringList>

class QDir;
class QFile;

/// One group of SQL functions in the SQL editor's side panel, such as the aggregate functions of
/// a database format, read from the group's function file.
///
/// A line of the file is "insert|display|selection start|selection length", or "#div heading"
/// for a heading. A first line "#include other.txt" reads the named file of the same folder in
/// its place.
class VUXPROMPTER_EXPORT SqlQueryAccordionItem : public QVUXListViewAccordionItem
{
    Q_OBJECT

public:
    struct Entry
    {
        QString insertText;
        QString displayText;
        int selectionStart = 0;
        int selectionLength = 0;
    };

    SqlQueryAccordionItem(const QDir &groupFolder, QFile &file, bool localize, QWidget *parent);

    /// The title of the group that the folder called `folderName` holds.
    static QString titleFor(const QString &folderName);

    /// False when the file cannot be read or its includes lead back to a file already read.
    bool readFunctionFile(const QDir &groupFolder, QFile &file, QList<Entry> &entries);

protected slots:
    void onDoubleClicked(const QModelIndex &index) override;

private:
    void addHeading(const QString &text, bool localize);

    QStringList includes_;
    bool hasIncluded_ = false;
};
