#include "editors/gquery/QVUXItemValidator.h"

#include "platform/widgets/ItemRole.h"

#include <QStandardItemModel>

QVUXItemValidator::QVUXItemValidator(QStandardItemModel *model, QObject *parent)
    : Validator(parent)
    , model_(model)
{}

void QVUXItemValidator::validate()
{
    bool valid = true;
    for (int row = 0; model_ && valid && row < model_->rowCount(); ++row) {
        for (int column = 0; valid && column < model_->columnCount(); ++column) {
            const QStandardItem *item = model_->item(row, column);
            const QVariant verdict = item ? item->data(ItemRole::Valid) : QVariant();
            valid = !item || !item->isEnabled() || !verdict.isValid() || verdict.toBool();
        }
    }
    setValid(valid);
}
