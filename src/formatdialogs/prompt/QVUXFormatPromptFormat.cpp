// The choice of a format, and the refresh that follows it.

#include "formatdialogs/prompt/QVUXFormatPrompt.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "formatdialogs/prompt/logic/ConnectionEmbedding.h"
#include "formatdialogs/prompt/logic/DatasetPages.h"
#include "formatdialogs/prompt/logic/FormatDefaults.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "paramwidgets/paths/QVUXParameterMultiPath.h"
#include "platform/core/Lists.h"
#include "platform/formats/FormatConnections.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/FormatUtil.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "util/FormatGuessing.h"

#include <QFileInfo>
#include <QPushButton>

using namespace ui::param;

namespace {

// Handles the choice of a format and all that has to be worked out again when it changes. A format
// set by code or guessed from the dataset goes through formatPicker_, whose formatChanged signal
// runs updateWidgets. That refresh builds the settings form, brings the dataset pages in line,
// loads the defaults and then checks the result, so later steps read what earlier ones left
// behind. Meanwhile lastFormat_ holds the format of the previous refresh until the steps that
// compare old and new are done. The remaining methods narrow what the picker offers.
constexpr char kGuessFromExtension[] = "GUESS_FROM_EXTENSION";
// Flags are recognised in the first three characters only, which leaves room for one of each kind.
constexpr int kForceFlagPositions = 3;

} // namespace

QString QVUXFormatPrompt::format() const
{
    return formatPicker_->parameter()->value();
}

void QVUXFormatPrompt::setFormat(const QString &shortName)
{
    const bool isEmbedded = isOnConnectionPage() && isConnectionExposed();
    // Read before the format changes, because the refresh may replace the dataset. With an exposed
    // connection on the connection page nothing is kept, so the new format starts with its own.
    const QString kept = isEmbedded ? QString() : datasetStack_->currentValue();
    // Has to precede the change of format: applyFormatDefaults asks for the session's values
    // during the refresh and would otherwise miss the pending ones.
    if (!shortName.isEmpty() && !pendingSettings_.isEmpty() && useSessionDefaults_)
        FormatDefaults(shortName, isSource_).rememberForSession(pendingSettings_);

    formatPicker_->setFormat(shortName, QVUXParameterFormatPick::IfNotOffered::Force);
    if (!kept.isEmpty())
        setDatasets(kept);
}

void QVUXFormatPrompt::guessFormat()
{
    guessFormat(datasets());
}

void QVUXFormatPrompt::guessFormat(const QString &datasets)
{
    // A format already chosen is not overruled by a guess.
    if (!format().isEmpty())
        return;
    // Only the first of several datasets decides, and an empty text yields an empty path.
    const QString path = QVUXPathSplitter(datasets).value(0);
    const bool isWebFile = path.startsWith(DatasetPage::kVuxWebScheme);
    // For a web file the name alone is used, without folders or query: a/roads.csv?v=2 is guessed
    // from roads.csv.
    const QString guess = isWebFile
                              ? guessFormatFromDataset(path.section(u'/', -1).section(u'?', 0, 0))
                              : guessFormatOfDataset(path);
    if (!guess.isEmpty())
        setFormat(guess);
}

void QVUXFormatPrompt::setForceFormat(const QString &forceFormat)
{
    bool exclude = false;
    QString names;
    // Flags and names may share these positions. In "$@CSV|XLS" the loop reads the two flags and
    // puts C into names; the rest, SV|XLS, is appended below, which gives CSV|XLS as the formats
    // to exclude.
    for (const QChar character : forceFormat.left(kForceFlagPositions)) {
        if (character == u'$')
            exclude = true;
        else if (character == u'@')
            showSettingsBoxOnly_ = true;
        else if (character == u'^')
            showSpatialSettings_ = false;
        else
            names += character;
    }
    names += forceFormat.mid(kForceFlagPositions);

    // Without names, the entry for guessing is excluded unless the text has a $, in which case the
    // picker's lists are left as they are.
    if (names.isEmpty()) {
        if (!exclude)
            excludeFormats({kGuessFromExtension});
    } else if (exclude) {
        // Excluding formats by name takes the guessing entry out as well.
        excludeFormats(names.split(u'|') << kGuessFromExtension);
    } else {
        forceFormats(names.split(u'|'));
    }
}

