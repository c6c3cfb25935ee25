/*
 * Builds the page of general application options and translates between its controls and their
 * stored values where a plain property will not do. The constructor assembles one box after
 * another, and most controls are bound to a setting as they are created. Three controls need more:
 * the recovery interval, which also carries the state of its check box, and two combo boxes that
 * store the data of an entry instead of its index. setWidgetValue() and getWidgetValue() handle
 * these as a matching pair and leave the other widgets to the base class, so a change to one
 * method needs the same change in the other. Resetting the warnings bypasses the bindings and
 * writes to the settings directly.
 */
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
#include "settings/framework/CaptionLabel.h"
#include "settings/framework/QRadioGroup.h"
#include "settings/framework/WrappingCheckBox.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

namespace {

// The caption of the spin box spells out "(0-15)", so a new limit needs a new caption too.
constexpr int kMaxRecentWorkspaces = 15;
constexpr int kDefaultRecentWorkspaces = 10;
constexpr int kDefaultRecoveryMinutes = 5;
// One day, 1440 minutes. Zero is kept out of the spin box's range because it is the stored form of
// "recovery off".
constexpr int kMaxRecoveryMinutes = 24 * 60;
constexpr int kDefaultIndentation = 4;
constexpr int kMaxIndentation = 16;

constexpr char kDialogsToSkipKey[] = "Dialog IDs to Skip";
constexpr char kUnexpectedInputKey[] = "Show Unexpected Input Dialog";
constexpr char kStatisticsKey[] = "Statistics/enabled";

// Reports true when nothing is stored, so the check box starts ticked for a user who has never
// made a choice.
bool trackUsageStats()
{
    return QVUXSettingsMgr::GetSettingBool(kStatisticsKey, true);
}

/// A check box of a box: its setting and its text.
struct CheckBoxRow
{
    const char *key;
    bool defaultValue;
    const char *text;
};

// Rows appear on the page in this order. Another row is enough to add a bound check box, since
// createGeneralBox() counts the grid rows as it goes.
const CheckBoxRow kGeneralCheckBoxes[] = {
    {"Quick Connect", true, QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Enable &Quick Connect")},
    {"Connect After Quick Add", true,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Automatically &connect after Quick Add")},
    {"Add Annotation on New", true,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Add bookmarks to generated workspaces")},
    {"Use Classic Rubberband Selection", true,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Canvas selection must fully contain objects")},
    {"Start Page Dynamic Content", true,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Allow network access For Start Page")},
    {"Embedded Workspace Search", false,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Search bar embedded in Navigator window")},
    {"Prompt when old workspaces", false,
     QT_TRANSLATE_NOOP(
         "LMHSettingsLoomhall",
         "Warn when opening a workspace last saved in an earlier version of Loomhall")},
};

const CheckBoxRow kTransformerCheckBoxes[] = {
    {"Show Transformer Version", false,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Display transformer &version")},
    {"Create Summary Annotations", false,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Auto&matically create Summary Annotations")},
    {"Show Transformer File Name", false,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Display linked transformer &file name")},
    {"Prefer Advanced String Builder", false,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "StringConcatenator: Use advanced text editor")},
    {"Drag And Insert Transformer", true,
     QT_TRANSLATE_NOOP("LMHSettingsLoomhall", "Use &Drag-and-Insert Transformers")},
};

/// A radio button of a port group and the value that it stores.
struct PortChoice
{
    QString text;
    const char *stored;
};

// Each button carries the string to be stored beside its visible text, which the caller has
// already translated. The array size in the signature limits a group to three choices.
QRadioGroup *portGroup(const QString &title, const PortChoice (&choices)[3], QWidget *parent)
{
    auto *group = new QRadioGroup(title, parent);
    for (const PortChoice &choice : choices)
        group->addButton(choice.text, QLatin1String(choice.stored));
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

// The new check box starts as a child of the page and moves into a group box once the layout that
// holds it belongs to that box.
QCheckBox *LMHSettingsLoomhall::addTextCheckBox(const QString &key, bool defaultValue,
                                                const QString &text)
{
    // Some of these texts are long: they wrap rather than widen the page.
    return bindCheckBox(new WrappingCheckBox(text, this), key, defaultValue, VUXStatValType::Flag);
}

QWidget *LMHSettingsLoomhall::createGeneralBox()
{
    auto *box = new QGroupBox(tr("General "), this);
    auto *grid = new QGridLayout(box);
    int row = 0;
    for (const CheckBoxRow &item : kGeneralCheckBoxes)
        grid->addWidget(addTextCheckBox(QLatin1String(item.key), item.defaultValue, tr(item.text)),
                        row++, 0, 1, 2);

    // The default is the value now in effect, not a constant. Group "Statistics" and key "enabled"
    // together form the same path that trackUsageStats() reads, so the two must be changed
    // together.
    QCheckBox *statistics = bindCheckBox(
        new WrappingCheckBox(
            tr("Improve VUX by reporting usage statistics anonymously to Dorvane Software."), box),
        "enabled", trackUsageStats(), VUXStatValType::Setting, CheckboxStrings::YesNo,
        "Statistics");
    // The statistics tracker reads this switch from the product's store.
    widgetProperty(statistics)->store = WidgetProperty::Store::Second;
    // The tags are passed as arguments to keep markup out of the translated text. QLabel does not
    // open links by itself unless told to, so a click arrives at the slot, which ignores the link
    // target and shows a help topic.
    auto *learnMore =
        new QLabel(tr("%1Learn More%2").arg(QStringLiteral("<a href=\"usage\">"), "</a>"), box);
    connect(learnMore, &QLabel::linkActivated, this, &LMHSettingsLoomhall::onLearnMoreClicked);
    auto *statisticsRow = new QHBoxLayout;
    statisticsRow->addWidget(statistics);
    statisticsRow->addWidget(learnMore);
    statisticsRow->addStretch(1);
    grid->addLayout(statisticsRow, row++, 0, 1, 2);

    QSpinBox *recent = addSpinBox("Max MRU", kDefaultRecentWorkspaces, VUXStatValType::Value, 0,
                                  kMaxRecentWorkspaces);
    auto *recentLabel = new CaptionLabel(tr("&Number of Recent Workspaces (0-15):"), box);
    recentLabel->setBuddy(recent);
    grid->addWidget(recentLabel, row, 0);
    grid->addWidget(recent, row++, 1, Qt::AlignLeft);

    startTab_ = new QVUXComboBox("startTab", box);
    bind(startTab_, "Start Page In Front Interval",
         {.property = "currentIndex", .defaultValue = "0", .kind = VUXStatValType::Value});
    // The second argument is what gets stored, and it differs from the index: "Once per Week" is
    // entry 2 but stores 7.
    startTab_->addItem(tr("Automatically"), 0);
    startTab_->addItem(tr("Once per Day"), 1);
    startTab_->addItem(tr("Once per Week"), 7);
    auto *startLabel = new CaptionLabel(tr("Bring Start Tab to Front:"), box);
    startLabel->setBuddy(startTab_);
    grid->addWidget(startLabel, row, 0);
    grid->addWidget(startTab_, row, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget *LMHSettingsLoomhall::createSaveBox()
{
    auto *box = new QGroupBox(tr("Save Options"), this);
    auto *grid = new QGridLayout(box);
    int row = 0;
    grid->addWidget(
        addTextCheckBox("Save on run", false, tr("Auto&save workspace before running translation")),
        row++, 0, 1, 2);

    // This check box has no binding of its own. Its state is folded into the interval, where
    // unticked reads as 0.
    autosaveRecovery_ = new WrappingCheckBox(tr("Autosave &recovery data every:"), box);
    autosaveRecovery_->setObjectName("AutosaveRecovery");
    recoveryInterval_ = addSpinBox("Recovery File Save Time", kDefaultRecoveryMinutes,
                                   VUXStatValType::Value, 1, kMaxRecoveryMinutes);
    recoveryInterval_->setObjectName("RecoveryInterval");
    recoveryInterval_->setSuffix(tr(" min", "Abbreviation for minutes (time), with leading space"));
    // As the box is unbound, its change must be reported by hand. Unticking it turns the stored
    // interval into 0 although the number in the spin box stays the same, so the spin box sends no
    // signal for it.
    connect(autosaveRecovery_, &QCheckBox::toggled, this,
            &LMHSettingsLoomhall::checkModificationStatus);
    connect(autosaveRecovery_, &QCheckBox::toggled, recoveryInterval_, &QWidget::setEnabled);
    grid->addWidget(autosaveRecovery_, row, 0);
    grid->addWidget(recoveryInterval_, row++, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    saveFolder_ = new QVUXComboBox("savePathDir", box);
    bind(saveFolder_, "Default Save Directory Type For New Workspaces",
         {.property = "currentIndex", .defaultValue = "0", .kind = VUXStatValType::Setting});
    // The untranslated data strings are what is stored, so captions can be reworded freely while
    // "Workspace" and "Data" must stay as they are.
    saveFolder_->addItem(tr("Last Workspace Directory"), "Workspace");
    saveFolder_->addItem(tr("Last Data Directory"), "Data");
    auto *folderLabel = new CaptionLabel(tr("Default Save Directory:"), box);
    folderLabel->setBuddy(saveFolder_);
    grid->addWidget(folderLabel, row, 0);
    grid->addWidget(saveFolder_, row, 1, Qt::AlignLeft);
    return box;
}

QWidget *LMHSettingsLoomhall::createDataInspectionBox()
{
    auto *box = new QGroupBox(tr("Data Inspection"), this);
    auto *grid = new QGridLayout(box);
    auto *scryglass =
        new WrappingCheckBox(tr("&Inspect with Scryglass when Visual Preview window closed"), box);
    scryglass->setObjectName("ExternalInspector");
    // The setting holds a word instead of a flag: a ticked box stores "External" and an unticked
    // one "Embedded".
    bind(scryglass, "Scryglass",
         {.property = "checked",
          .defaultValue = "Embedded",
          .map = {{false, QStringLiteral("Embedded")}, {true, QStringLiteral("External")}},
          .kind = VUXStatValType::Value,
          .changeSignal = QMetaMethod::fromSignal(&QCheckBox::stateChanged)});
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
    // clicked is emitted for the user's action but not by setChecked(), so loading a stored value
    // does not bring up the warning.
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
    int row = 0;
    for (const CheckBoxRow &item : kTransformerCheckBoxes)
        grid->addWidget(addTextCheckBox(QLatin1String(item.key), item.defaultValue, tr(item.text)),
                        row++, 0, 1, 2);

    // The second string of each pair is the stored value and must stay untranslated. Both groups
    // go into the same grid row, side by side.
    QRadioGroup *input = portGroup(tr("Auto Connect - Input Ports"),
                                   {{tr("Select first input port"), "First Port"},
                                    {tr("Select first unused input port"), "First Unused Port"},
                                    {tr("Select all input ports"), "All Ports"}},
                                   this);
    QRadioGroup *output = portGroup(tr("Auto Connect - Output Ports"),
                                    {{tr("Select first output port"), "First Port"},
                                     {tr("Select first unused output port"), "First Unused Port"},
                                     {tr("Select all output ports"), "All Ports"}},
                                    this);
    // One set of options serves both groups because they store the same three strings. The default
    // must match one of those strings exactly, here that of the second button.
    const BindingOptions port = {.property = "currentButtonData",
                                 .defaultValue = "First Unused Port",
                                 .kind = VUXStatValType::Value};
    bind(input, "Input Port Selection", port);
    bind(output, "Output Port Selection", port);
    grid->addWidget(input, row, 0);
    grid->addWidget(output, row, 1);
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
    // The range is set before the binding, so that a value arriving later is held to 1 to 16 from
    // the start.
    indentation->setRange(1, kMaxIndentation);
    ignoreWheelUnlessFocused(indentation);
    bind(indentation, "Space Count When Replace Tabs",
         {.property = "value", .defaultValue = kDefaultIndentation, .kind = VUXStatValType::Value});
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

// Shows a stored value in its widget, the reverse of getWidgetValue(). For the interval, "10"
// ticks the recovery box and shows 10, while "0" or a text that is no number unticks it.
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
        // The interval is set first, so that slots run by this change of state already find the
        // new number in the spin box.
        autosaveRecovery_->setChecked(recovering);
        // Needed besides the toggled connection: setChecked() emits nothing when the state stays
        // the same, so an already unticked box would leave the spin box enabled.
        recoveryInterval_->setEnabled(recovering);
    } else if (widget == startTab_ || widget == saveFolder_) {
        // Stored by entry data, exactly as written: "7" is the data 7, "data" is not "Data".
        auto *box = static_cast<QVUXComboBox *>(widget);
        // Searches from the last entry down and stops at 0 without comparing it, which makes the
        // first entry the fallback. With the data 0, 1 and 7, "7" matches at index 2 and "3" ends
        // at index 0. An empty box gives -1, which skips the loop and selects nothing.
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
    // The spin box keeps showing its number while disabled, so the unticked state has to be turned
    // into 0 here. With the box ticked, the base class reads the number.
    if (widget == recoveryInterval_ && !autosaveRecovery_->isChecked())
        return 0;
    if (widget == startTab_ || widget == saveFolder_)
        return static_cast<QVUXComboBox *>(widget)->currentData();
    return LoomhallSettingsPage::getWidgetValue(widget, record);
}

// Asks for confirmation when the user ticks the box; unticking needs none and returns at once.
void LMHSettingsLoomhall::onAllowReaderFeatureTypeEditing()
{
    if (!readerEditing_->isChecked())
        return;
    // The message box runs its own event loop, during which the page may be destroyed. The guarded
    // pointer is then null, and the check after the call keeps the member from being touched.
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
    // Any answer but Yes takes the tick back. setChecked() does not emit clicked, so this does not
    // start the slot again.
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
    // The two settings are changed only after the user agrees. The list of skipped dialogs is
    // removed as a whole, whereas the unexpected input dialog has its own switch, which is turned
    // back on.
    const auto settings = QVUXSettingsMgr::getVUXSettings();
    settings->remove(kDialogsToSkipKey);
    settings->setValue(kUnexpectedInputKey, true);
    // Writing at once brings a failure to light here, where the message can name the settings
    // file.
    if (!settings->sync())
        QVUXMessageBox::showError(window(), tr("The warning messages could not be reset."),
                                  tr("The settings file %1 could not be written.")
                                      .arg(QDir::toNativeSeparators(settings->fileName())));
}
