/*
 * Builds the dialog that asks for a reader and a writer, and turns the answers into what the
 * engine is given. Unless it is plain, the constructor presets both format prompts from choices
 * kept for the life of the process, and the destructor stores the choices there again. Signals of
 * the two prompts decide which ways of splitting the destination are offered, while
 * updateTranslationMode() keeps button, mode and destination prompt in step. accept() has the
 * parameter file written; getRuntimeMacros() and getExtraLines() supply the rest of a run.
 */
#include "formatdialogs/translate/TranslatePrompt.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/prompt/QVUXXlatePromptHelper.h"
#include "formatdialogs/prompt/logic/DatasetPages.h"
#include "formatdialogs/translate/PromptChoices.h"
#include "paramform/view/SingleParameterView.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/QVUXStatisticsTracker.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "util/FormatGuessing.h"
#include "util/QuotedLists.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// What one dialog leaves for the next. Formats and datasets are stored whenever a prompt closes,
// accepted or not, but coordinate systems only when it is accepted.
struct Remembered
{
    PromptChoice source;
    PromptChoice destination;
    TranslationMode translationMode = TranslationMode::Merge;
    QString batchFile;
};

// Built on first use and shared by all prompts of the process. There is no lock, so use it from
// the GUI thread only.
Remembered &remembered()
{
    static Remembered choices;
    return choices;
}

QVUXFormatPrompt *createPrompt(bool isSource, const QStringList &directives,
                               const QString &forceFormat, QWidget *parent)
{
    return new QVUXFormatPrompt({}, QStringList{"AUTOMATED_TRANSLATION", "YES"} + directives,
                                forceFormat, isSource, {}, parent);
}

/// The runtime macros that are settings of the format, under the names that a mapping file gives
/// them.
QStringList mangleRuntimeMacros(const QStringList &metaMacros, const QStringList &runtimeMacros,
                                const QString &inMacroPrefix, const QString &outMacroPrefix)
{
    // Both lists come in flat. With "Source" and "CSV_IN_" as prefixes, the pair ENCODING, UTF-8
    // becomes CSV_IN_ENCODING, UTF-8 if metaMacros contains SourceENCODING, and is left out
    // otherwise. A last name without a value is skipped.
    QStringList mangled;
    for (int i = 0; i + 1 < runtimeMacros.size(); i += 2) {
        if (metaMacros.contains(inMacroPrefix + runtimeMacros[i]))
            mangled << outMacroPrefix + runtimeMacros[i] << runtimeMacros[i + 1];
    }
    return mangled;
}

} // namespace

// The order of the steps matters. The option buttons have to exist before preset(), whose changes
// can reach the slots that use them, and the height and the tab order are settled once all rows
// are in place.
TranslatePrompt::TranslatePrompt(TranslationPromptMode mode, const QString &sourceDataset,
                                 const QString &sourceFormat, QWidget *parent,
                                 const QStringList &directives, const QString &forceFormat,
                                 const QString &title,
                                 const QHash<QString, QStringList> &listOptions,
                                 const QHash<QString, QString> &options)
    : QVUXDialog("vuxprompter_TranslatePrompt", parent)
    , mode_(mode)
    , sourcePrompt_(createPrompt(true, directives, forceFormat, this))
    , destPrompt_(createPrompt(false, directives, forceFormat, this))
    , listOptions_(listOptions)
    , options_(options)
{
    const bool isPlain = mode_ == TranslationPromptMode::Plain;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sourcePrompt_);
    if (!isPlain)
        layout->addWidget(createOptionsGroup());
    layout->addWidget(destPrompt_);
    if (mode_ == TranslationPromptMode::BatchScript) {
        setWindowTitle(tr("Set Batch Script Parameters"));
        setHelpContext("vuxprompter_TranslatePrompt_batch");
        layout->addWidget(createBatchView());
    } else if (!isPlain) {
        setWindowTitle(tr("Set Translation Parameters"));
    }
    // Set after the titles of the modes, so that the caller's title wins.
    if (!title.isEmpty())
        setWindowTitle(title);
    createButtons(layout);

    // A plain prompt gets neither the remembered choices nor the given dataset and format.
    if (!isPlain)
        preset(sourceDataset, sourceFormat);
    fitHeight();
    resize(kPromptCharacters * fontMetrics().averageCharWidth(), height());
    autoTabOrder(this);
    sourcePrompt_->formatPicker()->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// The format prompts are children, which QObject deletes only after this body has run, so they can
