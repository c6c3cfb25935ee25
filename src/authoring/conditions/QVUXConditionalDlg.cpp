/*
 * Lets the user edit the conditional value of one parameter as a map of conditions and values.
 * setValue() unpacks the stored text into the map, and getValue() packs the map's content again
 * through the same format functions. The OK button depends on the dialog's validated fields, to
 * which the constructor adds a check for missing values.
 */
#include "authoring/conditions/QVUXConditionalDlg.h"

#include "authoring/conditions/ConditionFormat.h"
#include "authoring/conditions/QVUXConditionalMap.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui::param;

namespace {

constexpr char kSizeKey[] = "ConditionalDlg";
constexpr QSize kSmallestInitialSize(640, 400);
constexpr int kSpaceAboveButtons = 10;

} // namespace

QVUXConditionalDlg::QVUXConditionalDlg(const QVUXParameter *widget, model::Form &form,
                                       QWidget *parent)
    : QVUXDialog("lmh_parameter_condition_definition", parent)
{
    setWindowTitle(tr("Parameter Condition Definition"));

    model::Form patterns(form.uiContext());
    model::Parameter *pattern = patterns.addBranchOf(*widget->parameter());

    auto *box = new QGroupBox(tr("Condition Statement"), this);
    map_ = new QVUXConditionalMap(form.uiContext(), {.parameter = pattern}, box);
    // Uses the map's own query, so the map has to exist before this call.
    form.connectQueries(*map_->query());
    (new QVBoxLayout(box))->addWidget(map_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addSpacing(kSpaceAboveButtons);
    QVUXEnableWhenValid(addButtonRow(layout)->button(QDialogButtonBox::Ok), validatedFields());

    // This validator belongs to no single field: each mapChanged signal sets its verdict from the
    // map as a whole, so a missing value counts against the dialog's validity.
    auto *complete = new model::Validator(this);
    validatedFields()->add(complete);
    connect(map_, &QVUXConditionalMap::mapChanged, complete,
            [this, complete] { complete->setVerdict(!map_->lacksValue()); });
}

void QVUXConditionalDlg::setValue(const QString &value)
{
    map_->setValues(conditions::readConditionalValue(value));
}

QString QVUXConditionalDlg::getValue() const
{
    QStringList values;
    map_->getValues(values);
    // The count comes from the same map as the values, so the two agree in the stored text.
    return conditions::writeConditionalValue(values, map_->numConditions());
}

QSize QVUXConditionalDlg::sizeHint() const
{
    // Width and height are raised separately: a hint of 500 by 500 becomes 640 by 500.
    return QVUXDialog::sizeHint().expandedTo(kSmallestInitialSize);
}

void QVUXConditionalDlg::loadSettings()
{
    loadSizeSettings(kSizeKey);
}

void QVUXConditionalDlg::saveSettings()
{
    saveSizeSettings(kSizeKey);
}
