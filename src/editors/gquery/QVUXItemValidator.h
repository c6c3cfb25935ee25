#pragma once

#include "platform/parammodel/validators/Validator.h"

#include <QPointer>

class QStandardItemModel;

/// Refuses a table while one of its enabled cells is marked invalid by its editor.
class QVUXItemValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    QVUXItemValidator(QStandardItemModel *model, QObject *parent);

    void validate() override;

private:
    QPointer<QStandardItemModel> model_;
};