// still be read here.
TranslatePrompt::~TranslatePrompt()
{
    const auto remember = [](PromptChoice &choice, const QVUXFormatPrompt &prompt) {
        choice.format = prompt.format();
        choice.datasets = datasetList(prompt);
    };
    Remembered &last = remembered();
    remember(last.source, *sourcePrompt_);
    remember(last.destination, *destPrompt_);
    last.translationMode = translationMode_;
    // The other modes have no batch field, and their empty path would wipe the remembered one.
    if (mode_ == TranslationPromptMode::BatchScript)
        last.batchFile = batchScriptFile_;

    // Closing takes the focus from a field, which then reports to what is no longer this class.
    sourcePrompt_->disconnect(this);
    destPrompt_->disconnect(this);
}

QWidget *TranslatePrompt::createOptionsGroup()
{
    mergeButton_ = new QRadioButton(tr("Merge source datasets to one destination"));
    datasetButton_ = new QRadioButton(tr("Separate destination for each source dataset"));
    folderButton_ = new QRadioButton(tr("Separate destination for each source folder"));
    // Holds the buttons that are on offer. folderButton_ stays out until
    // updateMultiSourceDatasetOptions() adds it, so its group() also tells whether the third
    // choice is offered.
    offeredButtons_ = new QButtonGroup(this);
    offeredButtons_->addButton(mergeButton_);
    offeredButtons_->addButton(datasetButton_);
    mergeButton_->setChecked(true);

    optionsGroup_ = new QGroupBox(tr("Multiple Source Dataset Options"), this);
    optionsGroup_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    optionsGroup_->setEnabled(false);
    auto *layout = new QVBoxLayout(optionsGroup_);
    layout->setSpacing(1);
    layout->setContentsMargins(8, 0, 8, 0);
    for (QAbstractButton *button : {mergeButton_, datasetButton_, folderButton_})
        layout->addWidget(button);
    folderButton_->setEnabled(false);
    folderButton_->hide();

    connect(sourcePrompt_, &QVUXFormatPrompt::formatIsFileDir, this,
            &TranslatePrompt::updateMultiSourceDatasetOptions);
    connect(sourcePrompt_, &QVUXFormatPrompt::datasetChanged, this,
            &TranslatePrompt::enableMultiSourceDatasetOptions);
    connect(destPrompt_, &QVUXFormatPrompt::formatTypeChanged, this,
            &TranslatePrompt::enableMultiSourceDatasetOptions);
    // Clicks emit this signal but setChecked() does not, so updateTranslationMode() can check a
    // button without being called again.
    connect(offeredButtons_, qOverload<QAbstractButton *>(&QButtonGroup::buttonClicked), this,
            &TranslatePrompt::updateTranslationMode);
    connect(sourcePrompt_, &QVUXFormatPrompt::recursingSubDir, destPrompt_,
            &QVUXFormatPrompt::setShowRecreateSourceTree);
    return optionsGroup_;
}

QWidget *TranslatePrompt::createBatchView()
{
    auto *view = new SingleParameterView(
        {.type = "FILENAME",
         .name = "BATCH_FILE",
         .prompt = tr("Filename"),
         .config = tr("Batch Files(*.bat)") + "|*.bat|" + tr("All Files (*)") + "|*",
         .groupTitle = tr("Batch Script")},
        this);
    // Connected before setPath(), so that a change of value caused by the remembered path reaches
    // batchScriptFile_ too.
    connect(view->field(), &QVUXParameter::valueChanged, this,
            &TranslatePrompt::updateBatchScriptFile);
    view->setPath(remembered().batchFile);
    validatedFields()->add(view->field()->getValidator());
    return view;
}

void TranslatePrompt::createButtons(QBoxLayout *layout)
{
    QDialogButtonBox *buttons = addButtonRow(layout);
    auto *helper = new QVUXXlatePromptHelper(sourcePrompt_, destPrompt_, this);
    // OK has to go through the helper. A connection left from the button row to this dialog could
    // accept it without acceptIfValid().
    disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
    connect(buttons, &QDialogButtonBox::accepted, helper, &QVUXXlatePromptHelper::acceptIfValid);

    validatedFields()->add(sourcePrompt_->validator());
    validatedFields()->add(destPrompt_->validator());
    // OK depends on all the validated fields: both format prompts and, for a batch script, the
    // file field that createBatchView() added earlier.
    QVUXEnableWhenValid(buttons->button(QDialogButtonBox::Ok), validatedFields());
}

void TranslatePrompt::preset(const QString &sourceDataset, const QString &sourceFormat)
{
    // A copy, so that the caller's format does not alter the remembered choice.
    PromptChoice source = remembered().source;
    if (!sourceDataset.isEmpty()) {
        // Without a given format the first dataset decides: for "a.csv,b.gml" the guess is made
        // from a.csv alone. If the guess is empty, the remembered format stays.
        const QString format = sourceFormat.isEmpty()
                                   ? guessReaderFor(QVUXSplitQuotedList(sourceDataset).value(0))
                                   : sourceFormat;
        if (!format.isEmpty())
            source.format = format;
    }
    source.applyTo(*sourcePrompt_);
    // After applyTo(), so that the caller's dataset has the last word over the remembered ones.
    if (!sourceDataset.isEmpty())
        sourcePrompt_->setDatasetWithMacros(sourceDataset);
    remembered().destination.applyTo(*destPrompt_);
    // Comes last, because signals from the steps above can set the mode back to Merge through
    // enableMultiSourceDatasetOptions().
    setTranslationMode();
}

