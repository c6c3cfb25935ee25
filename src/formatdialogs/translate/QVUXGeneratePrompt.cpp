/*
 * Asks for a reader, a writer and, depending on the mode, a mapping file or schema options, then
 * writes a parameter file for the engine. accept() runs the steps in order: check the prompts, ask
 * before replacing a foreign file, write the parameter file and, for an ETL tool, run the engine
 * and wait. A step that fails leaves the dialog open. Accepted choices go into a record shared by
 * all instances, from which a later dialog can be preset.
 */
#include "formatdialogs/translate/QVUXGeneratePrompt.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/translate/PromptChoices.h"
#include "formatdialogs/translate/WaitedGeneration.h"
#include "paramform/view/SingleParameterView.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXStatisticsTracker.h"
#include "platform/engine/Programs.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXRadioButton.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "util/Icons.h"
#include "util/SchemaImport.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include <utility>

namespace {

// The height also serves as the gap between the two schema choices.
constexpr QSize kSchemaImageSize(64, 32);

// Lives in memory until the program ends and is shared by all modes of the dialog, so what one
// mode saves can preset another.
struct Remembered
{
    PromptChoice source;
    PromptChoice destination;
    bool dynamicSchema = false;
    QString outputFile;
};

Remembered &remembered()
{
    static Remembered choices;
    return choices;
}

// The label is created without a parent. The layout must already be installed on a widget, which
// then becomes the label's parent and owner.
void addSchemaChoice(QBoxLayout *layout, QAbstractButton *button, const QString &imageName,
                     const QString &image, const QString &toolTip)
{
    auto *label = new QLabel;
    label->setObjectName(imageName);
    label->setPixmap(getIcon(image).pixmap(kSchemaImageSize));
    for (QWidget *widget : QWidgetList{button, label}) {
        widget->setToolTip(toolTip);
        layout->addWidget(widget);
    }
}

} // namespace

