/*
 * Counts the ticks in column 0 of a row model to set its own state, and hands a click back to that
 * model as selectAll or deselectAll.
 */
#include "platform/widgets/tables/QVUXSelectAllCheckBox.h"

#include "platform/widgets/models/QVUXRowSelectModel.h"

QVUXSelectAllCheckBox::QVUXSelectAllCheckBox(QWidget *parent)
    : QCheckBox(tr("Select &all"), parent)
{
    setObjectName("selectAll");
}

void QVUXSelectAllCheckBox::setModel(QVUXRowSelectModel *model)
{
    const auto follow = [this, model] {
        int ticked = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            ticked += model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        showCounts(ticked, model->rowCount());
    };
    connect(model, &QAbstractItemModel::dataChanged, this, follow);
    connect(model, &QAbstractItemModel::rowsInserted, this, follow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(model, &QAbstractItemModel::modelReset, this, follow);
    // clicked comes from the user and not from setCheckState, so showing new counts can't change
    // the model in turn.
    connect(this, &QCheckBox::clicked, model,
            [model](bool checked) { checked ? model->selectAll() : model->deselectAll(); });
    follow();
}

void QVUXSelectAllCheckBox::showCounts(int selected, int total)
{
    setEnabled(total > 0);
    // Zero is tested first, so an empty table shows as unchecked although 0 of 0 also counts as
    // equal.
    if (selected == 0)
        setCheckState(Qt::Unchecked);
    else
        setCheckState(selected == total ? Qt::Checked : Qt::PartiallyChecked);
}

// A partial selection goes to checked, so the first click selects the rest.
void QVUXSelectAllCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
