/*
 * Lets a wizard collect rows from a dataset, and returns them only on acceptance.
 */
#include "authoring/userparameters/config/DatasetImport.h"

#include "formatdialogs/import/QVUXAttributeFilterWizard.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

std::optional<QList<QStringList>>
userparameters::importFromDataset(const QStringList &columns, ui::param::def::IUIContext *context,
                                  QWidget *parent)
{
    ScopedDialog<QVUXAttributeFilterWizard> wizard(
        columns, /*namesAllowed*/ true, /*valuesAllowed*/ true, /*valuesOffered*/ true, context,
        QVUXAttributeFilterWizard::Source::Dataset, parent);
    // Acceptance is checked before the values are read, because the wizard may be gone with its
    // parent by then.
    return wizard.accepted() ? std::optional(wizard->importedValues()) : std::nullopt;
}
