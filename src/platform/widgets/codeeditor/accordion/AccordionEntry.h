#pragma once

#include "vuxplatform_export.h"

#include <QString>

class QIcon;
class QMimeData;
class QModelIndex;
class QStandardItem;

/// Item data roles of side-panel entries.
namespace AccordionRole {
enum : int {
    SortKey = Qt::UserRole + 3,
    InsertText = Qt::UserRole + 20,
    SelectionStart = Qt::UserRole + 21,
    /// Whether the code editor offers the insert text as a completion.
    Completes = Qt::UserRole + 22,
    SelectionLength = Qt::UserRole + 23,
};
}

/// A text to put into a code editor, and the range of it to select afterwards.
struct VUXPLATFORM_EXPORT TextInsertion
{
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;

    /// Leaves the cursor behind the text.
    static TextInsertion plain(const QString &text);
    /// Selects the first occurrence of `placeholder`; plain when there is none.
    static TextInsertion selecting(const QString &text, const QString &placeholder);
    static TextInsertion fromIndex(const QModelIndex &index);

    static bool isHeldBy(const QMimeData *data);
    static TextInsertion fromMimeData(const QMimeData *data);
    QMimeData *toMimeData() const;
};

/// Whether the code editor offers an entry while the user types.
enum class Completion { NotOffered, Offered };

/// A side-panel entry. Without a tool tip it shows its insert text as one.
VUXPLATFORM_EXPORT QStandardItem *createAccordionEntry(const QIcon &icon, const QString &text,
                                                       const TextInsertion &insertion,
                                                       const QString &toolTip,
                                                       Completion completion);
