#pragma once

#include "vuxprompter_export.h"

#include <QMap>
#include <QWidget>

class ParameterTableDataHandler;
class QVUXBlankRowModel;
class QVUXTableView;
class QVUXTableWidget;

/// Shows the rows of a ParameterTableDataHandler with its delegates, normally above a blank row in
/// which the user starts a new one.
class VUXPROMPTER_EXPORT ParameterTableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ParameterTableWidget(const QString &name, QWidget *parent = nullptr);

    QVUXTableWidget *tableWidget() const { return table_; }
    QVUXTableView *tableView() const;
    /// Null unless the handler is shown with a blank row.
    QVUXBlankRowModel *blankRowModel() const { return blankRows_; }

    bool usesBlankRowModel() const { return usesBlankRowModel_; }
    /// Takes effect with the next setDataHandler().
    void setUsesBlankRowModel(bool use) { usesBlankRowModel_ = use; }

    /// The handler must outlive the widget. Set it again when its delegates or rules have changed.
    void setDataHandler(ParameterTableDataHandler *handler);
    /// Maps a column to its first number. Call it after setDataHandler().
    void setAutoNumColumns(const QMap<int, int> &columns);

    void setMinimumColumnSize(int column, int size);
    void setSingleClickEditEnabled(bool enabled);

    /// The column whose delegate edits the parameter of that name, or -1.
    int findColumnNamed(const QString &name) const;
    void enableCell(int row, int column, bool enabled, const QString &reason);
    /// The whole column, or with a \a row just that cell.
    void enableColumn(const QString &name, bool enabled, const QString &reason, int row = -1);

private slots:
    void onRowSelected(int row);

private:
    void showModel();
    void installDelegates();
    QList<int> requiredColumns() const;
    void makeRowsFit(int height);
    void disableCellsOfDisabledColumns(int row);

    QVUXTableWidget *const table_;
    QVUXBlankRowModel *blankRows_ = nullptr;
    ParameterTableDataHandler *handler_ = nullptr;
    bool usesBlankRowModel_ = true;
};
