/*
 * Asks when the batch runs, where its files are saved and which environment it uses. The choice
 * between running and saving governs the rest: the location is enabled and checked only for
 * saving. On leaving the page, validatePage() first looks for a problem with the location and then
 * asks before foreign files are replaced, for the batch file as well as the script beside it.
 */
#include "formatdialogs/batch/pages/OptionsBatchDeploy.h"

#include "formatdialogs/batch/ScriptFiles.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/SingleParameterView.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Without its dot, as QFileInfo::suffix() returns it; the places that build a name or pattern add
// the dot.
constexpr char kBatchExtension[] = "bat";

// The values are also the positions in the combo box, so the items have to be inserted in this
// order.
enum Environment { CurrentEnvironment, SystemDefault };

// "/w/roads.vxw" gives "/w/roads.bat". Another path comes back unchanged, and locationProblem()
// then asks for the extension if the user saves.
QString batchFileBeside(const QString &workspacePath)
{
    const QString extension = ".vxw";
    return workspacePath.endsWith(extension)
               ? workspacePath.chopped(extension.size()) + '.' + kBatchExtension
               : workspacePath;
}

} // namespace

OptionsBatchDeploy::OptionsBatchDeploy(const QString &workspacePath, const QString &batchLocation)
    : ColumnWizardPage(tr("Batch Translation Run Options"))
{
    // The two groups come first, because they create the buttons and the location view used below.
    addWidget(createTimeGroup());
    addWidget(createEnvironmentGroup());
    addText(tr("When you are finished, click <B>Next</B>."));

    (batchLocation.isEmpty() ? runNowButton_ : saveButton_)->setChecked(true);
    locationView_->setPath(batchLocation.isEmpty() ? batchFileBeside(workspacePath)
                                                   : batchLocation);
    validatedFields()->add(locationView_->field()->getValidator());
    // The two buttons exclude each other, so the save button toggles whenever the choice changes
    // and one connection is enough.
    connect(saveButton_, &QAbstractButton::toggled, this, &OptionsBatchDeploy::updatePage);
    updatePage();
}

QWidget *OptionsBatchDeploy::createTimeGroup()
{
    auto *group = new QGroupBox(this);
    // Both buttons have the group as their parent, which is what makes Qt treat them as exclusive.
    runNowButton_ = new QRadioButton(tr("&Run Now"), group);
    saveButton_ = new QRadioButton(tr("&Save Scripts to run outside of Loomhall"), group);
    locationLabel_ = createText(
        tr("Type the location of your batch translation file into the box below, or "
           "browse your computer by clicking <B>(...)</B>. Batch files consist of a .bat "
           "and .tcl file. Both are required for the batch translation to run."));
    // Names and patterns alternate and are joined with bars: "Batch Files (*.bat)|*.bat|All Files
    // (*)|*".
    const QStringList filter{tr("Batch Files (*.%1)").arg(kBatchExtension),
                             QString("*.") + kBatchExtension, tr("All Files (*)"), "*"};
    locationView_ = new SingleParameterView(
        {.type = "FILENAME", .name = "BATCH_LOCATION", .config = filter.join('|')}, group);
    locationLabel_->setBuddy(locationView_->field());

    auto *layout = new QVBoxLayout(group);
    layout->addWidget(createText(tr("Please select when you want to run the batch translation:")));
    for (QWidget *widget : QWidgetList{runNowButton_, saveButton_, locationLabel_, locationView_})
        layout->addWidget(widget);
    return group;
}

QWidget *OptionsBatchDeploy::createEnvironmentGroup()
{
    auto *group = new QGroupBox(this);
    environmentBox_ = new QVUXComboBox("RuntimeEnvironment", group);
    environmentBox_->insertItem(CurrentEnvironment,
                                tr("Use Current Environment (machine specific)"));
    environmentBox_->insertItem(SystemDefault, tr("Use System Default"));
    environmentBox_->setCurrentIndex(SystemDefault);
    // Rather beneath its label than cut off.
    environmentBox_->setMinimumWidth(environmentBox_->QComboBox::sizeHint().width());
    auto *label = new QLabel(tr("Runtime Environment:"), group);
    label->setBuddy(environmentBox_);

    auto *layout = new QFormLayout(group);
    layout->setRowWrapPolicy(QFormLayout::WrapLongRows);
    layout->addRow(label, environmentBox_);
    return group;
}

bool OptionsBatchDeploy::runNow() const
{
    return runNowButton_->isChecked();
}

QString OptionsBatchDeploy::batchLocation() const
{
    return locationView_->path();
}

bool OptionsBatchDeploy::usesCurrentEnvironment() const
{
    return environmentBox_->currentIndex() == CurrentEnvironment;
}

void OptionsBatchDeploy::updatePage()
{
    const bool saving = saveButton_->isChecked();
    locationLabel_->setEnabled(saving);
    locationView_->setEnabled(saving);
    validatedFields()->setEnabled(saving);
}

bool OptionsBatchDeploy::validatePage()
{
    // Running now writes nothing to the chosen location, so nothing is checked. Otherwise the
    // problem comes first, so that nobody is asked about replacing files in a place that is
    // refused anyway.
    return runNow() || (passesUnless(locationProblem()) && mayReplaceOtherFiles());
}

bool OptionsBatchDeploy::mayReplaceOtherFiles()
{
    // What Finish writes begins so; anything else is the user's, and replaced only when asked.
    const std::pair<QString, QByteArray> files[] = {
        {batchLocation(), "#!/bin/sh\nexec "},
        {scriptPathForBatchFile(batchLocation()), "#!/usr/bin/env vux\n"}};
    for (const auto &[path, beginning] : files) {
        QFile file(path);
        // A missing or empty file holds nothing to lose. A folder of that name is passed over here
        // as well, since this only asks about files.
        if (!QFileInfo(path).isFile() || file.size() == 0)
            continue;
        // Only the beginning is read, 15 bytes for the batch file. It has to stay the same as what
        // writeBatchFile() writes, or the user would be asked about their own saved batches. A
        // file that cannot be opened leads to the question.
        if (file.open(QIODevice::ReadOnly) && file.read(beginning.size()) == beginning)
            continue;
        // Each file has its own question, and the first refusal ends the check and keeps the user
        // on the page.
        if (!QVUXMessageBox::showQuestion(
                this, tr("\"%1\" exists and is not a batch file or script of a batch.").arg(path),
                tr("Do you want to replace it?"), tr("Replace File")))
            return false;
    }
    return true;
}

// Returns the text of the first problem found, or an empty string if there is none.
QString OptionsBatchDeploy::locationProblem() const
{
    const QFileInfo location(batchLocation());
    // Only the part after the last dot counts, in lower case: "job.v1.bat" passes, while "job.BAT"
    // and an empty location do not. It also keeps the two files apart, as the script's name ends
    // in ".tcl".
    if (location.suffix() != kBatchExtension)
        return tr("You must specify a \".%1\" extension to create a batch file.")
            .arg(kBatchExtension);
    if (!location.absoluteDir().exists())
        return tr("The source folder \"%1\" does not exist.").arg(location.absolutePath());
    // Both files of the batch are written on Finish.
    for (const QString &path :
         {location.absoluteFilePath(), scriptPathForBatchFile(batchLocation())}) {
        if (const QString problem = fileWriteProblem(path); !problem.isEmpty())
            return tr("The batch cannot be saved there.") + ' ' + problem;
    }
    return {};
}
