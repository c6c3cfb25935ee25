/*
 * Edits a single form parameter with a format prompt, the parameter's value being a comma list of
 * names and encoded parts. A change in the prompt runs through changeParameterValue(), which
 * builds the text anew and stores it. A change of the parameter runs through
 * updateFromLiteralParameterValue(), which loads the parts into the prompt while its signals are
 * disconnected, so that the two directions do not trigger each other. The verdict comes from the
 * prompt's validator, and synchValidator() copies it to the literal validator.
 */
#include "formatdialogs/readerwriter/QVUXParameterFormatPrompt.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/prompt/logic/SettingNames.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "util/ClearPasswords.h"
#include "util/QuotedLists.h"

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterFormatPrompt> registration{"READERPROMPT",
                                                                        "WRITERPROMPT"};

// valueParts() looks the parts up by these names, so after a renaming the parts in values already
// stored would no longer be found.
constexpr char kMetafile[] = "METAFILE";
constexpr char kDataset[] = "DATASET";
constexpr char kCoordSys[] = "COORDSYS";
constexpr char kRuntimeMacros[] = "RUNTIME_MACROS";
constexpr char kIdList[] = "IDLIST";

/// Keeps the verdict that it was given, whatever the text.
class GivenVerdict final : public model::SingleStringValidator
{
public:
    // synchValidator() sets the verdict from the prompt, and a check here could replace it.
    void validate() override {}
};

const def::MultiSettings &multiSettings(const model::Parameter &parameter)
{
    // std::get throws if the definition holds settings of another kind, so this widget fits only
    // parameters with MultiSettings.
    return std::get<def::MultiSettings>(parameter.definition().settings);
}

/// Whether \a encodedMacros, which \a prompt has just loaded, gave it a password in the clear.
bool hasClearPassword(QVUXFormatPrompt &prompt, const QString &encodedMacros)
{
    const model::Form *settings = encodedMacros.isEmpty() ? nullptr : prompt.settingsBoxQuery();
    if (!settings)
        return false;

    // An authenticator rewrites the value that it is given only to encrypt its password.
    const QString name = SettingName::kNetworkAuthentication;
    const QString given =
        QVUXGetDirectiveValue(QVUXSplitQuotedList(QVUXQaptDecode(encodedMacros)), name);
    const model::Parameter *authenticator = settings->parameterByName(name);
    return holdsClearPassword(*settings)
           || (authenticator && !given.isEmpty() && authenticator->value() != given);
}

} // namespace

QVUXParameterFormatPrompt::QVUXParameterFormatPrompt(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , isWriter_(multiSettings(parameter).kind == def::MultiSettings::Kind::WriterPrompt)
    , options_(multiSettings(parameter).formatPrompt)
{
    setDisplayMode(DisplayMode::LabelInside);
    // The prompt is created in getCustomValueEntryWidget(), which has to run during this call
    // because the next two use prompt_.
    setupUi();
    connectSignals();
    synchValidator();
}

QVUXParameterFormatPrompt::~QVUXParameterFormatPrompt()
{
    // The prompt goes with the base, and its validators report as they go.
    disconnectSignals();
}

QWidget *QVUXParameterFormatPrompt::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    hostsLineEdit = false;
    createPrompt();
    applyOptions();
    return prompt_;
}

model::SingleStringValidator *QVUXParameterFormatPrompt::createLiteralValidator()
{
    return new GivenVerdict;
}

void QVUXParameterFormatPrompt::createPrompt()
{
    def::SupportedValueTypes valueTypes;
    valueTypes.setFlag(def::SupportedValueType::UserParameter, options_.connectToForm);
    valueTypes.setFlag(def::SupportedValueType::Attribute, options_.allowAttributes);
    // The prompt gets a context only if user parameters or attributes are allowed as values.
    def::IUIContext *context = valueTypes ? parameter()->query()->uiContext() : nullptr;

    QStringList directives;
    if (parameter()->showZipButton())
        directives << "SHOW_ZIP_BUTTON"
                   << "YES";

    prompt_ = new QVUXFormatPrompt(
        {}, directives, options_.noSpatialSettings ? QString("^") : QString(), !isWriter_,
        parameter()->captionNoColon(), this, nullptr, false,
        QVUXFormatPrompt::DatasetValidationType::Required, context, valueTypes);
    prompt_->setObjectName("fmtp" + parameter()->name());
    prompt_->setParameterMode(true);
    prompt_->setFormatGalleryTitle(tr("Select Format"));
}

