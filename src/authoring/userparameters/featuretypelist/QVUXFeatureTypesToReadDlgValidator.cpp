/*
 * Judges the whole list at once: validate() asks the view whether names count at the moment, then
 * looks for an entry in the model that has none.
 */
#include "authoring/userparameters/featuretypelist/QVUXFeatureTypesToReadDlgValidator.h"

#include "authoring/userparameters/featuretypelist/FeatureTypeListModel.h"

#include <QTableView>

#include <algorithm>

QVUXFeatureTypesToReadDlgValidator::QVUXFeatureTypesToReadDlgValidator(
    const FeatureTypeListModel *model, const QTableView *view, QObject *parent)
    : Validator(parent)
    , model_(model)
    , view_(view)
{}

void QVUXFeatureTypesToReadDlgValidator::validate()
{
    const bool namesRequired =
        view_->isEnabled() && !view_->isColumnHidden(FeatureTypeListModel::DisplayNameColumn);
    const QList<FeatureTypeListModel::Entry> entries = model_->entries();
    const bool nameMissing = std::any_of(entries.begin(), entries.end(), [](const auto &entry) {
        return entry.displayName.isEmpty();
    });
    // An empty list has no missing name and passes, as does a list whose name column is hidden.
    if (namesRequired && nameMissing)
        setVerdict(false, tr("Display Name is required."));
    else
        setVerdict(true);
}
