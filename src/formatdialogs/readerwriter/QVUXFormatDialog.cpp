/*
 * Builds the dialog around a format prompt and adds a group of options that depends on the
 * direction and on whether something is being updated. The constructor first takes its own
 * directives out of the list, then creates the prompt from the rest, lays out the options and
 * fills in the format, dataset and coordinate system. After that, each change of format in the
 * prompt refreshes the writer's schema list, its label and the help contexts. The option pointers
 * stay null for groups that were not created, and the query methods rely on this to return a
 * neutral answer.
 */
#include "formatdialogs/readerwriter/QVUXFormatDialog.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/readerwriter/LastChoices.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/FormatUtil.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXRadioButton.h"
#include "util/FormatGuessing.h"
#include "util/Icons.h"
#include "util/QVUXNaiveValidator.h"
#include "util/QuotedLists.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QPushButton>

#include <optional>

using ui::param::model::FormatUtil;

namespace {

constexpr int kHelpButtonSpacing = 15;
constexpr QSize kSchemaImageSize(32, 32);

/// Removes the first \a keyword, wherever it stands, together with the value after it.
std::optional<QString> takeKeyword(QStringList &directives, const QString &keyword)
{
    // A keyword in last place has no value, so it is not taken and stays in the list.
    const int index = directives.indexOf(keyword);
    if (index < 0 || index + 1 == directives.size())
        return std::nullopt;
    // Once the keyword is gone, its value has moved up to the same index.
    directives.removeAt(index);
    return directives.takeAt(index);
}

// An absent keyword leaves the flag at its default. Any value other than "yes", in whatever case,
// turns it off.
void takeFlag(QStringList &directives, const QString &keyword, bool &flag)
{
    if (const std::optional<QString> value = takeKeyword(directives, keyword))
        flag = value->toLower() == "yes";
}

QString withoutPrefix(const QString &title)
{
    // "abc|Add Reader" becomes "Add Reader". A title with the bar in first place, such as "|Add",
    // has no prefix and is kept whole.
    const int bar = title.indexOf(u'|');
    return bar > 0 ? title.mid(bar + 1) : title;
}

QRadioButton *addOption(QBoxLayout *row, const QString &name, const QString &text,
                        const QString &toolTip)
{
    auto *button = new QVUXRadioButton(name, text);
    button->setToolTip(toolTip);
    row->addWidget(button);
    return button;
}

// Copies the tool tip of the option, which must therefore have been set before. addOption() does
// so.
void addImage(QBoxLayout *row, const QString &name, const QString &image, const QWidget &option)
{
    auto *label = new QVUXLabel(name, QString());
    label->setPixmap(getIcon(image).pixmap(kSchemaImageSize));
    label->setToolTip(option.toolTip());
    row->addWidget(label);
}

} // namespace

QVUXFormatDialog::QVUXFormatDialog(bool isSource, const QString &format, const QString &dataset,
                                   const QString &title, const QString &coordSys,
                                   const QString &directives, const char *forceFormat,
                                   bool &showFeatureTypeOptions, QWidget *parent)
    : QVUXDialog(parent)
{
    setWindowTitle(withoutPrefix(title));
    QStringList promptDirectives = QVUXSplitQuotedList(directives);
    // Has to come before the prompt is created, which would otherwise receive the dialog's own
    // directives, and before layOut(), which needs the flags that are read here.
    takeKeywords(promptDirectives, isSource, showFeatureTypeOptions);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    prompt_ = new QVUXFormatPrompt(format, promptDirectives, QString::fromLatin1(forceFormat),
                                   isSource, {}, this, buttons->button(QDialogButtonBox::Ok));
    layOut(buttons, showFeatureTypeOptions);
    // OK goes to the prompt and not straight to accept(), so the prompt can check its input first.
    connect(buttons, &QDialogButtonBox::accepted, prompt_, &QVUXFormatPrompt::acceptIfValid);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    if (!dataset.isEmpty())
        prompt_->setDatasetWithMacros(dataset);
    // Precedes restoreLastChoice(), so a remembered coordinate system replaces the one passed in.
    // If nothing is remembered, the one passed in stays.
    prompt_->setCoordSys(coordSys);
    if (format.isEmpty() && dataset.isEmpty())
        restoreLastChoice();
    else if (format.isEmpty())
        guessFormat(dataset);

    // Called once by hand because the format may have been set above, before the signal was
    // connected. The size hint below then takes in the final label and list.
    updateGuiPrompts();
    connect(prompt_, &QVUXFormatPrompt::formatTypeChanged, this,
            &QVUXFormatDialog::updateGuiPrompts);
    setFixedHeight(sizeHint().height());
    // Only the height is fixed. A hint 480 wide starts at 600, one 720 wide stays at 720, and the
    // user can still change the width.
    resize(sizeHint().expandedTo({kStartWidth, 0}));
}

