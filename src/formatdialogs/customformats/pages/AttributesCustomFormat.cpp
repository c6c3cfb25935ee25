/*
 * Runs the worker on the prompt's reader settings to generate a workspace, and lists the
 * parameters found in it. initializePage() drives the whole chain: remove the old files, generate,
 * read the captions through the wizard, fill the list. The list shows localized captions, while
 * captions_ keeps the raw ones by which the wizard looks up names. The generated files stay on
 * disk until removeFiles(), as Finish still needs the workspace.
 */
#include "formatdialogs/customformats/pages/AttributesCustomFormat.h"

#include "formatdialogs/customformats/QVUXCustomFormatWizard.h"
#include "formatdialogs/translate/PromptChoices.h"
#include "formatdialogs/translate/WaitedGeneration.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/engine/Programs.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "util/QuotedLists.h"

#include <algorithm>

namespace {

constexpr int kMaximumListHeight = 165;
constexpr std::chrono::minutes kWorkerTimeLimit(5);

// Takes the list by value, so the caller's own, such as captions_, keeps its texts.
QStringList transformed(QStringList texts, QString (*transform)(const QString &))
{
    std::transform(texts.begin(), texts.end(), texts.begin(), transform);
    return texts;
}

} // namespace

AttributesCustomFormat::AttributesCustomFormat(QVUXCustomFormatWizard *wizard,
                                               QVUXFormatPrompt *prompt)
    : ColumnWizardPage(tr("<h3>Expose Parameters</h3>"),
                       tr("Select parameters you would like to expose in your custom format."))
    , wizard_(wizard)
    , prompt_(prompt)
    , list_(new QVUXSelectionWidget({.keepOrder = true}, this))
{
    addText(tr("The parameters below are the possible parameters that can be exposed on the custom "
               "format. Select the parameters that you would like users of the custom format to "
               "specify when they use your format."));
    list_->setMaximumHeight(kMaximumListHeight);
    addWidget(list_);
}

void AttributesCustomFormat::initializePage()
{
    // Besides deleting the files of an earlier visit this empties parameterFile_, which
    // generateWorkspace() relies on: if no workspace file can be opened, the path stays empty and
    // the worker is not run.
    removeFiles();
    workspaceGenerated_ = generateWorkspace();
    captions_ = workspaceGenerated_ ? readCaptions() : QStringList();
    list_->setItems(transformed(captions_, QVUXLocalizer::localize));
    list_->setEnabled(!captions_.isEmpty());
}

bool AttributesCustomFormat::generateWorkspace()
{
    using Result = GenerationOutcome::Result;

    qvux::TemporaryFile workspace("vux_controlFile.XXXXXX.vxw");
    // The file must outlast this object: the captions are read from it after the return, and
    // Finish appends to it.
    workspace.setAutoRemove(false);
    if (workspace.open()) {
        controlWorkspace_ = workspace.fileName();
        QVUXGenerateRequest request = generateRequestFor(*prompt_);
        request.destination.format = "VXS";
        request.outputFile = controlWorkspace_;
        parameterFile_ = QVUXGenerateControlFile(request);
    }

    const GenerationOutcome outcome =
        parameterFile_.isEmpty()
            ? GenerationOutcome()
            : generateAndWait(QVUXWorkerPath(), parameterFile_, this, kWorkerTimeLimit);
    // A result that is neither Failed nor Succeeded brings no warning, but still leaves the page
    // without captions.
    if (outcome.result == Result::Failed)
        warn(tr("An error occur while processing the source data."), outcome.errors);
    return outcome.result == Result::Succeeded;
}

QStringList AttributesCustomFormat::readCaptions()
{
    QString captions;
    // Zero captions is no error: the list is then empty and disabled.
    if (wizard_->parameterCaptionsFromFile(controlWorkspace_, captions, true) < 0)
        warn(tr("An error occur while getting the source parameters."));
    return QVUXSplitQuotedList(captions);
}

QStringList AttributesCustomFormat::selectedCaptions() const
{
    // Selected texts are localized, and must be turned back to compare equal to offeredCaptions().
    return transformed(list_->selection(), QVUXLocalizer::unLocalize);
}

void AttributesCustomFormat::removeFiles()
{
    for (QString *path : {&parameterFile_, &controlWorkspace_}) {
        // exchange() empties the member as it hands over the path, so a second call finds nothing
        // to delete.
        if (!path->isEmpty())
            QFile::remove(std::exchange(*path, {}));
    }
}