void TranslatePrompt::fitHeight()
{
    // Without this, sizeHint() could still count rows that were just shown or hidden. Only the
    // height is fixed; the user can still change the width.
    layout()->activate();
    setFixedHeight(sizeHint().height());
}

void TranslatePrompt::setSourceVisible(bool visible)
{
    sourcePrompt_->setVisible(visible);
    if (optionsGroup_)
        optionsGroup_->setVisible(visible);
    fitHeight();
}

void TranslatePrompt::updateBatchScriptFile(const QString &newFile)
{
    // Kept without quotes, since createBatchFile() uses it as a path and the next prompt starts
    // from it.
    batchScriptFile_ = QVUXDeQuotifyString(newFile);
}

// Several source datasets

void TranslatePrompt::setTranslationMode()
{
    // A plain prompt has no buttons to check, and its mode stays Merge.
    if (!optionsGroup_)
        return;
    // Separate folders are taken up again only while that button is on offer; otherwise the mode
    // falls back to Merge.
    const TranslationMode last = remembered().translationMode;
    if (last == TranslationMode::SeparateDatasets)
        updateTranslationMode(datasetButton_);
    else if (last == TranslationMode::SeparateFolders && folderButton_->group())
        updateTranslationMode(folderButton_);
    else
        updateTranslationMode(mergeButton_);
}

// The one place that changes translationMode_. Go through it, or the checked button and the
// destination prompt no longer match the mode. The button has to be one of the three, as any that
// is neither merge nor folder counts as separate datasets.
void TranslatePrompt::updateTranslationMode(QAbstractButton *button)
{
    button->setChecked(true);
    if (button == mergeButton_)
        translationMode_ = TranslationMode::Merge;
    else if (button == folderButton_)
        translationMode_ = TranslationMode::SeparateFolders;
    else
        translationMode_ = TranslationMode::SeparateDatasets;
    destPrompt_->setSeparateDestination(button != mergeButton_);
}

void TranslatePrompt::enableMultiSourceDatasetOptions()
{
    using namespace DatasetPage;
    // The destination list has the separate pages as well, so that a destination already switched
    // by setSeparateDestination() does not disable the choice that switched it.
    const bool enable = QStringList{kFile, kDir, kFileOrUrl}.contains(sourcePrompt_->formatType())
                        && isMultipleDatasets(sourcePrompt_->datasets())
                        && QStringList{kFile, kDir, kSeparateFile, kSeparateDir}.contains(
                            destPrompt_->formatType());
    optionsGroup_->setEnabled(enable);
    // A disabled group must not leave a separate mode behind: when the user goes from two files
    // back to one, the run is a merge again.
    if (!enable)
        updateTranslationMode(mergeButton_);
}

void TranslatePrompt::updateMultiSourceDatasetOptions(bool need3Buttons)
{
    // The signal may repeat the present state, in which case texts, group and height are already
    // right.
    if (need3Buttons == (folderButton_->group() != nullptr))
        return;
    if (need3Buttons) {
        datasetButton_->setText(tr("Separate destination for each source file"));
        offeredButtons_->addButton(folderButton_);
    } else {
        // Done while folderButton_ is still in the exclusive group, since that is what unchecks it
        // when mergeButton_ is checked. Otherwise a hidden button would keep deciding the mode.
        if (folderButton_->isChecked())
            updateTranslationMode(mergeButton_);
        datasetButton_->setText(tr("Separate destination for each source dataset"));
        offeredButtons_->removeButton(folderButton_);
    }
    folderButton_->setEnabled(need3Buttons);
    folderButton_->setVisible(need3Buttons);
    // The inner layout goes first, so that fitHeight() measures the group box with its new set of
    // buttons.
    optionsGroup_->layout()->activate();
    fitHeight();
}

// The result

void TranslatePrompt::accept()
{
    // Everything is recorded and written before the base class ends exec(), as
    // translateWithPrompt() reads the file names right after it.
    recordChoices();
    writeParameterFile();
    QVUXDialog::accept();
}