void QVUXFormatPrompt::forceFormats(const QStringList &formats)
{
    formatPicker_->forceFormats(formats);
}

void QVUXFormatPrompt::excludeFormats(const QStringList &formats)
{
    formatPicker_->excludeFormats(formats);
}

void QVUXFormatPrompt::setFilterByFormatType(const QString &type)
{
    formatPicker_->setFilterByFormatType(type);
}

void QVUXFormatPrompt::setAllowNewFormatCreation(bool allow)
{
    formatPicker_->setAllowNewFormatCreation(allow);
}

void QVUXFormatPrompt::setFormatGalleryTitle(const QString &title)
{
    formatPicker_->setFormatGalleryTitle(title);
}

QList<QPair<QString, QString>> QVUXFormatPrompt::helpContexts() const
{
    using Help = model::FormatUtil::HelpContentType;
    if (format().isEmpty())
        return {};
    // Each pair holds the help topic first and its translated title second.
    const auto topic = [this](Help type) {
        return model::FormatUtil::instance()->helpContext(format(), type);
    };
    if (isSource_)
        return {{topic(Help::ReaderOverview), tr("Reader Overview")},
                {topic(Help::ReaderParameters), tr("Reader Parameters")}};
    return {{topic(Help::WriterOverview), tr("Writer Overview")},
            {topic(Help::WriterParameters), tr("Writer Parameters")}};
}

void QVUXFormatPrompt::connectFormatPicker()
{
    connect(formatPicker_, &QVUXParameterFormatPick::formatChanged, this,
            &QVUXFormatPrompt::updateWidgets);

    // A text that names no format is no change of format: the fields stay until it is erased.
    connect(formatPicker_, &QVUXParameter::valueChanged, this, [this](const QString &format) {
        if (format.isEmpty())
            settingsButton_->setEnabled(false);
    });
    connect(formatPicker_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // Covers text that is erased when the value was already empty, so that no change of format
        // need be reported. The refresh then empties lastFormat_, which keeps this from running
        // again on the next edit.
        if (text.isEmpty() && format().isEmpty() && !lastFormat_.isEmpty())
            updateWidgets();
    });
}

void QVUXFormatPrompt::updateWidgets()
{
    const QString format = this->format();
    if (keywords_.corvaleQtPrompt)
        setCorvaleQTFormatFilters(format);
    if (isSource_)
        formatPicker_->lineEdit()->setDefaultText(tr("<Guess from Dataset>"));
    // Compares the new format with lastFormat_, so it has to run before that is overwritten below.
    // The same holds for clearing the old format's hint.
    updateCoordSysForFormat();
    if (!QVUXFormatDatasetHint(lastFormat_, isSource_).isEmpty())
        setDatasetHint({});
    lastFormat_ = format;
    // Set before the form is filled, because applyFormatDefaults looks the connection up in the
    // defaults under this name.
    connectionName_ = model::getNamedConnectionParameterName(format, isSource_);
    namedConnectionFileBased_ = hasFileBasedConnection(format);

    // Creates the form that applyFormatDefaults fills and that the later steps read, so it comes
    // ahead of them.
    setupSettingsBox();
    updateFormatType();
    updateDatasetStack();
    applyFormatDefaults();
    // Without a dataset type the field is of use only on the connection page.
    datasetStack_->setEnabled(formatType_ != DatasetPage::kNone || isOnConnectionPage());
    updateDatasetFromSettingBox();
    updateSettingsNetworkAuthentication();
    // Validates the form, so it follows the steps that change its values or add the authentication
    // setting.
    updateSettingsButton();
    updatePathMenus();
    if (const QString hint = QVUXFormatDatasetHint(format, isSource_); !hint.isEmpty())
        setDatasetHint(hint);

    // Sent once form, dataset and button agree, so that listeners can query the prompt.
    emit formatTypeChanged();
    autoTabOrder(this);
    focusNextField();
    if (isSource_)
        emit formatIsFileDir(QVUXFormatDatasetType(format) == "FILEDIR");
}