void QVUXParameterFormatPrompt::applyOptions()
{
    prompt_->setUseSessionDefaults(options_.useSessionDefaults);
    if (options_.connectionSettingsOnly)
        prompt_->setShowConnectionSettingsOnly(true);
    if (options_.noCoordinateSystem)
        prompt_->enableCoordSysPicker(false);
    if (options_.noGroupBox)
        prompt_->setGroupBoxVisible(false);
    if (options_.connectToForm)
        prompt_->connectQuery(parameter()->query());
    if (options_.forcedFormats)
        prompt_->forceFormats(*options_.forcedFormats);
    if (options_.hiddenSettings)
        prompt_->setSettingsBoxParametersToHide(*options_.hiddenSettings);
}

// Qt::UniqueConnection makes a repeated call harmless. It works with member functions but not with
// lambdas, so the slots have to stay members.
void QVUXParameterFormatPrompt::connectSignals()
{
    const auto store = [this](auto signal) {
        connect(prompt_, signal, this, &QVUXParameterFormatPrompt::changeParameterValue,
                Qt::UniqueConnection);
    };
    store(&QVUXFormatPrompt::datasetChanged);
    store(&QVUXFormatPrompt::formatTypeChanged);
    store(&QVUXFormatPrompt::settingBoxAccepted);
    store(&QVUXFormatPrompt::coordSysChanged);
    connect(prompt_->validator(), &model::Validator::verdictChanged, this,
            &QVUXParameterFormatPrompt::synchValidator, Qt::UniqueConnection);
}

// Cuts every connection from the prompt and its validator to this object. One made outside
// connectSignals() would not come back after a load.
void QVUXParameterFormatPrompt::disconnectSignals()
{
    prompt_->disconnect(this);
    prompt_->validator()->disconnect(this);
}

QString QVUXParameterFormatPrompt::format() const
{
    return prompt_->format();
}

QString QVUXParameterFormatPrompt::dataset() const
{
    return prompt_->dataset();
}

QStringList QVUXParameterFormatPrompt::directives() const
{
    return prompt_->directives();
}

bool QVUXParameterFormatPrompt::isSettingBoxValid() const
{
    // Without a settings box the answer is false, and the box is not asked.
    return prompt_->hasSettingsBoxQuery() && prompt_->isSettingsBoxValid();
}

void QVUXParameterFormatPrompt::synchValidator()
{
    QString message;
    // An optional parameter with no value is valid whatever the prompt says. The prompt is not
    // asked then, so the message stays empty.
    const bool valid =
        (parameter()->optional() && emptyValue()) || prompt_->validator()->isValid(message);
    getLiteralValidator()->setVerdict(valid, message);
}

void QVUXParameterFormatPrompt::changeParameterValue()
{
    updateFromUserInputLiteralValue({});
}

// The argument is ignored, as the text comes from the prompt.
void QVUXParameterFormatPrompt::updateFromUserInputLiteralValue(const QString &)
{
    const QString value = valueInFormatPrompt();
    if (value == parameter()->value())
        return;
    // Has to precede synchValidator(), where emptyValue() reads the parameter's value and not the
    // prompt.
    parameter()->setValue(value);
    synchValidator();
    emit valueChanged(value);
}

bool QVUXParameterFormatPrompt::isDatasetEncoded() const
{
    const model::Parameter *dataset = prompt_->datasetParameter();
    return dataset && dataset->encodedOrPartsEncoded();
}

// Commas separate the parts, so free text is encoded to keep its own commas from splitting it. A
// dataset that is encoded already goes in unchanged, or it would be encoded twice. With
// noCoordinateSystem the COORDSYS pair is left out altogether.
QString QVUXParameterFormatPrompt::valueInFormatPrompt() const
{
    const auto encoded = [form = parameter()->query()](const QString &text) {
        return model::Parameter::encodeParameterValue(text, form);
    };
    const QString datasets = options_.multipleDatasets ? prompt_->datasets() : prompt_->dataset();

    QStringList parts{kMetafile, prompt_->format(), kDataset,
                      isDatasetEncoded() ? datasets : encoded(datasets)};
    if (!options_.noCoordinateSystem)
        parts << kCoordSys << encoded(prompt_->coordSys());
    parts << kRuntimeMacros << encoded(prompt_->runtimeMacros());
    parts << kIdList << encoded(prompt_->idList());
    return parts.join(u',');
}