void QVUXFormatDialog::takeKeywords(QStringList &directives, bool isSource,
                                    bool &showFeatureTypeOptions)
{
    takeFlag(directives, "SHOW_DYNAMIC_CHECKBOX", showFeatureTypeOptions);
    takeFlag(directives, "READER_FEATURE_TYPES", readerFeatureTypes_);
    takeFlag(directives, "_VUX_UPDATE_DATASET_", updateDatasetMode_);
    takeFlag(directives, "_VUX_UPDATE_FEATURE_TYPES_", allowFeatureTypeUpdates_);
    helpContext_ = takeKeyword(directives, "HELP")
                       .value_or(isSource ? QString("lmh_format_prompt_reader")
                                          : QString("lmh_format_prompt_writer"));
}

// Needs prompt_ for the direction. Without showFeatureTypeOptions no option widget is created, and
// the dialog has only the prompt, the help button and the buttons.
void QVUXFormatDialog::layOut(QDialogButtonBox *buttons, bool showFeatureTypeOptions)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    if (showFeatureTypeOptions && prompt_->isSource()) {
        setWindowIcon(getIcon(":/images/reader.png"));
        layout->addWidget(updateDatasetMode_ ? createUpdateOptions() : createWorkflowOptions());
    } else if (showFeatureTypeOptions) {
        setWindowIcon(getIcon(":/images/writer.png"));
        layout->addWidget(createWriterOptions());
    }
    layout->addStretch();

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    addHelpButton(row);
    row->addSpacing(kHelpButtonSpacing);
    row->addStretch(1);
    row->addWidget(buttons);
}

// Offers the two ways to update a reader and keeps the prompt's validator unsatisfied until one of
// them is chosen.
QWidget *QVUXFormatDialog::createUpdateOptions()
{
    const QString readerOnlyText = QVUXFormatPrompt::tr("Update Reader");
    auto *row = new QHBoxLayout;
    QRadioButton *readerOnly = addOption(
        row, "UpdateOnlyReader", readerOnlyText,
        QVUXFormatPrompt::tr(
            "<nobr>Update reader only. Feature types and schema will not be changed.</nobr>"));
    updateFeatureTypes_ = addOption(
        row, "UpdateReaderAndFeatureTypes", QVUXFormatPrompt::tr("Update Reader and Feature Types"),
        QVUXFormatPrompt::tr(
            "<nobr>Replace and reload all the feature types from current dataset "
            "and update the schema.</nobr><br>"
            "<nobr><b>Warning:</b> Feature types may be dropped or added.</nobr><br>"
            "<nobr>See \"%1\" help for more information.</nobr>")
            .arg(readerOnlyText));
    row->addStretch(1);

    updateOptions_ = new QVUXDisclosureGroupBox(QVUXFormatPrompt::tr("Update Options"), this);
    updateOptions_->setLayout(row);
    updateOptions_->setIsOpen(true);

    updateValidator_ = new QVUXNaiveValidator(this);
    prompt_->validator()->add(updateValidator_);
    // Works only once updateOptions_ and updateValidator_ are both set, since validChanged()
    // returns early without the group and uses the validator without a check.
    validChanged(false);
    for (const QRadioButton *option : {readerOnly, updateFeatureTypes_})
        connect(option, &QRadioButton::toggled, this, &QVUXFormatDialog::validChanged);

    // If feature types may be updated, neither button is checked and the user has to choose. If
    // not, checking the reader-only button emits toggled(true) and so makes the dialog valid,
    // which is why the connections have to be made first.
    updateFeatureTypes_->setEnabled(allowFeatureTypeUpdates_);
    readerOnly->setChecked(!allowFeatureTypeUpdates_);
    return updateOptions_;
}

