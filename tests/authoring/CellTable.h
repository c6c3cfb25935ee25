/*
 * Drives a table view as a user would, so that tests can name a cell by row and column instead of
 * handling editors. Typing, picking and looking into an editor share one path: openEditor() brings
 * up the cell's widget, the method works on it, and closeEditor() commits the entry and settles
 * before the test reads the model again. The object holds a reference and a pointer into the
 * parent, so it must not be used once that widget is gone.
 */
#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "support/FormTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace vuxtest {

/// Operates the one table below a widget through its cell editors.
class CellTable
{
public:
    explicit CellTable(QWidget &parent)
        : parent_(parent)
        , view_(child<QVUXTableView>(parent))
    {}

    QVUXTableView *view() const { return view_; }
    int rowCount() const { return view_->model()->rowCount(); }
    QModelIndex cell(int row, int column) const { return view_->model()->index(row, column); }
    QString text(int row, int column) const { return cell(row, column).data().toString(); }
    bool isMarked(int row, int column) const
    {
        return QVUXStyledItemDelegate::isCellInvalid(cell(row, column));
    }

    // Commits what another cell still has open, then moves there. The move itself may already open
    // an editor, so edit() is called only when no widget sits in the cell yet.
    QWidget *openEditor(int row, int column) const
    {
        view_->commitOpenEditor();
        view_->setCurrentIndex(cell(row, column));
        if (!view_->indexWidget(cell(row, column)))
            view_->edit(cell(row, column));
        return view_->indexWidget(cell(row, column));
    }

    void type(int row, int column, const QString &text) const
    {
        QWidget *editor = openEditor(row, column);
        auto *parameter = qobject_cast<QVUXParameter *>(editor);
        // A parameter widget takes its text through its inner line edit; a plain editor is typed
        // into directly.
        typeText(parameter ? static_cast<QWidget *>(parameter->lineEdit()) : editor, text);
        closeEditor();
    }

    void pick(int row, int column, const QString &entry) const
    {
        auto *box = dynamic_cast<QComboBox *>(openEditor(row, column));
        // A failed assertion leaves pick() alone; the calling test runs on.
        ASSERT_TRUE(box && box->findText(entry) >= 0) << entry;
        box->setCurrentIndex(box->findText(entry));
        closeEditor();
    }

    QStringList offered(int row, int column) const
    {
        const auto &box = dynamic_cast<QComboBox &>(*openEditor(row, column));
        QStringList entries;
        for (int i = 0; i < box.count(); ++i)
            entries << box.itemText(i);
        closeEditor();
        return entries;
    }

    /// The type of the parameter that edits the cell.
    QString editorType(int row, int column) const
    {
        const QString type =
            dynamic_cast<QVUXParameter &>(*openEditor(row, column)).parameter()->type();
        closeEditor();
        return type;
    }

    /// Selects the row and clicks one of the table's buttons.
    void press(int row, const QString &buttonName) const
    {
        view_->setCurrentIndex(cell(row, 1));
        view_->selectRow(row);
        click(child<QAbstractButton>(parent_, buttonName));
    }

private:
    void closeEditor() const
    {
        view_->commitOpenEditor();
        settle();
    }

    QWidget &parent_;
    QVUXTableView *view_;
};

} // namespace vuxtest