// "METAFILE,CSV,DATASET" splits into three items and gets a fourth, so DATASET maps to an empty
// string.
QHash<QString, QString> QVUXParameterFormatPrompt::valueParts() const
{
    // The extra item is the value of a last name that has none.
    return QVUXNameValuePairStringListToDict(parameter()->value().split(u',') << QString());
}

// The format and the dataset decide: a value with only a coordinate system or macros still counts
// as empty, and so does one that is not a literal.
bool QVUXParameterFormatPrompt::emptyValue() const
{
    const QHash<QString, QString> parts = valueParts();
    return parameter()->displayValueType() != ValueType::Literal
           || (parts[kMetafile].isEmpty() && parts[kDataset].isEmpty());
}

void QVUXParameterFormatPrompt::updateFromLiteralParameterValue()
{
    // Stops the echo of a value that this widget has just stored, and spares the prompt a reload.
    if (parameter()->value() == valueInFormatPrompt())
        return;

    // Each setter below could otherwise store a half-loaded prompt in the parameter.
    disconnectSignals();
    // loadPrompt() skips parts that are absent, so without this an empty value would leave the old
    // format and dataset standing.
    if (emptyValue())
        clearPrompt();
    loadPrompt(valueParts());
    // Replaces the loaded text with what the prompt now holds. The valueChanged() below then
    // reports the replaced value.
    if (hasClearPassword(*prompt_, valueParts()[kRuntimeMacros]))
        parameter()->setValue(valueInFormatPrompt());
    connectSignals();
    synchValidator();
    emit valueChanged(parameter()->value());
}

void QVUXParameterFormatPrompt::clearPrompt()
{
    prompt_->setFormat({});
    prompt_->setDatasets({});
    prompt_->setCoordSys({});
    prompt_->setIdList({});
}

void QVUXParameterFormatPrompt::loadPrompt(const QHash<QString, QString> &parts)
{
    if (parts.contains(kMetafile))
        prompt_->setFormat(parts[kMetafile]);
    if (parts.contains(kDataset)) {
        loadDataset(parts[kDataset]);
        prompt_->guessFormat();
    }
    if (parts.contains(kCoordSys))
        prompt_->setCoordSys(QVUXQaptDecode(parts[kCoordSys]));
    if (parts.contains(kRuntimeMacros)) {
        prompt_->setDirectives(QVUXSplitQuotedList(QVUXQaptDecode(parts[kRuntimeMacros])));
        // Only the settings say that a connection is embedded, and so where its dataset belongs.
        if (parts.contains(kDataset) && prompt_->isConnectionExposed())
            loadDataset(parts[kDataset]);
    }
    // Comes last because loadIdList() compares with the table list in the settings, which the
    // directives above may change.
    if (parts.contains(kIdList))
        loadIdList(QVUXSplitQuotedList(QVUXQaptDecode(parts[kIdList])));
}

void QVUXParameterFormatPrompt::loadDataset(const QString &encoded)
{
    const QString datasets = isDatasetEncoded() ? encoded : QVUXQaptDecode(encoded);
    // A single path without quotes is joined into a list of one, so that a comma or blank in it
    // does not divide it.
    const bool isList =
        options_.multipleDatasets || datasets.isEmpty() || datasets.startsWith(u'"');
    prompt_->setDatasets(isList ? datasets : QVUXPathJoiner({datasets}));
}

void QVUXParameterFormatPrompt::loadIdList(const QStringList &ids)
{
    // Ids that only repeat the settings' table list must go on following it.
    prompt_->setIdList({});
    // If the settings list A,B, then the ids A,B leave the prompt's own list empty, while A alone
    // or B,A is set explicitly, since order counts in the comparison.
    if (QVUXSplitQuotedList(prompt_->idList()) != ids)
        prompt_->setIdList(ids);
}