void QVUXFormatPrompt::updateCoordSysForFormat()
{
    if (isSource_) {
        // A format that knows its coordinate system shows that it is read from the source; for
        // others the default text says that it is unknown.
        const bool isAware =
            model::getFormatProperty(format(), "COORD_SYSTEM_AWARE").toUpper() == "YES";
        coordSysPicker_->lineEdit()->setDefaultText(isAware ? tr("Read from source")
                                                            : tr("Unknown"));
        if (isCorvaleHost() && !keywords_.corvaleQtPrompt) {
            coordSysPicker_->mainMenuButton()->setEnabled(!isAware);
            if (isAware)
                coordSysPicker_->setToLiteral();
        }
    }
    // Only a switch between two formats clears the coordinate system. Going from none to CSV keeps
    // one that was set beforehand, and going from CSV to XLS drops it.
    if (!format().isEmpty() && !lastFormat_.isEmpty() && format() != lastFormat_)
        setCoordSys({});
}

void QVUXFormatPrompt::applyFormatDefaults()
{
    if (!settingsForm_)
        return;
    const Values defaults = FormatDefaults(format(), isSource_).startingValues(useSessionDefaults_);
    if (connectionSetting()) {
        // A file-based connection is embedded whenever the defaults hold no value for it, even if
        // there are no defaults at all. For the others, empty defaults decide nothing: there must
        // be some, and the connection must be missing from them.
        const bool embed = namedConnectionFileBased_
                               ? defaults.value(connectionName_).isEmpty()
                               : !defaults.isEmpty() && !defaults.contains(connectionName_);
        if (embed)
            selectEmbeddedConnection();
    }
    settingsForm_->setValues(defaults);
    // Comes second so that the search envelope from the directives overrides defaults of the same
    // name.
    settingsForm_->setValues(keywords_.searchEnvelope);

    // A dataset that the user has entered holds over the one last used.
    if (!isOnConnectionPage() && !datasets().isEmpty())
        updateDatasetInQuery();
    invalidateSettingsBox();
}

void QVUXFormatPrompt::focusNextField()
{
    // With no text in the format field the user is not done there, so the focus stays.
    if (formatPicker_->lineEdit()->text().isEmpty())
        return;
    const auto candidates = std::initializer_list<QWidget *>{
        datasetStack_->currentParameter(), settingsButton_, coordSysPicker_->lineEdit()};
    for (QWidget *candidate : candidates) {
        // A wizard shows the fields on pages of their own.
        if (candidate->isEnabled() && candidate->isVisibleTo(window())) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // When no field can take the focus, a visible source prompt that shares its parent with a
    // destination prompt puts it into the format field.
    if (isSource_ && isVisible() && parentWidget()
        && parentWidget()->findChild<QVUXFormatPrompt *>("destprompt"))
        formatPicker_->lineEdit()->setFocus(Qt::TabFocusReason);
}

void QVUXFormatPrompt::updatePathMenus()
{
    for (const QString &name : QStringList{DatasetPage::kFile, DatasetPage::kGeodatabase})
        pathPage(name)->setSelectDatabaseConnectionVisible(namedConnectionFileBased_);
    // The lenient test lets the browser in for a source format unless its metafile rules network
    // authentication out.
    pathPage(DatasetPage::kFile)
        ->setIncludeWebBrowser(isSource_ && formatSupportsNetworkAuthenticationSettings(true));
}

/// Inside Corvale, one side of a translation is always one of its own formats.
void QVUXFormatPrompt::setCorvaleQTFormatFilters(const QString &format)
{
    QList<QVUXFormatPrompt *> others;
    if (parentWidget())
        others = parentWidget()->findChildren<QVUXFormatPrompt *>();
    // The search below the parent finds this prompt too, and it must not restrict itself.
    others.removeOne(this);
    if (others.isEmpty())
        return;

    const QStringList own{"CVLX", "CORVALE", "CORVALE_EXTENDED"};
    const QStringList never{"VXT", "NULL", kGuessFromExtension};
    // With CVLX here, the other prompt loses the three own formats and the never list. With CSV
    // here, it may offer nothing but those three. With no format, only the never list is excluded.
    if (format.isEmpty())
        others.first()->excludeFormats(never);
    else if (own.contains(format))
        others.first()->excludeFormats(own + never);
    else
        others.first()->forceFormats(own);
}
