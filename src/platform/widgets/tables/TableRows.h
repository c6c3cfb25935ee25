#pragma once

#include <QList>
#include <QStringList>

class QAbstractItemModel;
class QMimeData;

/// Row operations on the model that a table shows. Rows are numbered as shown; the changes are made
/// in the model at the bottom of any proxies.
class TableRows
{
public:
    explicit TableRows(QAbstractItemModel *model);

    /// Without the blank row, if there is one.
    int count() const;
    bool isEmpty(int row) const;
    /// Whether any cell of the row holds true under @p role.
    bool hasFlag(int row, int role) const;

    /// Inserts a row before @p row, or higher up to stay above pinned rows at the end. Returns
    /// where it shows, or -1.
    int insert(int row);
    /// @p rows must be ascending.
    void remove(const QList<int> &rows);
    /// Whether each of @p rows can change places with its neighbour @p step away.
    bool canMove(const QList<int> &rows, int step) const;
    void move(const QList<int> &rows, int step);

    /// The rows in the model's own format, and as text: the cells as shown, a tab between two and
    /// a line break after each row. A cell that holds a tab, a line break or a double quote is
    /// quoted, its quotes doubled, as spreadsheets do.
    QMimeData *capture(const QList<int> &rows) const;
    bool drop(const QMimeData *data, int row);
    /// Makes a row of each line of such text before @p row. False when it makes none.
    bool dropText(const QString &text, int row);

    /// The cells of the rows as shown.
    QList<QStringList> shownCells(const QList<int> &rows) const;
    static QString toText(const QList<QStringList> &rows);
    static QList<QStringList> fromText(const QString &text);

private:
    int baseRow(int row) const;

    QAbstractItemModel *model_;
    QAbstractItemModel *base_;
};
