#include "platform/widgets/dialogs/QVUXTableViewDlg.h"

#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

QVUXTableViewDlg::QVUXTableViewDlg(const QStringList &items, const QStringList &headers,
                                   int columns, bool editable, const QString &title,
                                   const QString &prompt, QWidget *parent)
    : QVUXDialog(parent)
    , model_(new QStandardItemModel(0, std::max(columns, 1), this))
{
    setWindowTitle(title);
    model_->setHorizontalHeaderLabels(headers);
    const int width = model_->columnCount();
    for (int first = 0; first < items.size(); first += width) {
        QList<QStandardItem *> row;
        for (int column = 0; column < width; ++column)
            row << new QStandardItem(items.value(first + column));
        model_->appendRow(row);
    }

    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(prompt, this);
    label->setWordWrap(true);
    layout->addWidget(label);

    auto *table = new QVUXTableWidget("tableViewDlgTable", this);
    QAbstractItemModel *shown = model_;
    if (editable) {
        auto *blankRow = new QVUXBlankRowModel(this);
        blankRow->setSourceModel(model_);
        shown = blankRow;
    }
    table->setModel(shown);
    table->setAddRemoveButtonsVisible(editable);
    table->setMoveButtonsVisible(editable);
    QVUXTableView *view = table->tableView();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                   : QAbstractItemView::NoEditTriggers);
    label->setBuddy(view);
    layout->addWidget(table);

    addButtonRow(layout, editable ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                  : QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));
}

QStringList QVUXTableViewDlg::data() const
{
    QStringList items;
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStringList cells;
        bool filled = false;
        for (int column = 0; column < model_->columnCount(); ++column) {
            const QString text = model_->index(row, column).data().toString();
            filled = filled || !text.isEmpty();
            cells << text;
        }
        if (filled)
            items += cells;
    }
    return items;
}
