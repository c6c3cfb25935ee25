#pragma once

#include "authoring/clauses/ClauseFormat.h"

#include <QModelIndex>

namespace clauses {

/// What the table holds in the row of \a cell.
inline Row rowAt(const QModelIndex &cell)
{
    const auto text = [&cell](Column column) {
        return cell.siblingAtColumn(column).data(Qt::EditRole).toString();
    };
    return {text(LogicColumn), text(LeftColumn), text(OperatorColumn), text(RightColumn),
            text(ModeColumn)};
}

} // namespace clauses
