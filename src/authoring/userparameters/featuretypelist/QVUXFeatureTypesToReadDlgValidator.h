#pragma once

#include "platform/parammodel/validators/Validator.h"

class FeatureTypeListModel;
class QTableView;

/// Refuses a feature type without a display name, while the table is in use and shows those.
class QVUXFeatureTypesToReadDlgValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    QVUXFeatureTypesToReadDlgValidator(const FeatureTypeListModel *model, const QTableView *view,
                                       QObject *parent);

    void validate() override;

private:
    const FeatureTypeListModel *const model_;
    const QTableView *const view_;
};
