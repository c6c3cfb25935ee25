#include "settings/translation/LMHSettingsRuntime.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/QVUXStatisticsTracker.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/FileChoosers.h"
#include "settings/translation/PartnerPythonInstallation.h"
#include "settings/translation/QVUXOptionsFontWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr char kPythonGroup[] = "Python";
constexpr char kPreferredPythonKey[] = "PythonPreferredVersion 64";
constexpr char kUseCustomPythonKey[] = "Use Custom Python 64";
constexpr char kPythonInterpreterKey[] = "Python Interpreter 64";
constexpr char kPythonHomeKey[] = "Custom Python Home 64";
constexpr char kDefaultPython[] = "37";
constexpr double kDefaultCacheSize = 8;
/// Where the engine and the settings manager read this page's settings.
constexpr auto kProductStore = WidgetProperty::Store::Second;

/// A row of a grid: a label and the field it names.
struct LabelledField
{
    QString label;
    QWidget *field;
};

struct Interpreter
{
    const char *text;
    const char *stored;
};

const Interpreter kInterpreters[] = {
    {QT_TRANSLATE_NOOP("LMHSettingsRuntime", "VUX Python 3.8+"), "38"},
    {QT_TRANSLATE_NOOP("LMHSettingsRuntime", "VUX Python 2.7 or 3"), "2or3"},
    {QT_TRANSLATE_NOOP("LMHSettingsRuntime", "VUX Python 3.7+"), "37"},
    {QT_TRANSLATE_NOOP("LMHSettingsRuntime", "VUX Python 3.6+"), "36"},
    {QT_TRANSLATE_NOOP("LMHSettingsRuntime", "VUX Python 2.7 (deprecated)"), "27"},
};
/// Where the partner platform's interpreters stand among the others.
constexpr int kPartnerPosition = 4;

/// Offered where the partner platform installed them; the stored value is the tag.
const Interpreter kPartnerInterpreters[] = {
    {QT_TRANSLATE_NOOP("LMHSettingsRuntime", "Vorn Tramik Python 3.7"), "TramikPro27"},
    {QT_TRANSLATE_NOOP("LMHSettingsRuntime", "Vorn Tramik Python 3.6+"), "TramikPro21"},
    {QT_TRANSLATE_NOOP("LMHSettingsRuntime", "Vorn Tramik Python 2.7"), "TramikDesktop"},
};

QList<Interpreter> installedInterpreters()
{
    QList<Interpreter> list(std::begin(kInterpreters), std::end(kInterpreters));
    int position = kPartnerPosition;
    for (const Interpreter &partner : kPartnerInterpreters) {
        const PartnerPythonInstallation installation(partner.stored, true);
        if (installation.found && installation.version.key == QLatin1String(partner.stored))
            list.insert(position++, partner);
    }
    return list;
}

QLabel *rowLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A long caption wraps on a narrow screen rather than widening the page.
    label->setWordWrap(true);
    return label;
}

} // namespace

LMHSettingsRuntime::LMHSettingsRuntime(QWidget *parent)
    : LoomhallSettingsPage(parent)
{
    title_ = tr("Translation");
    helpTopic_ = "lmh_options_runtime";
    icon_ = QVUXResourceManager::getIcon(":/images/settings-runtime.png");
    setSubTitle(tr("Translation"));
    setObjectName("VUXTranslationOption");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createGeneralBox());
    layout->addWidget(createLogBox());
    layout->addWidget(createLogFilterBox());
    layout->addWidget(createPythonBox());
    layout->addWidget(createRBox());
    layout->addWidget(createCacheBox());
    layout->addStretch(1);
}

QCheckBox *LMHSettingsRuntime::bindCheckBox(const QString &key, bool defaultValue,
                                            const QString &group)
{
    QCheckBox *box =
        addCheckBox(key, defaultValue, VUXStatValType::Flag, CheckboxStrings::TrueFalse, group);
    widgetProperty(box)->store = kProductStore;
    return box;
}

QLineEdit *LMHSettingsRuntime::bindLineEdit(const QString &key, const QString &group)
{
    auto *edit = new QVUXLineEdit(this);
    bind(edit, key,
         {.property = "text",
          .defaultValue = QString(),
          .kind = VUXStatValType::Setting,
          .group = group,
          .store = kProductStore});
    return edit;
}