void TranslatePrompt::recordChoices() const
{
    // Const for the dialog only: this writes to the choices shared by the process. An empty
    // coordinate system is remembered as well, though it is not added to the recent ones.
    const QString sourceCoordSys = remembered().source.coordSys = sourcePrompt_->coordSys();
    const QString destCoordSys = remembered().destination.coordSys = destPrompt_->coordSys();

    addRecentFormats(*sourcePrompt_, *destPrompt_);
    for (const QString &coordSys : {sourceCoordSys, destCoordSys}) {
        if (!coordSys.isEmpty())
            setVUXRecent(QVUXCore::kRecentCoordSysRegKey, coordSys);
    }
    // All modes but BatchScript are counted as "Translate".
    QVUXStatisticsTracker::statisticsTracker()->logReaderWriterStats(
        sourcePrompt_->format(), destPrompt_->format(),
        mode_ == TranslationPromptMode::BatchScript ? QString("Batch") : QString("Translate"),
        sourceCoordSys, destCoordSys);
}

void TranslatePrompt::writeParameterFile()
{
    // The name is reserved first, because the request has to tell the engine where to write the
    // mapping file.
    controlFile_ = reserveTemporaryName("vux_XXXXXX.vux");

    QVUXGenerateRequest request = generateRequestFor(*sourcePrompt_);
    request.destination = generateSide(*destPrompt_);
    request.outputFile = controlFile_;
    request.oneDestination = translationMode_ == TranslationMode::Merge;
    // Schemas can be merged only into one destination, so a source prompt that asks for it is
    // overruled in the separate modes.
    request.mergeSchemas &= request.oneDestination;
    request.listOptions = listOptions_;
    request.options = options_;
    parameterFile_ = QVUXGenerateControlFile(request);
}

void TranslatePrompt::getRuntimeMacros(QStringList &macros) const
{
    const QStringList source = QVUXSplitQuotedList(sourcePrompt_->runtimeMacros());
    const QStringList destination = QVUXSplitQuotedList(destPrompt_->runtimeMacros());
    // The plain macros come first, then those under their mapping file names. For CSV on both
    // sides, the prefixes CSV_IN_ and CSV_OUT_ keep reader and writer apart.
    macros << source << destination
           << mangleRuntimeMacros(QVUXSplitQuotedList(sourcePrompt_->metaMacros()), source,
                                  "Source", sourcePrompt_->format() + "_IN_")
           << mangleRuntimeMacros(QVUXSplitQuotedList(destPrompt_->metaMacros()), destination,
                                  "Dest", destPrompt_->format() + "_OUT_");

    if (!sourcePrompt_->coordSys().isEmpty())
        macros << "_SOURCE_CSYS" << QVUXQuotifyString(sourcePrompt_->coordSys());
    if (!destPrompt_->coordSys().isEmpty())
        macros << "_DEST_CSYS" << QVUXQuotifyString(destPrompt_->coordSys());
}

void TranslatePrompt::getExtraLines(QStringList &lines) const
{
    const auto addLine = [&lines](const QString &directive, const QString &coordSys) {
        if (!coordSys.isEmpty())
            lines << directive + ' ' + QVUXQuotifyString(coordSys);
    };
    const QString sourceFormat = sourcePrompt_->format();
    const QString destFormat = destPrompt_->format();
    // With one format on both sides the keywords need a suffix to differ: CSV to CSV gives
    // CSV_IN_COORDINATE_SYSTEM and CSV_OUT_COORDINATE_SYSTEM, while CSV to GML gives
    // CSV_COORDINATE_SYSTEM and GML_COORDINATE_SYSTEM. addLine() drops a line whose coordinate
    // system is empty.
    const bool sameFormat = sourceFormat == destFormat;
    const QString readerKeyword = sameFormat ? sourceFormat + "_IN" : sourceFormat;
    const QString writerKeyword = sameFormat ? destFormat + "_OUT" : destFormat;
    addLine(readerKeyword + "_COORDINATE_SYSTEM", sourcePrompt_->coordSys());
    addLine(writerKeyword + "_COORDINATE_SYSTEM", destPrompt_->coordSys());

    const bool inCorvale = mode_ == TranslationPromptMode::Corvale;
    // The statement takes the source's coordinate system without its prefix: "CORVALE|UTM-33"
    // becomes "UTM-33", and "EPSG:4326" stays as it is.
    if (inCorvale && (destFormat == "CORVALE" || destFormat == "CVLX")) {
        const QString prefix = "CORVALE|";
        const QString coordSys = sourcePrompt_->coordSys();
        addLine(destFormat + "_COORDSYS_STATEMENT",
                coordSys.startsWith(prefix) ? coordSys.mid(prefix.size()) : coordSys);
    }

    // The other modes run a script, which includes the mapping file itself.
    if (translationMode_ == TranslationMode::Merge
        && (inCorvale || mode_ == TranslationPromptMode::Translate))
        lines << kIncludeMappingFilePlaceHolder;
}
