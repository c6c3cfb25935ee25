#include "settings/LMHSettingsLoomhall.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXHelpAssistant.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "settings/framework/QRadioGroup.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

#include <iterator>

namespace {

constexpr int kMaxRecentWorkspaces = 15;
constexpr int kDefaultRecentWorkspaces = 10;
constexpr int kDefaultRecoveryMinutes = 5;
constexpr int kMaxRecoveryMinutes = 24 * 60;
constexpr int kDefaultIndentation = 4;
constexpr int kMaxIndentation = 16;

constexpr char kDialogsToSkipKey[] = "Dialog IDs to Skip";
constexpr char kUnexpectedInputKey[] = "Show Unexpected Input Dialog";
constexpr char kStatisticsKey[] = "Statistics/enabled";

bool trackUsageStats()
{
    return QVUXSettingsMgr::GetSettingBool(kStatisticsKey, true);
}

QRadioGroup *portGroup(const QString &title, const QStringList &texts, QWidget *parent)
{
    auto *group = new QRadioGroup(title, parent);
    const QStringList data = {"First Port", "First Unused Port", "All Ports"};
    for (int i = 0; i < texts.size(); ++i)
        group->addButton(texts[i], data[i]);
    return group;
}

} // namespace

LMHSettingsLoomhall::LMHSettingsLoomhall(QWidget *parent)
    : LoomhallSettingsPage(parent)
{
    title_ = tr("Loomhall");
    setSubTitle(tr("Loomhall"));
    icon_ = QVUXResourceManager::getIcon(":/images/settings-loomhall.png");
    helpTopic_ = "lmh_options_loomhall";

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createGeneralBox());
    layout->addWidget(createSaveBox());
    layout->addWidget(createDataInspectionBox());
    layout->addWidget(createReaderWriterBox());
    layout->addWidget(createTransformerBox());
    layout->addWidget(createTextEditorBox());

    auto *reset = new QVUXPushButton("ResetWarnings", tr("Reset &Warning Dialogs..."), this);
    connect(reset, &QPushButton::clicked, this, &LMHSettingsLoomhall::onResetWarningsClicked);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(reset);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    layout->addStretch(1);
}

QCheckBox *LMHSettingsLoomhall::addTextCheckBox(const QString &key, bool defaultValue,
                                                const QString &text)
{
    QCheckBox *box = addCheckBox(key, defaultValue, VUXStatValType::Flag);
    box->setText(text);
    return box;
}