// createPrompt() reads mode_, and members are initialized in the order of their declaration, so
// mode_ has to be declared before both prompts.
QVUXGeneratePrompt::QVUXGeneratePrompt(Mode mode, const QString &spec, QWidget *parent)
    : QVUXDialog(parent)
    , mode_(mode)
    , sourcePrompt_(createPrompt(true))
    , destPrompt_(createPrompt(false))
    , importCheckBox_(
          new QVUXCheckBox("ImportFeatureDefs", tr("Import feature type definitions"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sourcePrompt_);
    layout->addWidget(destPrompt_);
    if (mode_ == Mode::MappingFile) {
        setWindowTitle(tr("Generate Mapping File"));
        setHelpContext("settings_GenerateMappingFile");
        // Hidden but not left out: updateDestPrompt() and writeParameterFile() use the box in
        // every mode.
        importCheckBox_->hide();
        layout->addWidget(createMappingFileView());
    } else {
        setWindowTitle(mode_ == Mode::EtlTool ? tr("Generate ETL Tool") : tr("Generate Workspace"));
        setHelpContext("lmh_generate_workspace");
        // The name is empty if no file could be made. The dialog opens all the same, and
        // checkChoices() reports it when the user accepts.
        outputFile_ = reserveTemporaryName("vux_XXXXXX.vxw");
        destPrompt_->groupBoxLayout()->addWidget(importCheckBox_, 3, 0, 1, 2);
        layout->addWidget(createWorkflowOptions());
    }

    validatedFields()->add(sourcePrompt_->validator());
    validatedFields()->add(destPrompt_->validator());
    QVUXEnableWhenValid(addButtonRow(layout)->button(QDialogButtonBox::Ok), validatedFields());

    sourcePrompt_->excludeFormats({"GUESS_FROM_EXTENSION", "TABLE"});
    destPrompt_->excludeFormats({"SUMMARY"});
    preset(spec);
    // Connected only after preset(), so the direct call below is what brings the import box in
    // line with the preset format. Without it the box would wait for the user's first change of
    // format.
    connect(destPrompt_->formatPicker(), &QVUXParameterFormatPick::formatChanged, this,
            &QVUXGeneratePrompt::updateDestPrompt);
    updateDestPrompt();
    resize(kPromptCharacters * fontMetrics().averageCharWidth(), sizeHint().height());
    autoTabOrder(this);
    sourcePrompt_->formatPicker()->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// Runs from the constructor's initializer list, so it may rely on mode_ but not on members that
// are set up later. Directives form a flat list in which each name is followed by its value. A
// mapping file's prompts get none, and for a workspace only the writer does.
QVUXFormatPrompt *QVUXGeneratePrompt::createPrompt(bool isSource)
{
    QStringList directives;
    if (mode_ == Mode::EtlTool)
        directives << "USE_VORN_COORDSYS_DLG"
                   << "YES";
    else if (mode_ == Mode::Workspace && !isSource)
        directives << "SHOW_ZIP_BUTTON"
                   << "yes";
    const bool hideSpatialSettings = mode_ == Mode::EtlTool && isSource;
    return new QVUXFormatPrompt({}, directives, hideSpatialSettings ? QString("^") : QString(),
                                isSource, {}, this);
}

QWidget *QVUXGeneratePrompt::createMappingFileView()
{
    auto *view = new SingleParameterView({.type = "FILENAME",
                                          .name = "VUX_CONTROL_FILE",
                                          .prompt = tr("Mapping File"),
                                          .config = tr("VUX Mapping File|*.vux"),
                                          .groupTitle = tr("Mapping File")},
                                         this);
    // Connected before setPath(), so that a change signalled while the remembered path is filled
    // in also reaches outputFile_.
    connect(view->field(), &QVUXParameter::valueChanged, this,
            &QVUXGeneratePrompt::updateMappingFile);
    view->setPath(remembered().outputFile);
    validatedFields()->add(view->field()->getValidator());
    return view;
}

// The only place that creates dynamicSchemaButton_. A mapping file dialog does not call it, which
// is why other methods test the pointer before use.
QWidget *QVUXGeneratePrompt::createWorkflowOptions()
{
    auto *group = new QGroupBox(tr("Workflow Options"), this);
    auto *staticButton = new QVUXRadioButton("StaticSchema", tr("Static Schema"), group);
    dynamicSchemaButton_ = new QVUXRadioButton("DynamicSchema", tr("Dynamic Schema"), group);
    (remembered().dynamicSchema ? dynamicSchemaButton_ : staticButton)->setChecked(true);

    auto *layout = new QHBoxLayout(group);
    addSchemaChoice(layout, staticButton, "StaticImage", ":/images/static_schema_workspace.png",
                    tr("Each reader feature type will be connected to\n"
                       "its corresponding writer feature type"));
    layout->addSpacing(kSchemaImageSize.height());
    addSchemaChoice(layout, dynamicSchemaButton_, "DynamicImage",
                    ":/images/dynamic_schema_workspace.png",
                    tr("One merged reader feature type will be connected to one writer\n"
                       "feature type that is configured for dynamic operation"));
    layout->addStretch();
    return group;
}

// The spec reads datasets<reader<writer, with the later sections optional. "roads.csv<CSV<JSON"
// sets all three, while "roads.csv" alone has its reader guessed from "csv" and leaves the writer
// prompt untouched. A mapping file dialog ignores the spec and uses the remembered choices.
void QVUXGeneratePrompt::preset(const QString &spec)
{
    if (spec.isEmpty() || mode_ == Mode::MappingFile) {
        remembered().source.applyTo(*sourcePrompt_);
        remembered().destination.applyTo(*destPrompt_);
        return;
    }

    // Splitting a non-empty string yields at least one section, so sections[0] exists; the others
    // are read with value(), which gives an empty string when they are absent.
    const QStringList sections = spec.split('<');
    PromptChoice source{sections.value(1), QVUXPathSplitter(sections[0]), {}};
    // Only the first dataset counts for the guess. If that finds nothing, the format stays empty
    // and applyTo() sets none.
    if (source.format.isEmpty())
        source.format = guessReaderFor(source.datasets.value(0));
    source.applyTo(*sourcePrompt_);
    if (!sections.value(2).isEmpty())
        destPrompt_->setFormat(sections[2]);
}

// Runs again at each change of the writer's format, so the box's state is worked out anew from
// that format's property.
void QVUXGeneratePrompt::updateDestPrompt()
{
    setImportCheckState(importCheckBox_, ui::param::model::getFormatProperty(
                                             destPrompt_->format(), "AUTOMATED_TRANSLATION"));
}

// The field's value may be quoted, but outputFile_ has to be a plain path because the file checks
// open it directly.
void QVUXGeneratePrompt::updateMappingFile(const QString &newFile)
{
    outputFile_ = QVUXDeQuotifyString(newFile);
}

// Gives the folder that holds the dataset, with symbolic links resolved: "/data/roads/a.shp" gives
// "/data/roads", and a dataset that is itself the folder "/data/roads" gives "/data". Empty when
// the dataset's text is not the path of something that exists.
QString QVUXGeneratePrompt::sourceDatasetFolder() const
{
    const QFileInfo first(sourcePrompt_->dataset());
    return first.exists() ? first.canonicalPath() : QString();
}

namespace {

/// Whether a file is one that generating a mapping file may replace without asking: none yet, an
/// empty one, or one that the engine could have written.
bool isReplaceableMappingFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    QFile file(path);
    // Folders and files that cannot be read count as not replaceable, so that the caller has to
    // deal with them.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The lines that every mapping file begins with come early.
    constexpr qint64 kHeadBytes = 64 * 1024;
    const QByteArray head = file.read(kHeadBytes);
    // The line break in the last test ties the keyword to the start of a line, so "MY_READER_TYPE
    // " does not count. The first line has no break before it and needs the startsWith() test.
    return head.isEmpty() || head.startsWith("#! ") || head.startsWith("READER_TYPE ")
           || head.contains("\nREADER_TYPE ");
}

} // namespace

void QVUXGeneratePrompt::accept()
{
    if (!checkChoices() || !mayWriteMappingFile())
        return;
    // Recorded before anything is written, so the formats count as recent even if the steps below
    // fail.
    addRecentFormats(*sourcePrompt_, *destPrompt_);
    QVUXStatisticsTracker::statisticsTracker()->logReaderWriterStats(
        sourcePrompt_->format(), destPrompt_->format(), "Generate", {}, {});
    // The engine reads the parameter file, so it runs only once that has been written. In the
    // other modes the dialog closes with the file written and nothing generated here.
    if (writeParameterFile() && (mode_ != Mode::EtlTool || runEngine()))
        QVUXDialog::accept();
}

bool QVUXGeneratePrompt::checkChoices()
{
    QString message;
    // The writer is asked only if the reader passes, so the message shown belongs to the first
    // prompt that fails.
    if (!sourcePrompt_->isValid(message) || !destPrompt_->isValid(message, false)) {
        QMessageBox::critical(this, tr("Error"), message, QMessageBox::Ok);
        return false;
    }
    if (outputFile_.isEmpty()) {
        // The text contains markup, so the path is escaped; an "&" or "<" in a folder name would
        // otherwise be read as part of it.
        QMessageBox::critical(
            this, tr("Workspace generation error"),
            tr("Failed to create temporary workspace for running.<br><br>Please ensure that system "
               "temporary directory <b>'%1'</b> exists and user has <b>write</b> permission.")
                .arg(QDir::toNativeSeparators(QVUXTempDir()).toHtmlEscaped()),
            QMessageBox::Ok);
        return false;
    }
    return true;
}

bool QVUXGeneratePrompt::mayWriteMappingFile()
{
    if (mode_ != Mode::MappingFile || isReplaceableMappingFile(outputFile_))
        return true;
    const QString shown = QDir::toNativeSeparators(outputFile_);
    // A folder cannot be replaced by a file, so it gets an error instead of the question below.
    if (QFileInfo(outputFile_).isDir()) {
        QVUXMessageBox::showError(this, tr("\"%1\" is a folder.").arg(shown),
                                  tr("Please choose a file for the mapping file."), tr("Error"));
        return false;
    }
    return QVUXMessageBox::showQuestion(
        this, tr("\"%1\" exists and is not a mapping file.").arg(shown),
        tr("Do you want to replace it with the mapping file?"), tr("Replace File"));
}

bool QVUXGeneratePrompt::writeParameterFile()
{
    QVUXGenerateRequest request = generateRequestFor(*sourcePrompt_);
    request.source.coordSys = sourcePrompt_->coordSys();
    // generateSide() returns a whole side with an empty coordinate system, so the system has to be
    // assigned after it; in the reverse order it would be lost.
    request.destination = generateSide(*destPrompt_);
    request.destination.coordSys = destPrompt_->coordSys();
    request.outputFile = outputFile_;
    request.importDefinitions = importCheckBox_->isChecked();
    request.dynamicSchema = dynamicSchemaButton_ && dynamicSchemaButton_->isChecked();

    // An empty path means that writing failed. Otherwise parameterFile_ names the file that
    // runEngine() passes on.
    parameterFile_ = QVUXGenerateControlFile(request);
    if (!parameterFile_.isEmpty())
        return true;
    QVUXMessageBox::showError(this, tr("Unable to write the parameter file."),
                              tr("The log says why."), tr("Workspace generation error"));
    return false;
}

bool QVUXGeneratePrompt::runEngine()
{
    using Result = GenerationOutcome::Result;

    // An engine on the search path takes precedence over QVUXEnginePath(), which is used only when
    // none is found.
    const QString onSearchPath = QStandardPaths::findExecutable("vux");
    const GenerationOutcome outcome = generateAndWait(
        onSearchPath.isEmpty() ? QVUXEnginePath() : onSearchPath, parameterFile_, this);
    if (outcome.result == Result::Failed) {
        QVUXMessageBox::showError(this, tr("Unable to generate the workspace."), outcome.errors,
                                  tr("Workspace generation error"));
    }
    // On success the parameter file is kept. Any other result removes it and keeps the dialog
    // open, but only Failed shows a message.
    if (outcome.result == Result::Succeeded)
        return true;
    // Clears the member while handing its old path to remove(), so parameterFile_ does not go on
    // naming a deleted file. Accepting again writes a new one.
    QFile::remove(std::exchange(parameterFile_, {}));
    return false;
}

void QVUXGeneratePrompt::done(int result)
{
    // The base class would also keep what was cancelled.
    if (result == Accepted)
        saveSettings();
    QDialog::done(result);
}

void QVUXGeneratePrompt::saveSettings()
{
    Remembered &last = remembered();
    last.source = PromptChoice::of(*sourcePrompt_);
    last.destination = PromptChoice::of(*destPrompt_);
    // Without the button, as for a mapping file, the schema choice remembered from another mode
    // stays as it was.
    if (dynamicSchemaButton_)
        last.dynamicSchema = dynamicSchemaButton_->isChecked();
    if (mode_ != Mode::Workspace)
        last.outputFile = outputFile_;
}