QWidget *LMHSettingsRuntime::createGeneralBox()
{
    auto *box = new QGroupBox(tr("General"), this);
    auto *grid = new QGridLayout(box);

    auto *priority = new QVUXComboBox("priority", this);
    priority->addItems({tr("Low"), tr("Normal"), tr("High")});
    bind(priority, "Translation Priority",
         {.property = "currentIndex",
          .defaultValue = "Normal",
          .map = {{0, "Low"}, {1, "Normal"}, {2, "High"}},
          .kind = VUXStatValType::Value,
          .store = kProductStore});

    auto *counts = new QVUXComboBox("logCount", this);
    counts->addItems({tr("Yes"), tr("No")});
    bind(counts, "Log Counts",
         {.property = "currentIndex",
          .defaultValue = "true",
          .map = {{0, "true"}, {1, "false"}},
          .kind = VUXStatValType::Flag,
          .store = kProductStore});

    auto *font = new QVUXOptionsFontWidget(QVUXOptionsFontWidget::defaultLogFont(),
                                           QVUXOptionsFontWidget::SizeAndStyle, this);
    font->setObjectName("logFont");
    bind(font, "Log Font",
         {.property = "currentFont",
          .defaultValue = font->currentFont(),
          .kind = VUXStatValType::Value,
          .store = kProductStore});

    const LabelledField rows[] = {
        {tr("Translation Priority:"), priority},
        {tr("Display Feature Counts:"), counts},
        {tr("Log Font:"), font},
    };
    int row = 0;
    for (const auto &[label, field] : rows) {
        grid->addWidget(rowLabel(label, field, this), row, 0);
        grid->addWidget(field, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget *LMHSettingsRuntime::createLogBox()
{
    auto *box = new QGroupBox(tr("Log Settings"), this);
    auto *column = new QVBoxLayout(box);
    QCheckBox *save = bindCheckBox("Save log file", true);
    save->setText(tr("&Save Log to File"));
    QCheckBox *append = bindCheckBox("Append log file", false);
    append->setText(tr("&Append to Log File"));
    QCheckBox *timestamps = bindCheckBox("Log Timestamp Information", false);
    timestamps->setText(tr("Log T&imestamp Information"));
    for (QCheckBox *item : {save, append, timestamps})
        column->addWidget(item);
    connect(save, &QCheckBox::toggled, append, &QWidget::setEnabled);
    append->setEnabled(save->isChecked());
    return box;
}

QWidget *LMHSettingsRuntime::createLogFilterBox()
{
    auto *box = new QVUXDisclosureGroupBox(tr("Log Message Filter"), this);
    box->setIsOpen(false);
    auto *column = new QVBoxLayout(box);
    QCheckBox *information = bindCheckBox("Log Information", true);
    information->setText(tr("Log &Information"));
    QCheckBox *statistics = bindCheckBox("Log Statistics", true);
    statistics->setText(tr("Log Statisti&cs"));
    QCheckBox *warnings = bindCheckBox("Log Warnings", true);
    warnings->setText(tr("Log &Warnings"));
    QCheckBox *errors = bindCheckBox("Log Errors", true);
    errors->setText(tr("Log &Errors"));
    QCheckBox *debug = bindCheckBox("Log Debug Information", false);
    debug->setText(tr("Log D&ebug"));
    for (QCheckBox *item : {errors, warnings, information, statistics, debug})
        column->addWidget(item);
    return box;
}

QWidget *LMHSettingsRuntime::createPythonBox()
{
    auto *box = new QGroupBox(tr("Python Interpreter"), this);
    auto *grid = new QGridLayout(box);
    auto *warning = new QLabel(tr("Warning: Some Python versions may not be supported on all "
                                  "installations of VUX Server.  Check with your VUX Server "
                                  "administrator for supported Python versions.<br>"),
                               this);
    warning->setWordWrap(true);
    int row = 0;
    grid->addWidget(warning, row++, 0, 1, 3);

    interpreter_ = new QVUXComboBox("pythonVersion", this);
    // A long custom interpreter path would otherwise widen the whole page.
    interpreter_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    interpreter_->setMinimumContentsLength(24);
    VUXValueMap versions;
    for (const Interpreter &entry : installedInterpreters()) {
        versions.append({builtInInterpreters_.size(), entry.stored});
        builtInInterpreters_.append(tr(entry.text));
    }
    refreshInterpreterList();
    connect(interpreter_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LMHSettingsRuntime::onChangePythonInterpreter);
    bind(interpreter_, kPreferredPythonKey,
         {.property = "currentIndex",
          .defaultValue = kDefaultPython,
          .map = versions,
          .kind = VUXStatValType::Value,
          .group = kPythonGroup,
          .store = kProductStore});
    useCustomPython_ = bindCheckBox(kUseCustomPythonKey, false, kPythonGroup);
    useCustomPython_->setVisible(false);
    customPythonPath_ = bindLineEdit(kPythonInterpreterKey, kPythonGroup);
    customPythonPath_->setVisible(false);
    grid->addWidget(rowLabel(tr("Preferred Python Interpreter:"), interpreter_, this), row, 0);
    grid->addWidget(interpreter_, row++, 1, 1, 2);

    pythonHome_ = bindLineEdit(kPythonHomeKey, kPythonGroup);
    pythonHome_->setObjectName("pythonHome");
    pythonHomeLabel_ = rowLabel(tr("Python Home (PYTHONHOME):"), pythonHome_, this);
    pythonHomeButton_ = new QVUXToolButton("BrowseForPyHome", this);
    pythonHomeButton_->setText("...");
    pythonHomeButton_->setToolTip(tr("Browse for python home folder"));
    pythonHomeButton_->setAccessibleName(tr("Browse for python home folder"));
    connect(pythonHomeButton_, &QToolButton::clicked, this,
            &LMHSettingsRuntime::showPythonHomeFolderPicker);
    grid->addWidget(pythonHomeLabel_, row, 0);
    grid->addWidget(pythonHome_, row, 1);
    grid->addWidget(pythonHomeButton_, row, 2);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget *LMHSettingsRuntime::createRBox()
{
    auto *box = new QGroupBox(tr("R Interpreter"), this);
    auto *row = new QHBoxLayout(box);
    rInterpreter_ = bindLineEdit("Rscript Interpreter", "Settings");
    rInterpreter_->setObjectName("RInterpreter");
    auto *browse = new QVUXToolButton("BrowseForRInterpreter", this);
    browse->setText("...");
    browse->setToolTip(tr("Browse for R interpreter"));
    browse->setAccessibleName(tr("Browse for R interpreter"));
    connect(browse, &QToolButton::clicked, this, &LMHSettingsRuntime::showRFileDialog);
    auto *label = new QLabel(tr("R Interpreter Executable:"), this);
    label->setBuddy(rInterpreter_);
    label->setWordWrap(true);
    row->addWidget(label);
    auto *field = new QHBoxLayout;
    field->addWidget(rInterpreter_);
    field->addWidget(browse);
    row->addLayout(field, 1);
    return box;
}

QWidget *LMHSettingsRuntime::createCacheBox()
{
    auto *box = new QGroupBox(tr("Web File Cache"), this);
    auto *row = new QHBoxLayout(box);
    auto *size = new QDoubleSpinBox(this);
    size->setObjectName("webFileCacheSize");
    ignoreWheelUnlessFocused(size);
    size->setValue(kDefaultCacheSize);
    size->setSuffix(tr(" GB"));
    auto *label = new QLabel(tr("Cache Limit:"), this);
    label->setBuddy(size);
    row->addWidget(label);
    row->addWidget(size, 1);
    bind(size, "Web File Cache Size",
         {.property = "value",
          .defaultValue = 8,
          .kind = VUXStatValType::Value,
          .store = kProductStore});
    return box;
}

bool LMHSettingsRuntime::isBuiltIn(const QString &text) const
{
    return builtInInterpreters_.contains(text, Qt::CaseSensitive);
}

void LMHSettingsRuntime::refreshInterpreterList()
{
    if (!interpreter_)
        return;
    const QSignalBlocker blocker(interpreter_);
    const QString current = interpreter_->currentText();
    interpreter_->clear();
    interpreter_->addItems(builtInInterpreters_);
    if (!customInterpreterPath_.isEmpty())
        interpreter_->addItem(customInterpreterPath_);
    interpreter_->insertSeparator(interpreter_->count());
    interpreter_->addItem(tr("Use Custom Interpreter..."));
    QFont bold = interpreter_->font();
    bold.setBold(true);
    interpreter_->setItemData(interpreter_->count() - 1, bold, Qt::FontRole);
    if (const int index = interpreter_->findText(current); index >= 0 && !current.isEmpty())
        interpreter_->setCurrentIndex(index);
}

void LMHSettingsRuntime::enablePythonHome(bool on)
{
    for (QWidget *widget :
         {static_cast<QWidget *>(pythonHomeLabel_), static_cast<QWidget *>(pythonHome_),
          static_cast<QWidget *>(pythonHomeButton_)})
        widget->setEnabled(on);
    if (!on)
        pythonHome_->clear();
}

void LMHSettingsRuntime::selectCustomInterpreter()
{
    const QSignalBlocker blocker(interpreter_);
    if (const int index = interpreter_->findText(customInterpreterPath_); index >= 0) {
        interpreter_->setCurrentIndex(index);
        previousIndex_ = index;
    }
}

QVariant LMHSettingsRuntime::getWidgetValue(QWidget *widget, const WidgetProperty &record) const
{
    if (interpreter_ && record.group == kPythonGroup) {
        const bool builtIn = isBuiltIn(interpreter_->currentText());
        if (record.key == kPreferredPythonKey)
            return builtIn ? LoomhallSettingsPage::getWidgetValue(widget, record) : QVariant(0);
        if (record.key == kUseCustomPythonKey)
            return !builtIn;
        if (record.key == kPythonInterpreterKey)
            return customInterpreterPath_;
    }
    return LoomhallSettingsPage::getWidgetValue(widget, record);
}

void LMHSettingsRuntime::setWidgetValue(QWidget *widget, const WidgetProperty &record,
                                        const QVariant &value)
{
    if (record.group == kPythonGroup && record.key == kUseCustomPythonKey)
        custom_ = value.toBool();
    LoomhallSettingsPage::setWidgetValue(widget, record, value);
    if (record.group == kPythonGroup && record.key == kPythonInterpreterKey
        && !value.toString().isEmpty()) {
        customInterpreterPath_ = value.toString();
        refreshInterpreterList();
        // Chosen here already, so that what the framework takes for loaded is what shows.
        if (custom_)
            selectCustomInterpreter();
    }
}

void LMHSettingsRuntime::loadSettings()
{
    LoomhallSettingsPage::loadSettings();
    if (interpreter_) {
        if (custom_ && !customInterpreterPath_.isEmpty()) {
            selectCustomInterpreter();
        } else {
            const QSignalBlocker blocker(interpreter_);
            setMappedWidgetValue(interpreter_,
                                 QVUXSettingsMgr::GetPreferredPythonVersionForOptions());
            previousIndex_ = interpreter_->currentIndex();
        }
    }
    enablePythonHome(custom_);
    emit modificationStateChanged(false);
}

bool LMHSettingsRuntime::saveSettings()
{
    const bool saved = LoomhallSettingsPage::saveSettings();
    reportPythonChoice();
    return saved;
}

void LMHSettingsRuntime::onChangePythonInterpreter(int index)
{
    if (interpreter_ && index >= 0 && index == interpreter_->count() - 1) {
        const QString file =
            QVUXSelectFileToOpen(this, QString(), QString(), "libpython*.so*;;*.so*;;*");
        if (file.isEmpty()) {
            const QSignalBlocker blocker(interpreter_);
            interpreter_->setCurrentIndex(previousIndex_);
        } else {
            customInterpreterPath_ = file;
            refreshInterpreterList();
            selectCustomInterpreter();
            enablePythonHome(true);
        }
        checkModificationStatus();
        return;
    }
    previousIndex_ = index;
    enablePythonHome(index >= builtInInterpreters_.size());
}

void LMHSettingsRuntime::showPythonHomeFolderPicker()
{
    QString start = QFileInfo(customInterpreterPath_).absolutePath();
    if (const QString home = qEnvironmentVariable("PYTHONHOME"); !home.isEmpty())
        start = home;
    const QString folder = QVUXSelectDirectory(this, tr("Please choose a python home"), start);
    if (!folder.isEmpty())
        pythonHome_->setText(QDir::toNativeSeparators(folder));
}

void LMHSettingsRuntime::showRFileDialog()
{
    const QString file = QVUXSelectFileToOpen(this, QString(), QString(), "Rscript;;*");
    if (!file.isEmpty())
        rInterpreter_->setText(QDir::toNativeSeparators(file));
}

void LMHSettingsRuntime::reportPythonChoice()
{
    const auto entry = [this](QWidget *widget, const QString &key, bool mappedText) {
        const WidgetProperty *record = widgetProperty(widget);
        const QVariant own = getWidgetValue(widget, *record);
        const QString text = getMappedWidgetValue(widget).toString();
        if (text == record->defaultValue.toString())
            return QString();
        return QStringLiteral("%1=%2").arg(key, mappedText ? text : own.toString());
    };
    const QString version = entry(interpreter_, kPreferredPythonKey, true);
    const QString compact = QString(kUseCustomPythonKey).remove(' ');
    const QString report =
        !version.isEmpty()
            ? version
            : entry(useCustomPython_, compact, false) + ','
                  + entry(customPythonPath_, QString(kPythonInterpreterKey).remove(' '), false);
    if (!report.isEmpty())
        QVUXStatisticsTracker::statisticsTracker()->logPythonVersionStats(report);
}
