#include "formatdialogs/prompt/QVUXFormatPrompt.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "formatdialogs/prompt/logic/DatasetPages.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "paramwidgets/coordsys/QVUXParameterCorvaleCoordSys.h"
#include "paramwidgets/paths/QVUXParameterMultiFile.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "util/QVUXNaiveValidator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

using namespace ui::param;
using CoordSysHost = PromptKeywords::CoordSysHost;

namespace {

constexpr int kSettingsButtonGap = 30;
constexpr QMargins kFramedMargins(9, 0, 9, 6);

QLabel *createLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QVUXLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setProperty(QVUXLabel::kExcludeAlignmentPropName, true);
    label->setBuddy(buddy);
    nameBuddyAfterLabel(*label);
    return label;
}

QString coordSysType(CoordSysHost host)
{
    if (host == CoordSysHost::Vorn)
        return "VORN_COORDSYS";
    return host == CoordSysHost::Corvale ? QString("CORVALE_COORDSYS") : QString("COORDSYS");
}

} // namespace

QVUXFormatPrompt::QVUXFormatPrompt(const QString &format, const QStringList &directives,
                                   const QString &forceFormat, bool isSource, const QString &title,
                                   QWidget *parent, QAbstractButton *okButton,
                                   bool optionalDestinationDataset,
                                   DatasetValidationType datasetValidationType,
                                   def::IUIContext *context,
                                   def::SupportedValueTypes supportedValueTypes)
    : QWidget(parent)
    , isSource_(isSource)
    , optionalDestinationDataset_(optionalDestinationDataset && !isSource)
    , title_(title)
    , valueTypes_(def::toValueTypes(
          supportedValueTypes
          & (def::SupportedValueType::Attribute | def::SupportedValueType::UserParameter)))
    , promptForm_(std::make_unique<Form>(context))
    , datasetForm_(std::make_unique<Form>(context))
{
    const QVUXSetCursor waitCursor;
    setObjectName(isSource_ ? QString("srcprompt") : QString("destprompt"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    parseOutDirectives(format, directives);
    createDatasetForm(datasetValidationType);
    setupUI();
    connectDatasetPages();
    createValidators();
    if (okButton)
        QVUXEnableWhenValid(okButton, validator_);

    QVUXFormatPrompt::setForceFormat(forceFormat);
    // Forcing a single format has chosen it for good.
    setFormat(format.isEmpty() ? this->format() : format);
    if (isSource_ || !parent || !parent->inherits("QVUXGeneratePrompt"))
        formatPicker_->lineEdit()->setFocus(Qt::ActiveWindowFocusReason);
    updateWidgets();

    connectFormatPicker();
    connect(settingsButton_, &QPushButton::clicked, this, [this] { showSettingsBox(); });
    if (valueTypes_.testFlag(def::ValueType::UserParameter))
        promptForm_->connectQueries(*datasetForm_);
}

QVUXFormatPrompt::~QVUXFormatPrompt()
{
    // The widgets have to go before the forms that they show, and report nothing while they do.
    for (const QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    validator_->disconnect();
    delete groupBox_;
}

void QVUXFormatPrompt::createDatasetForm(DatasetValidationType validationType)
{
    def::guitype::Flags flags;
    flags.setFlag(def::guitype::Flag::Optional, validationType != DatasetValidationType::Required);
    flags.setFlag(def::guitype::Flag::ZipButton, !isSource_ && keywords_.showZipButton);
    DatasetPage::addAll(*datasetForm_, isSource_, flags, valueTypes_);
}

void QVUXFormatPrompt::setupUI()
{
    groupBox_ = new QGroupBox(groupBoxTitle(), this);

    Parameter *format = promptForm_->addParameter(
        isSource_ ? QString("READERPICK") : QString("WRITERPICK"), "PICKER", {},
        keywords_.automatedTranslation ? QString("AUTOMATED_TRANSLATION") : QString());
    formatPicker_ = new QVUXParameterFormatPick(*format, groupBox_);
    datasetStack_ = new QVUXStackedParameter(datasetForm_.get(), groupBox_);
    datasetLabel_ = createLabel(tr("Dataset") + u':', datasetStack_->currentParameter());

    groupBoxLayout_ = new QGridLayout(groupBox_);
    groupBoxLayout_->addWidget(createLabel(tr("Format") + u':', formatPicker_), 0, 0);
    groupBoxLayout_->addWidget(formatPicker_, 0, 1);
    groupBoxLayout_->addWidget(datasetLabel_, 1, 0);
    groupBoxLayout_->addWidget(datasetStack_, 1, 1);
    groupBoxLayout_->addLayout(createSettingsRow(), 2, 0, 1, 2);
    groupBoxLayout_->setColumnStretch(1, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(groupBox_);
}

QLayout *QVUXFormatPrompt::createSettingsRow()
{
    settingsButton_ = new QVUXPushButton("Fmt_Parameters", tr("Parameters..."), groupBox_);
    settingsButton_->setEnabled(false);

    Parameter *coordSys = promptForm_->addParameter(
        coordSysType(keywords_.coordSysHost), "CSPICKER", {}, {}, def::guitype::Flag::Optional);
    coordSysPicker_ = QVUXParameterFactory::createParameter(coordSys, groupBox_);
    if (auto *corvale = qobject_cast<QVUXParameterCorvaleCoordSys *>(coordSysPicker_))
        corvale->setHostApplication(keywords_.corvaleCoordSysFlag, keywords_.corvaleRunningInstance,
                                    keywords_.corvaleCoordSysDialog, keywords_.corvaleQtPrompt);
    coordSysLabel_ = createLabel(tr("Coord. System:"), coordSysPicker_);
    if (!isSource_)
        coordSysPicker_->lineEdit()->setDefaultText(tr("Same as source"));
    connect(coordSysPicker_, &QVUXParameter::valueChanged, this,
            &QVUXFormatPrompt::coordSysChanged);

    auto *row = new QHBoxLayout;
    row->addWidget(settingsButton_);
    row->addSpacing(kSettingsButtonGap);
    row->addWidget(coordSysLabel_);
    row->addWidget(coordSysPicker_, 1);
    return row;
}

void QVUXFormatPrompt::connectDatasetPages()
{
    using namespace DatasetPage;
    datasetStack_->parameter(kUrl)->lineEdit()->setTooltipHint(tr("Enter a URL"));
    datasetStack_->parameter(kVornLayer)->setFormatPrompt(this);

    for (const QString &name : QStringList{kFileOrUrl, kFile, kGeodatabase})
        pathPage(name)->mainMenuButton()->show();
    for (const QString &name : QStringList{kDir, kGeodatabase})
        pathPage(name)->setSwizzlerEnabled(false);
    for (const QString &name : QStringList{kFile, kDir})
        connect(formatPicker_, &QVUXParameterFormatPick::formatPickerTextChanged, pathPage(name),
                &QVUXParameterMultiPath::setSwizzlerEnabled);
    for (const QString &name : QStringList{kFile, kDir, kFileOrUrl})
        connect(pathPage(name), &QVUXParameter::valueChanged, this,
                &QVUXFormatPrompt::checkForRecurseSubDir);
    for (const QString &name : QStringList{kFile, kGeodatabase})
        connect(pathPage(name), &QVUXParameterMultiPath::namedConnectionPicked, this,
                &QVUXFormatPrompt::onFilebasedNamedConnetionPicked);

    connect(datasetStack_, &QStackedWidget::currentChanged, this,
            &QVUXFormatPrompt::updateDatasetLabel);
    connect(datasetStack_, &QVUXStackedParameter::valueChanged, this,
            &QVUXFormatPrompt::datasetChanged);
    connect(this, &QVUXFormatPrompt::datasetChanged, this, &QVUXFormatPrompt::updateDatasetInQuery);

    if (isSource_) {
        const auto *file = qobject_cast<QVUXParameterMultiFile *>(pathPage(kFile));
        connect(file, &QVUXParameterMultiFile::valuePicked, this,
                qOverload<const QString &>(&QVUXFormatPrompt::guessFormat));
        connect(file->lineEdit(), &QLineEdit::editingFinished, this,
                qOverload<>(&QVUXFormatPrompt::guessFormat));
    }
}

void QVUXFormatPrompt::createValidators()
{
    settingsValidator_ = new QVUXNaiveValidator(this);
    settingsValidator_->setMessage(
        isSource_ ? tr("Please verify that the reader parameters are correct.")
                  : tr("Please verify that the writer parameters are correct."));
    connect(settingsValidator_, &model::Validator::validChanged, this,
            &QVUXFormatPrompt::updateSettingsButton);
    connect(this, &QVUXFormatPrompt::settingsBoxInvalidated, this,
            &QVUXFormatPrompt::instantiateAndValidateSettingsBox, Qt::QueuedConnection);

    validator_ = new model::ValidateFields(this);
    validator_->add(formatPicker_->getValidator());
    validator_->add(settingsValidator_);
    if (!optionalDestinationDataset_)
        validator_->add(datasetStack_->validator());
}

void QVUXFormatPrompt::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    autoTabOrder(this);
}

QString QVUXFormatPrompt::groupBoxTitle() const
{
    if (!title_.isEmpty())
        return title_;
    return isSource_ ? tr("Reader") : tr("Writer");
}

void QVUXFormatPrompt::setGroupBoxVisible(bool visible)
{
    groupBox_->setStyleSheet(visible ? QString() : QString("QGroupBox{ border:0; }"));
    groupBox_->setTitle(visible ? groupBoxTitle() : QString());
    groupBoxLayout_->setContentsMargins(visible ? kFramedMargins : QMargins());
}

void QVUXFormatPrompt::connectQuery(Form *form)
{
    if (form)
        promptForm_->connectQueries(*form);
}

bool QVUXFormatPrompt::isCorvaleHost() const
{
    return keywords_.coordSysHost == CoordSysHost::Corvale;
}

QString QVUXFormatPrompt::coordSys() const
{
    return coordSysPicker_->parameter()->value();
}

void QVUXFormatPrompt::setCoordSys(const QString &coordSys)
{
    if (isCorvaleHost() && coordSys.isEmpty())
        return;
    coordSysPicker_->parameter()->setDisplayValue(coordSys);
    coordSysPicker_->updateFromParameter();
}

void QVUXFormatPrompt::enableCoordSysPicker(bool enable)
{
    coordSysLabel_->setEnabled(enable);
    coordSysPicker_->setEnabled(enable);
}

bool QVUXFormatPrompt::isCoordSysPickerEnabled() const
{
    return coordSysPicker_->isEnabledTo(this);
}

void QVUXFormatPrompt::setCoordSysPickerVisible(bool visible)
{
    coordSysLabel_->setVisible(visible);
    coordSysPicker_->setVisible(visible);
}
