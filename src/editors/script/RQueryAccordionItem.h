#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"

class QDir;
class QFile;

/// A side-panel list of R functions, read from one function folder of the home folder. Its title
/// follows the folder's name; headings in the file become disabled rows.
class RQueryAccordionItem : public QVUXListViewAccordionItem
{
    Q_OBJECT

public:
    /// An unreadable file gives an empty list. `localize` translates the headings.
    RQueryAccordionItem(const QDir &folder, QFile *file, bool localize, QWidget *parent = nullptr);

protected slots:
    void onDoubleClicked(const QModelIndex &index) override;

private:
    void addHeading(const QString &text);
};
