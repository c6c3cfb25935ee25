/*
 * Row edits take row numbers as the view shows them and turn them into rows of the model under the
 * proxies. Reading cells and removing rows go through model_, while inserting, moving, capturing
 * and dropping go through baseRow() to base_. insert() maps the new row back to its shown number,
 * which dropText() needs to fill the cells. move() checks nothing itself, so canMove() has to
 * approve the same rows and step first. toText() and fromText() are two halves of one text format
 * and must change together.
 */
#include "platform/widgets/tables/TableRows.h"

#include "platform/widgets/ItemRole.h"
#include "platform/widgets/models/ProxyChain.h"
#include "platform/widgets/models/QVUXBlankRowModel.h"

#include <QMimeData>
#include <QStandardItemModel>

#include <algorithm>
#include <utility>

TableRows::TableRows(QAbstractItemModel *model)
    : model_(model)
    , base_(baseModel(model))
{}

// Gives 0 without a model, so canMove() then turns down any row before hasFlag() would touch the
// model.
int TableRows::count() const
{
    if (!model_)
        return 0;
    const auto *blankRows = qobject_cast<QVUXBlankRowModel *>(model_);
    const int shown = model_->rowCount();
    return blankRows && blankRows->isBlankRow(shown - 1) ? shown - 1 : shown;
}

bool TableRows::isEmpty(int row) const
{
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (!model_->index(row, column).data().toString().isEmpty())
            return false;
    }
    return true;
}

bool TableRows::hasFlag(int row, int role) const
{
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (model_->index(row, column).data(role).toBool())
            return true;
    }
    return false;
}

// A shown row with no counterpart in the base model, such as one past the end, maps to the base
// row count, so that inserting or dropping there appends.
int TableRows::baseRow(int row) const
{
    const QModelIndex index = toBaseIndex(model_->index(row, 0));
    return index.isValid() ? index.row() : base_->rowCount();
}

int TableRows::insert(int row)
{
    // With 5 rows of which 3 and 4 are pinned, a request for row 5 steps up to 3, and the new row
    // lands above both.
    while (row > 0 && hasFlag(row - 1, ItemRole::NotMovable))
        --row;
    const int position = baseRow(row);
    return base_->insertRow(position) ? fromBaseIndex(model_, base_->index(position, 0)).row() : -1;
}

void TableRows::remove(const QList<int> &rows)
{
    // Works from the last run of adjacent rows to the first, so that a removal does not shift the
    // rows still to go. For 1, 2, 5 it removes row 5, then two rows from 1.
    for (int end = rows.size(); end > 0;) {
        int begin = end - 1;
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
            --begin;
        model_->removeRows(rows[begin], end - begin);
        end = begin;
    }
}

bool TableRows::canMove(const QList<int> &rows, int step) const
{
    const auto isMovable = [this](int row) {
        return row >= 0 && row < count() && !hasFlag(row, ItemRole::NotMovable);
    };
    // Where a proxy sorts, neighbours in the view are no neighbours in the model and a move would
    // not show.
    const auto canSwap = [&](int row) {
        return isMovable(row) && isMovable(row + step)
               && baseRow(row + step) == baseRow(row) + step;
    };
    // One row that cannot swap stops the whole move: rows 0 and 1 cannot go up, because row 0 has
    // no neighbour at -1.
    return !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), canSwap);
}

void TableRows::move(const QList<int> &rows, int step)
{
    // The row nearest the destination goes first, so that no row jumps over another that is still
    // to move. Moving 1 and 2 down handles 2, then 1; moving them up handles 1, then 2. This
    // relies on ascending input.
    QList<int> baseRows;
    for (const int row : rows)
        baseRows.insert(step > 0 ? 0 : baseRows.size(), baseRow(row));

    // QStandardItemModel does not implement moveRows(), so its rows are taken out and put back.
    // After the take, row + step is already the final place. moveRow() instead counts its
    // destination before the move: row 2 going down by one needs destination 4.
    auto *items = qobject_cast<QStandardItemModel *>(base_);
    for (const int row : std::as_const(baseRows)) {
        if (items)
            items->insertRow(row + step, items->takeRow(row));
        else
            base_->moveRow({}, row, {}, step > 0 ? row + step + 1 : row + step);
    }
}

QMimeData *TableRows::capture(const QList<int> &rows) const
{
    QModelIndexList cells;
    for (const int row : rows) {
        for (int column = 0; column < base_->columnCount(); ++column)
            cells += base_->index(baseRow(row), column);
    }
    // A standard item model refuses to copy cells that have no item yet.
    if (auto *items = qobject_cast<QStandardItemModel *>(base_)) {
        for (const QModelIndex &cell : std::as_const(cells))
            items->itemFromIndex(cell);
    }
    if (cells.isEmpty())
        return nullptr;
    QMimeData *data = base_->mimeData(cells);
    if (!data)
        return nullptr;

    // Added beside the model's own format, so that programs which know only text can paste the
    // rows too.
    data->setText(toText(shownCells(rows)));
    return data;
}

QList<QStringList> TableRows::shownCells(const QList<int> &rows) const
{
    QList<QStringList> shown;
    for (const int row : rows) {
        QStringList line;
        for (int column = 0; column < model_->columnCount(); ++column)
            line.append(model_->index(row, column).data(Qt::DisplayRole).toString());
        shown.append(line);
    }
    return shown;
}

bool TableRows::dropText(const QString &text, int row)
{
    const QList<QStringList> rows = fromText(text);
    int position = row;
    bool made = false;
    for (const QStringList &cells : rows) {
        const int shown = insert(position);
        if (shown < 0)
            break;
        made = true;
        // Surplus cells in a line are dropped, and columns beyond a short line keep what the new
        // row came with.
        for (int column = 0; column < std::min<int>(cells.size(), model_->columnCount()); ++column)
            model_->setData(model_->index(shown, column), cells.at(column), Qt::EditRole);
        // Continues from where the row really went, since insert() may have moved it above pinned
        // rows; this keeps the lines in order.
        position = shown + 1;
    }
    return made;
}

QString TableRows::toText(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &cell : row) {
            const bool quoted = cell.contains(u'\t') || cell.contains(u'\n') || cell.contains(u'\r')
                                || cell.contains(u'"');
            // A cell holding 5" is written as "5""", which fromText() reads back as 5".
            cells.append(quoted ? '"' + QString(cell).replace("\"", "\"\"") + '"' : cell);
        }
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

QList<QStringList> TableRows::fromText(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool inQuotes = false;
    bool startOfCell = true;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c != u'"') {
                cell += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += c;
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        // A quote opens a quoted cell only as its first character; later in an unquoted cell it is
        // ordinary text.
        if (c == u'"' && startOfCell) {
            inQuotes = true;
            startOfCell = false;
        } else if (c == u'\t') {
            row.append(std::exchange(cell, {}));
            startOfCell = true;
        } else if (c == u'\n' || c == u'\r') {
            // A carriage return followed by a line feed is one break, not two rows.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            row.append(std::exchange(cell, {}));
            rows.append(std::exchange(row, {}));
            startOfCell = true;
        } else {
            cell += c;
            startOfCell = false;
        }
    }
    // Keeps a last line that has no line break. After a final break both are empty, so no extra
    // row appears.
    if (!cell.isEmpty() || !row.isEmpty())
        rows.append(row << cell);
    return rows;
}

bool TableRows::drop(const QMimeData *data, int row)
{
    return base_->dropMimeData(data, Qt::CopyAction, baseRow(row), 0, {});
}
