#pragma once

#include <Qt>

/// The item data roles that models, views and delegates share.
namespace ItemRole {
enum : int {
    FilterText = Qt::UserRole + 2,
    SortKey = Qt::UserRole + 3,
    /// All the text by which a completer may find the row.
    SearchText = Qt::UserRole + 5,
    /// True on any cell: the row can't be removed.
    NotRemovable = Qt::UserRole + 8,
    /// True on any cell: the row can't be moved, and no row moves past it.
    NotMovable = Qt::UserRole + 9,
    Condition = Qt::UserRole + 10,
    /// Header data of a fixed-width text's column: the field's name, typed or read from the file.
    HeaderName = Qt::UserRole + 13,
    /// False marks an enabled cell as invalid; absent means valid.
    Valid = Qt::UserRole + 15,
    /// The kind of the cell's value, a ValueType as int.
    ValueKind = Qt::UserRole + 16,
    InsertText = Qt::UserRole + 20,
    SelectionStart = Qt::UserRole + 21,
    InsertFlag = Qt::UserRole + 22,
    SelectionLength = Qt::UserRole + 23,
    ComparisonOp = Qt::UserRole + 24,
    NoIcon = Qt::UserRole + 28,
    /// Header data: a QVUXHeaderView::Disclosure as int.
    HeaderDisclosure = Qt::UserRole + 29,
    /// True: a completer offers the row whatever was typed.
    AlwaysOffered = Qt::UserRole + 30,
    /// Header data: true disables the heading's check box.
    HeaderDisabled = Qt::UserRole + 33,
};
}