// Starts with the kind of schema that was last chosen for a reader in this process. Because one
// button is checked from the outset, this group needs no validator.
QWidget *QVUXFormatDialog::createWorkflowOptions()
{
    auto *row = new QHBoxLayout;
    QRadioButton *staticSchema =
        addOption(row, "StaticSchema", QVUXFormatPrompt::tr("Individual Feature Types"),
                  QVUXFormatPrompt::tr("Add all the feature types from this reader"));
    addImage(row, "Static Image", ":/images/static_schema_reader.png", *staticSchema);
    dynamicSchema_ =
        addOption(row, "DynamicSchema", QVUXFormatPrompt::tr("Single Merged Feature Type"),
                  QVUXFormatPrompt::tr("Add a single merged feature type from this reader"));
    addImage(row, "Dynamic Image", ":/images/dynamic_schema_reader.png", *dynamicSchema_);
    row->addStretch(1);

    auto *group = new QVUXDisclosureGroupBox(QVUXFormatPrompt::tr("Workflow Options"), this);
    group->setCollapsible(false);
    group->setLayout(row);
    (lastChoices().lastSourceDynamic ? dynamicSchema_ : staticSchema)->setChecked(true);
    return group;
}

// In update mode the group is hidden but its widgets are still created, so updateGuiPrompts() can
// fill them as usual and addFeatureTypeOption() reads None from the locked list.
QWidget *QVUXFormatDialog::createWriterOptions()
{
    auto *group = new QGroupBox(QVUXFormatPrompt::tr("Add Feature Type(s)"), this);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (updateDatasetMode_)
        group->hide();

    writerSchema_ = new QVUXComboBox("writerSchema", group);
    writerSchema_->setToolTip(tr("Select a format first, for valid options"));
    // Stays disabled until updateGuiPrompts() meets a format that leaves a choice.
    writerSchema_->setEnabled(false);
    schemaLabel_ = new QVUXLabel("SchemaChoicesLabel", QString(), group);
    schemaLabel_->setBuddy(writerSchema_);

    auto *grid = new QGridLayout(group);
    grid->addWidget(schemaLabel_, 0, 0);
    grid->addWidget(writerSchema_, 0, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

// Uses only the first path of the first entry: for "a.csv","b.csv" the format is guessed from
// a.csv. An empty list gives an empty path through value(0).
void QVUXFormatDialog::guessFormat(const QString &dataset)
{
    const QString path = QVUXPathSplitter(QVUXSplitQuotedList(dataset).value(0)).value(0);
    const QString guess = guessFormatOfDataset(path);
    if (guess.isEmpty())
        prompt_->guessFormat(); // The blank or comma may have been part of the path.
    else
        prompt_->setFormat(guess);
}

void QVUXFormatDialog::restoreLastChoice()
{
    // The reader and the writer are remembered apart, so a reader dialog does not start with a
    // writer's format.
    const LastChoices::Choice &last = lastChoices().of(prompt_->isSource());
    if (last.format.isEmpty())
        return;
    prompt_->setFormat(last.format);
    prompt_->setDatasets(last.datasets);
    prompt_->setCoordSys(last.coordSys);
}

// Each item carries its choice as an int in its data, so the answer does not depend on the item's
// text or position. Reader dialogs have no such list and get None.
WriterSchemaChoice QVUXFormatDialog::addFeatureTypeOption() const
{
    return writerSchema_ ? WriterSchemaChoice(writerSchema_->currentData().toInt())
                         : WriterSchemaChoice::None;
}

bool QVUXFormatDialog::copyFeatureTypeFromReader() const
{
    return addFeatureTypeOption() == WriterSchemaChoice::CopyFromReader;
}

bool QVUXFormatDialog::importFeatureType() const
{
    return addFeatureTypeOption() == WriterSchemaChoice::Import;
}

// A new reader answers by its radio button, a writer by its list. When a reader is updated neither
// exists, so the result is false.
bool QVUXFormatDialog::dynamicSchema() const
{
    return dynamicSchema_ ? dynamicSchema_->isChecked()
                          : addFeatureTypeOption() == WriterSchemaChoice::Dynamic;
}

bool QVUXFormatDialog::updateFeatureTypes() const
{
    return updateFeatureTypes_ && updateFeatureTypes_->isChecked();
}

void QVUXFormatDialog::validChanged(bool valid)
{
    // The slot is public and may be called on a dialog without update options, where there is
    // nothing to mark.
    if (!updateOptions_)
        return;
    updateValidator_->setValidState(valid);
    updateOptions_->setValid(valid);
}

void QVUXFormatDialog::updateGuiPrompts()
{
    if (writerSchema_) {
        // The parameters depend on the format and on the prompt's current macros, so they are
        // built anew on each call and shared by the label and the list.
        const QStringList parameters = QVUXBuildParametersListForGetProperties(
            prompt_->format(), QVUXSdfStringToList(prompt_->runtimeMacros(), ","), false);
        updateSchemaLabel(parameters);
        // Without a format the list keeps its contents. The label is updated in either case and
        // falls back to a general name.
        if (!prompt_->format().isEmpty())
            updateWriterSchemaList(parameters);
    }
    updateHelpContexts();
}

void QVUXFormatDialog::updateSchemaLabel(const QStringList &parameters)
{
    // A localized name of "Table" gives "Table Definition:", and an empty one gives "Feature Type
    // Definition:".
    const QString name = QVUXLocalizer::localize(QVUXFormatMetafileParameter(
        prompt_->format(), "FEATURE_TYPE_NAME", FormatDirection::Writer, parameters));
    schemaLabel_->setText(QVUXFormatPrompt::tr("%1 Definition:")
                              .arg(name.isEmpty() ? QVUXFormatPrompt::tr("Feature Type") : name));
}

void QVUXFormatDialog::updateWriterSchemaList(const QStringList &parameters)
{
    // The list must be empty before either branch fills it, or the choices of the previous format
    // would remain among the new ones.
    writerSchema_->clear();
    const WriterSchemaTraits traits(prompt_->format(), parameters);
    // Tested before update mode, so a format with a fixed schema shows its own text and reason
    // even during an update.
    if (traits.hasFixedSchema()) {
        lockWriterSchemaList(
            writerSchemaText(WriterSchemaChoice::WriterProvidesSchema),
            "Selected format has a fixed schema and does not allow user defined feature types");
        return;
    }
    if (updateDatasetMode_) {
        lockWriterSchemaList(tr("Update Writer Dataset"), "Updating Writer Dataset");
        return;
    }

    const QList<WriterSchemaChoice> offered = traits.offeredChoices(readerFeatureTypes_);
    for (const WriterSchemaChoice choice : offered)
        writerSchema_->addItem(writerSchemaText(choice), int(choice));
    writerSchema_->setToolTip(writerSchemaToolTip(offered));
    writerSchema_->setEnabled(true);

    // This is a reference to the process-wide value, so clearing it also affects writer dialogs
    // opened later. Only copying from a reader and the dynamic schema are forgotten when the
    // format does not offer them. Other modes go to initialChoice() as they are.
    QString &lastMode = lastChoices().lastWriterMode;
    for (const auto choice : {WriterSchemaChoice::CopyFromReader, WriterSchemaChoice::Dynamic}) {
        if (!offered.contains(choice) && lastMode == writerModeName(choice))
            lastMode.clear();
    }
    // The items were added in the order of the offered choices, so an index in one is an index in
    // the other. If the second offered choice is the initial one, indexOf() gives 1 and the second
    // item is selected.
    writerSchema_->setCurrentIndex(
        offered.indexOf(traits.initialChoice(lastMode, readerFeatureTypes_)));
}

// Expects a cleared list: the first item added to an empty combo box becomes the current one. Its
// data is None whatever the text says, so the query methods report that no feature type is to be
// added.
void QVUXFormatDialog::lockWriterSchemaList(const QString &text, const QString &reason)
{
    writerSchema_->addItem(text, int(WriterSchemaChoice::None));
    writerSchema_->setToolTip(reason);
    writerSchema_->setEnabled(false);
}

void QVUXFormatDialog::updateHelpContexts()
{
    const bool isSource = prompt_->isSource();
    const QString overview = FormatUtil::instance()->helpContext(
        prompt_->format(), isSource ? FormatUtil::HelpContentType::ReaderOverview
                                    : FormatUtil::HelpContentType::WriterOverview);
    QVUXStringPairList contexts;
    if (!overview.isEmpty())
        contexts.append({overview, isSource ? tr("Reader Overview") : tr("Writer Overview")});
    // The dialog's own context is added for every format, after the format's overview if there is
    // one.
    contexts.append({helpContext_, helpTitle(helpContext_, isSource)});
    setHelpContexts(contexts);
}

QString QVUXFormatDialog::helpTitle(const QString &context, bool isSource)
{
    const QHash<QString, QString> titles{
        {"lmh_format_prompt_default", tr("Add a Reader")},
        {"lmh_format_prompt_reader_schema", tr("Add a Reader as Resource")},
        {"lmh_format_prompt_writer", tr("Add a Writer")},
        {"lmh_ft_manage", tr("Manage Feature Types")},
        {"lmh_ft_update", tr("Update Feature Types")},
        {"lmh_format_prompt_update_reader_writer",
         isSource ? tr("Update a Reader") : tr("Update a Writer")},
    };
    // A context without an entry gets the title "Add a Reader". This includes
    // "lmh_format_prompt_reader", the default that takeKeywords() sets for a reader.
    return titles.value(context, titles["lmh_format_prompt_default"]);
}
