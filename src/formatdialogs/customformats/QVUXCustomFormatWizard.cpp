/*
 * Leads the user through six pages to a custom format definition and hands it on at Finish. One
 * hidden prompt holds the source format, datasets and settings, and the pages show widgets
 * borrowed from it. The attributes page generates a workspace and calls back into
 * parameterCaptionsFromFile(), which fills the table of names that customFormatLines() reads
 * later. Finish appends the format's lines to that workspace, then tries Loomhall, and failing
 * that saves the file in the formats folder. A failure leaves the wizard open, so these steps have
 * to bear being repeated.
 */
#include "formatdialogs/customformats/QVUXCustomFormatWizard.h"

#include "formatdialogs/customformats/pages/AttributesCustomFormat.h"
#include "formatdialogs/customformats/pages/FinishCustomFormat.h"
#include "formatdialogs/customformats/pages/NameCustomFormat.h"
#include "formatdialogs/customformats/pages/SourceDataCustomFormat.h"
#include "formatdialogs/customformats/pages/SourceFormatCustomFormat.h"
#include "formatdialogs/customformats/pages/WelcomeCustomFormat.h"
#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "platform/core/Lists.h"
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/QVUXFormatModel.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "util/FormatSettings.h"
#include "util/QuotedLists.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSaveFile>

using namespace ui::param;

namespace {

// Numbering starts at 2: if Roads.vxs exists the result is Roads_2.vxs, and if that exists too,
// Roads_3.vxs.
QString unusedDefinitionPath(const QString &shortName)
{
    QString path = getFormatsDir().filePath(shortName + ".vxs");
    for (int number = 2; QFile::exists(path); ++number)
        path = getFormatsDir().filePath(shortName + '_' + QString::number(number) + ".vxs");
    return path;
}

} // namespace

// The prompt has to be declared before the pages, since members are built in that order and the
// pages' constructors use it. The attributes page is given a wizard that is still being built, so
// its constructor may store the pointer but not call through it.
QVUXCustomFormatWizard::QVUXCustomFormatWizard(QWidget *parent)
    : QVUXBaseWizard("lmh_create_custom_format", parent)
    , sourcePrompt_(new QVUXFormatPrompt({}, {}, {}, true, {}, this))
    , sourceFormatPage_(new SourceFormatCustomFormat(sourcePrompt_))
    , sourceDataPage_(new SourceDataCustomFormat(sourcePrompt_))
    , attributesPage_(new AttributesCustomFormat(this, sourcePrompt_))
    , namePage_(new NameCustomFormat)
{
    setWindowTitle(tr("Create Custom Format Wizard"));
    sourcePrompt_->hide();
    sourcePrompt_->setAllowNewFormatCreation(false);

    addNewPage(new WelcomeCustomFormat);
    addNewPage(sourceFormatPage_);
    addNewPage(sourceDataPage_);
    addNewPage(attributesPage_);
    addNewPage(namePage_);
    addNewPage(new FinishCustomFormat);
}

QVUXCustomFormatWizard::~QVUXCustomFormatWizard()
{
    // The prompt gets back what the pages borrowed, and destroys it in the order that it needs.
    for (QWidget *part : QWidgetList{sourcePrompt_->formatPicker(), sourcePrompt_->datasetStack(),
                                     sourcePrompt_->settingsButton()})
        sourcePrompt_->groupBoxLayout()->addWidget(part);
    // Adding the parts to its layout made them the prompt's children again, so they go with it.
    // Deleting the prompt here also takes it off the wizard's list of children, so it is not
    // destroyed a second time.
    delete sourcePrompt_;
}

void QVUXCustomFormatWizard::cleanupFiles()
{
    attributesPage_->removeFiles();
}

int QVUXCustomFormatWizard::parameterCaptionsFromFile(const QString &fileName, QString &captions,
                                                      bool dropSourceDatasetParameters)
{
    // Parameters of these types are neither offered nor counted.
    static const QStringList valueless{"MESSAGE", "NAMEDMESSAGE", "DIVIDER", "GROUP",
                                       "ACTIVEGROUP"};

    const std::optional<QStringList> lines = QVUXReadEngineFile(fileName);
    if (!lines)
        return -1;
    model::Form form(*lines);
    if (dropSourceDatasetParameters)
        removeSourceDatasetParameters(form);

    QStringList found;
    for (const model::Parameter *parameter : form.parameters()) {
        if (valueless.contains(parameter->type()))
            continue;
        found << parameter->rawLabel();
        // The key is the untranslated label, which is also what the attributes page hands back.
        // Entries from an earlier workspace may remain, but lookups are made just for the captions
        // now on offer.
        namesByCaption_.insert(parameter->rawLabel(), parameter->name());
    }
    captions = QVUXJoinQuotedList(found);
    // A form of four parameters, one of them a GROUP, gives 3. A form with a controller but no
    // captions gives 1, so it does not look empty to the caller.
    return found.isEmpty() && !form.controllerName().isEmpty() ? 1 : found.size();
}

