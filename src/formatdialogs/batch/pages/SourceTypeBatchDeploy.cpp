/*
 * Offers the given source types as a single choice and reports the pick as an index into that same
 * list.
 */
#include "formatdialogs/batch/pages/SourceTypeBatchDeploy.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/SingleParameterView.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/validators/ValidateFields.h"

// With no type chosen yet the first one is preselected; value(0) gives an empty string instead of
// failing when the list is empty.
SourceTypeBatchDeploy::SourceTypeBatchDeploy(const QStringList &sourceTypes,
                                             const QString &chosenType)
    : ColumnWizardPage(tr("Select Source Type"))
    , sourceTypes_(sourceTypes)
    , view_(new SingleParameterView(
          {.type = "CHOICE",
           .name = "SOURCE_TYPE",
           .config = QVUXListToString(sourceTypes, "%"),
           .value = chosenType.isEmpty() ? sourceTypes.value(0) : chosenType},
          this))
{
    addText(tr("Choose the source dataset that you want to base your batch translation on, and "
               "then click <B>Next</B>."));
    addWidget(view_);
    view_->field()->setAccessibleName(title());
    validatedFields()->add(view_->field()->getValidator());
}

int SourceTypeBatchDeploy::chosenSource() const
{
    // indexOf() gives -1 for a value that is not in the list, which becomes 0. With A, B and C on
    // offer, choosing C gives 2.
    return qMax(0, sourceTypes_.indexOf(view_->value()));
}
