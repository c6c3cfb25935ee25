/*
 * Builds a wizard page around one dataset parameter, whose kind follows from the format's dataset
 * type, and checks the entry before the wizard moves on. The constructor puts the parameter in a
 * form and shows it through a stacked view. From then on that view's current value is what
 * datasets(), isRecursive() and validatePage() work from, so the page keeps no copy of the entry.
 * Validation splits the value into paths and stops at the first one that problemWith() objects to.
 */
#include "formatdialogs/batch/pages/SourceDataBatchDeploy.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "platform/core/Lists.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QFileInfo>

using namespace ui::param;

namespace {

model::Parameter *addDatasetParameter(model::Form &form, const QString &datasetType)
{
    if (datasetType == "GEODATABASE")
        return form.addParameter("SOURCE_GEODATABASE", "GEODB_PCK", {});
    if (datasetType == "DIRONLY")
        return form.addParameter("DIRNAME", "DIR_PCK", {});
    return form.addParameter("MULTIFILE", "MULTI_PCK", {});
}

} // namespace

SourceDataBatchDeploy::SourceDataBatchDeploy(const QString &format, const QString &datasets)
    : ColumnWizardPage(tr("Select Source Data"))
    , datasetType_(QVUXFormatDatasetType(format))
{
    auto *form = new model::Form;
    model::Parameter *parameter = addDatasetParameter(*form, datasetType_);
    parameter->setConfigString(model::getFormatProperty(format, "FILE_EXTENSIONS"));
    parameter->setValue(datasets);
    stack_ = new QVUXStackedParameter(form, this);
    stack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // As the later child it goes after the widget that shows it.
    form->setParent(this);

    addText(tr("Select the source data that you want to translate, and then click <B>Next</B>:"));
    addWidget(stack_);

    QVUXLineEdit *edit = stack_->currentParameter()->lineEdit();
    edit->setAccessibleName(title());
    registerField("SOURCEDATA_REG", edit);
    connect(stack_, &QVUXStackedParameter::valueChanged, this,
            &SourceDataBatchDeploy::datasetsChanged);
}

QStringList SourceDataBatchDeploy::datasets() const
{
    return QVUXPathSplitter(stack_->currentValue());
}

bool SourceDataBatchDeploy::isRecursive() const
{
    return stack_->currentValue().contains("**");
}

bool SourceDataBatchDeploy::validatePage()
{
    const QStringList paths = datasets();
    // An empty entry is checked as one empty path. Without that the loop would not run at all, and
    // the page would pass with nothing chosen.
    for (const QString &path : paths.isEmpty() ? QStringList(QString()) : paths) {
        if (!passesUnless(problemWith(path)))
            return false;
    }
    return true;
}

QString SourceDataBatchDeploy::problemWith(const QString &dataset) const
{
    // This comes before the checks on disk, so a value that is exempt is not looked up as a file
    // or folder. A dataset type that is not named below passes without such a check.
    if (def::skipPathValidation(stack_->currentParameter()->definition(), dataset))
        return {};
    if (datasetType_ == "DIRONLY" && !QFileInfo(dataset).isDir()) {
        return dataset.isEmpty() ? tr("Please choose a source folder.")
                                 : tr("The source folder \"%1\" does not exist.").arg(dataset);
    }
    if ((datasetType_ == "FILE" || datasetType_ == "FILEDIR") && !QFileInfo::exists(dataset)) {
        return dataset.isEmpty() ? tr("Please choose a source file.")
                                 : tr("The source file \"%1\" does not exist.").arg(dataset);
    }
    return {};
}