void QVUXCustomFormatWizard::accept()
{
    // What could not be saved stays in the wizard, to be mended or given up with Cancel.
    if (hasFinished())
        QVUXBaseWizard::accept();
}

bool QVUXCustomFormatWizard::hasFinished()
{
    if (!appendCustomFormatLines())
        return false;
    // The lines must be in the file by now, because Loomhall opens this very workspace. For the
    // same reason the files are not removed when it starts.
    if (QVUXSpawnLoomhall({attributesPage_->controlWorkspace(), "-FORCE_OPEN", "-OPEN-TEMP",
                           "-OPEN-AS-VXS", namePage_->shortName()}))
        return true;
    // Whether the worker succeeded matters just on this path: Loomhall is handed the workspace
    // either way, while a direct install needs a complete definition.
    return installWithoutLoomhall(attributesPage_->isWorkspaceGenerated());
}

// Splits the offered parameters into exposed and ignored ones, and looks up their names by
// caption. With A, B and C offered and B selected, B's name goes after AUTO_PUBLISH and those of A
// and C after GUI IGNORE. With nothing selected the AUTO_PUBLISH line is left out, while the GUI
// IGNORE line is written even when its list is empty.
QStringList QVUXCustomFormatWizard::customFormatLines() const
{
    const QStringList selected = attributesPage_->selectedCaptions();
    QStringList exposed;
    QStringList ignored;
    for (const QString &caption : attributesPage_->offeredCaptions())
        (selected.contains(caption) ? exposed : ignored) << namesByCaption_.value(caption);

    QStringList lines;
    if (!exposed.isEmpty())
        lines << "#! SOURCE_PARAMETER AUTO_PUBLISH " + exposed.join(' ');
    return lines << "GUI IGNORE " + QVUXListToString(ignored, ",")
                 << "VXS_FORMATNAME " + namePage_->shortName()
                 << "VXS_LONGNAME " + namePage_->description();
}

bool QVUXCustomFormatWizard::appendCustomFormatLines()
{
    QFile workspace(attributesPage_->controlWorkspace());
    const QByteArray text = customFormatLines().join('\n').toUtf8() + '\n';
    // A Finish that failed may have appended the lines already: they are replaced, not repeated.
    if (appendedTo_ != workspace.fileName()) {
        // Remembers where the generated part ends. If it is 5000 bytes long, a second Finish cuts
        // the file back to 5000 before it writes. A workspace generated anew has another temporary
        // name, so its length is measured afresh.
        appendedTo_ = workspace.fileName();
        appendedAt_ = workspace.size();
    }
    // ReadWrite would create a missing file, hence the test for existence first; an empty path
    // fails it as well. The seek is needed because resize() does not move the position to the new
    // end.
    if (workspace.exists() && workspace.open(QIODevice::ReadWrite | QIODevice::Text)
        && workspace.resize(appendedAt_) && workspace.seek(appendedAt_)
        && workspace.write(text) == text.size() && workspace.flush())
        return true;
    namePage_->warn(tr("Unable to open \"%1\".").arg(workspace.fileName()),
                    workspace.errorString());
    return false;
}

bool QVUXCustomFormatWizard::installWithoutLoomhall(bool definitionIsComplete)
{
    const QString reason = tr("Loomhall is not available.");
    if (!definitionIsComplete) {
        namePage_->warn(reason, tr("The custom format is incomplete and was not saved."));
        return false;
    }

    const QString path = unusedDefinitionPath(namePage_->shortName());
    QFile definition(attributesPage_->controlWorkspace());
    QSaveFile target(path);
    // If the file cannot be opened the contents are empty, but its error is tested first below, so
    // no empty definition is saved in its place.
    const QByteArray contents =
        definition.open(QIODevice::ReadOnly) ? definition.readAll() : QByteArray();
    // A full disk may cut a write short without an error until it is flushed: only all of it
    // counts.
    if (definition.error() != QFile::NoError || !target.open(QIODevice::WriteOnly)
        || target.write(contents) != contents.size() || !target.flush() || !target.commit()) {
        // The definition's error takes precedence, since the target is not even opened after a
        // failed read.
        const QString error =
            definition.error() != QFile::NoError ? definition.errorString() : target.errorString();
        namePage_->warn(reason,
                        tr("Unable to save the custom format as \"%1\".").arg(path) + ' ' + error);
        return false;
    }

    // The workspace is removed only after the commit, because a Finish that failed needs it for
    // the next try. The formats are reloaded before the message says that the new one is ready.
    cleanupFiles();
    QVUXFormatModel::updateFormats();
    QVUXMessageBox::showInformation(
        this, reason, tr("The custom format was saved as \"%1\" and is ready to use.").arg(path),
        windowTitle());
    return true;
}