QWidget *LMHSettingsLoomhall::createGeneralBox()
{
    auto *box = new QGroupBox(tr("General "), this);
    auto *grid = new QGridLayout(box);
    const std::pair<const char *, bool> keys[] = {
        {"Quick Connect", true},
        {"Connect After Quick Add", true},
        {"Add Annotation on New", true},
        {"Use Classic Rubberband Selection", true},
        {"Start Page Dynamic Content", true},
        {"Embedded Workspace Search", false},
        {"Prompt when old workspaces", false},
    };
    const QString texts[] = {
        tr("Enable &Quick Connect"),
        tr("Automatically &connect after Quick Add"),
        tr("Add bookmarks to generated workspaces"),
        tr("Canvas selection must fully contain objects"),
        tr("Allow network access For Start Page"),
        tr("Search bar embedded in Navigator window"),
        tr("Warn when opening a workspace last saved in an earlier version of Loomhall"),
    };
    for (int row = 0; row < int(std::size(keys)); ++row)
        grid->addWidget(
            addTextCheckBox(QLatin1String(keys[row].first), keys[row].second, texts[row]), row, 0,
            1, 2);

    QCheckBox *statistics = addCheckBox("enabled", trackUsageStats(), VUXStatValType::Setting,
                                        CheckboxStrings::YesNo, "Statistics");
    // The statistics tracker reads this switch from the product's store.
    widgetProperty(statistics)->store = WidgetProperty::Store::Second;
    statistics->setText(
        tr("Improve VUX by reporting usage statistics anonymously to Dorvane Software."));
    auto *learnMore =
        new QLabel(tr("%1Learn More%2").arg(QStringLiteral("<a href=\"usage\">"), "</a>"), box);
    connect(learnMore, &QLabel::linkActivated, this, &LMHSettingsLoomhall::onLearnMoreClicked);
    auto *statisticsRow = new QHBoxLayout;
    statisticsRow->addWidget(statistics);
    statisticsRow->addWidget(learnMore);
    statisticsRow->addStretch(1);
    grid->addLayout(statisticsRow, 7, 0, 1, 2);

    QSpinBox *recent = addSpinBox("Max MRU", kDefaultRecentWorkspaces, VUXStatValType::Value, 0,
                                  kMaxRecentWorkspaces);
    auto *recentLabel = new QLabel(tr("&Number of Recent Workspaces (0-15):"), box);
    recentLabel->setBuddy(recent);
    grid->addWidget(recentLabel, 8, 0);
    grid->addWidget(recent, 8, 1, Qt::AlignLeft);

    startTab_ = new QVUXComboBox("startTab", box);
    addWidget(startTab_, "Start Page In Front Interval", "currentIndex", "0", {},
              "2currentIndexChanged(int)", VUXStatValType::Value);
    startTab_->addItem(tr("Automatically"), 0);
    startTab_->addItem(tr("Once per Day"), 1);
    startTab_->addItem(tr("Once per Week"), 7);
    auto *startLabel = new QLabel(tr("Bring Start Tab to Front:"), box);
    startLabel->setBuddy(startTab_);
    grid->addWidget(startLabel, 9, 0);
    grid->addWidget(startTab_, 9, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget *LMHSettingsLoomhall::createSaveBox()
{
    auto *box = new QGroupBox(tr("Save Options"), this);
    auto *grid = new QGridLayout(box);
    grid->addWidget(
        addTextCheckBox("Save on run", false, tr("Auto&save workspace before running translation")),
        0, 0, 1, 2);

    autosaveRecovery_ =
        new QVUXCheckBox("AutosaveRecovery", tr("Autosave &recovery data every:"), box);
    recoveryInterval_ = addSpinBox("Recovery File Save Time", kDefaultRecoveryMinutes,
                                   VUXStatValType::Value, 1, kMaxRecoveryMinutes);
    recoveryInterval_->setObjectName("RecoveryInterval");
    recoveryInterval_->setSuffix(tr(" min", "Abbreviation for minutes (time), with leading space"));
    connect(autosaveRecovery_, &QCheckBox::toggled, this,
            &LMHSettingsLoomhall::checkModificationStatus);
    connect(autosaveRecovery_, &QCheckBox::toggled, recoveryInterval_, &QWidget::setEnabled);
    grid->addWidget(autosaveRecovery_, 1, 0);
    grid->addWidget(recoveryInterval_, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    saveFolder_ = new QVUXComboBox("savePathDir", box);
    addWidget(saveFolder_, "Default Save Directory Type For New Workspaces", "currentIndex", "0",
              {}, "2currentIndexChanged(int)", VUXStatValType::Setting);
    saveFolder_->addItem(tr("Last Workspace Directory"), "Workspace");
    saveFolder_->addItem(tr("Last Data Directory"), "Data");
    auto *folderLabel = new QLabel(tr("Default Save Directory:"), box);
    folderLabel->setBuddy(saveFolder_);
    grid->addWidget(folderLabel, 2, 0);
    grid->addWidget(saveFolder_, 2, 1, Qt::AlignLeft);
    return box;
}

QWidget *LMHSettingsLoomhall::createDataInspectionBox()
{
    auto *box = new QGroupBox(tr("Data Inspection"), this);
    auto *grid = new QGridLayout(box);
    auto *scryglass = new QVUXCheckBox(
        "ExternalInspector", tr("Inspect with &Scryglass when Visual Preview window closed"), box);
    addWidget(scryglass, "Scryglass", "checked", "Embedded",
              {{false, QStringLiteral("Embedded")}, {true, QStringLiteral("External")}},
              "2stateChanged(int)", VUXStatValType::Value);
    grid->addWidget(scryglass, 0, 0, 1, 2);
    return box;
}

QWidget *LMHSettingsLoomhall::createReaderWriterBox()
{
    auto *box = new QVUXDisclosureGroupBox(tr("Reader/Writer Options"), this);
    auto *column = new QVBoxLayout;
    column->addWidget(addTextCheckBox(
        "Popup attrs", false, tr("Expand &attributes when connecting to Writer Feature Types")));
    readerEditing_ = addTextCheckBox("Allow Source Feature Type Editing", false,
                                     tr("Allow Reader Feature Type &editing"));
    connect(readerEditing_, &QCheckBox::clicked, this,
            &LMHSettingsLoomhall::onAllowReaderFeatureTypeEditing);
    column->addWidget(readerEditing_);
    box->setLayout(column);
    box->setIsOpen(false);
    return box;
}

QWidget *LMHSettingsLoomhall::createTransformerBox()
{
    auto *box = new QVUXDisclosureGroupBox(tr("Transformer Options"), this);
    auto *grid = new QGridLayout;
    const std::pair<const char *, bool> keys[] = {
        {"Show Transformer Version", false},   {"Create Summary Annotations", false},
        {"Show Transformer File Name", false}, {"Prefer Advanced String Builder", false},
        {"Drag And Insert Transformer", true},
    };
    const QString texts[] = {
        tr("Display transformer &version"),
        tr("Auto&matically create Summary Annotations"),
        tr("Display linked transformer &file name"),
        tr("StringConcatenator: Use advanced text editor"),
        tr("Use &Drag-and-Insert Transformers"),
    };
    for (int row = 0; row < int(std::size(keys)); ++row)
        grid->addWidget(
            addTextCheckBox(QLatin1String(keys[row].first), keys[row].second, texts[row]), row, 0,
            1, 2);

    QRadioGroup *input =
        portGroup(tr("Auto Connect - Input Ports"),
                  {tr("Select first input port"), tr("Select first unused input port"),
                   tr("Select all input ports")},
                  this);
    QRadioGroup *output =
        portGroup(tr("Auto Connect - Output Ports"),
                  {tr("Select first output port"), tr("Select first unused output port"),
                   tr("Select all output ports")},
                  this);
    addWidget(input, "Input Port Selection", "currentButtonData", "First Unused Port", {},
              "2currentButtonChanged()", VUXStatValType::Value);
    addWidget(output, "Output Port Selection", "currentButtonData", "First Unused Port", {},
              "2currentButtonChanged()", VUXStatValType::Value);
    grid->addWidget(input, 5, 0);
    grid->addWidget(output, 5, 1);
    box->setLayout(grid);
    box->setIsOpen(false);
    return box;
}

QWidget *LMHSettingsLoomhall::createTextEditorBox()
{
    auto *box = new QVUXDisclosureGroupBox(tr("Text Editor Options"), this);
    auto *column = new QVBoxLayout;
    column->addWidget(
        addTextCheckBox("Replace Spaces With Tabs", true, tr("&Replace tabs with spaces")));

    auto *indentation = new QSpinBox(this);
    indentation->setRange(1, kMaxIndentation);
    ignoreWheelUnlessFocused(indentation);
    addWidget(indentation, "Space Count When Replace Tabs", "value", kDefaultIndentation, {},
              "2valueChanged(int)", VUXStatValType::Value);
    auto *label = new QLabel(tr("Default Indentation Width:"), this);
    label->setBuddy(indentation);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(indentation, 1);
    column->addLayout(row);
    box->setLayout(column);
    box->setIsOpen(false);
    return box;
}

void LMHSettingsLoomhall::setWidgetValue(QWidget *widget, const WidgetProperty &record,
                                         const QVariant &value)
{
    if (widget == recoveryInterval_) {
        bool isNumber = false;
        const int minutes = value.toString().toInt(&isNumber);
        const bool recovering = isNumber && minutes != 0;
        if (recovering)
            LoomhallSettingsPage::setWidgetValue(widget, record, minutes);
        else
            recoveryInterval_->setValue(recoveryInterval_->minimum());
        autosaveRecovery_->setChecked(recovering);
        recoveryInterval_->setEnabled(recovering);
    } else if (widget == startTab_ || widget == saveFolder_) {
        // Stored by entry data, exactly as written: "7" is the data 7, "data" is not "Data".
        auto *box = static_cast<QVUXComboBox *>(widget);
        int index = box->count() - 1;
        while (index > 0 && box->itemData(index).toString() != value.toString())
            --index;
        box->setCurrentIndex(index);
    } else {
        LoomhallSettingsPage::setWidgetValue(widget, record, value);
    }
}

QVariant LMHSettingsLoomhall::getWidgetValue(QWidget *widget, const WidgetProperty &record) const
{
    if (widget == recoveryInterval_ && !autosaveRecovery_->isChecked())
        return 0;
    if (widget == startTab_ || widget == saveFolder_)
        return static_cast<QVUXComboBox *>(widget)->currentData();
    return LoomhallSettingsPage::getWidgetValue(widget, record);
}

void LMHSettingsLoomhall::onAllowReaderFeatureTypeEditing()
{
    if (!readerEditing_->isChecked())
        return;
    const QPointer<LMHSettingsLoomhall> self(this);
    const auto answer = QVUXMessageBox::showMessageBox(
        this,
        {.icon = QMessageBox::Warning,
         .title = tr("Allow reader feature type editing"),
         .text = tr("<b>Warning:</b> Editing reader feature types may make your workspace "
                    "inoperable or generate inconsistent results. Click Help for more information.")
                 + "<br/><br/>" + tr("Are you sure you want to continue?") + "<br/>",
         .helpContext = "lmh_reader_ftprops",
         .buttons = QMessageBox::Yes | QMessageBox::No,
         .defaultButton = QMessageBox::No});
    if (self && answer != QMessageBox::Yes)
        readerEditing_->setChecked(false);
}

void LMHSettingsLoomhall::onLearnMoreClicked(const QString &)
{
    QVUXHelpAssistant::showHelp("lmh_usage_statistics_tracking", this);
}

void LMHSettingsLoomhall::onResetWarningsClicked()
{
    if (!QVUXMessageBox::showQuestion(
            window(), tr("Are you sure you want to reset all warning messages?"),
            tr("All warning messages that were dismissed with <b>'Do not remind me again'</b> "
               "will be shown again.")))
        return;
    const auto settings = QVUXSettingsMgr::getVUXSettings();
    settings->remove(kDialogsToSkipKey);
    settings->setValue(kUnexpectedInputKey, true);
    if (!settings->sync())
        QVUXMessageBox::showError(window(), tr("The warning messages could not be reset."),
                                  tr("The settings file %1 could not be written.")
                                      .arg(QDir::toNativeSeparators(settings->fileName())));
}
