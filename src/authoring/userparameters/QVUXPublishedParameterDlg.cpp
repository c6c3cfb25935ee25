/*
 * Lets the user define a user parameter and turns the fields into a definition and its text lines.
 * Each type that is chosen gets a parameter in form_ and a page in defaultValueStack_, created at
 * first use and kept in parametersByKeyword_. current_ points to the one for the chosen type, and
 * the slots of the other fields write to it. Every change of type passes through
 * onCurrentIndexChanged, which applies the rules for configuration, optionality and scripts.
 * Restrictions such as setAllowCfgStringEditingForType belong before setValues, which reads them,
 * and values() collects the result.
 */
#include "authoring/userparameters/QVUXPublishedParameterDlg.h"

#include "authoring/userparameters/config/AuthorableTypes.h"
#include "authoring/userparameters/config/ConfigEditor.h"
#include "authoring/userparameters/config/TypeConfiguration.h"
#include "paramform/parameter/QVUXBuiltInMacros.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/paramdef/Parser.h"
#include "platform/paramdef/guitype/Type.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validatefuncs/NameValidateFunc.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace ui::param;
using namespace userparameters;

namespace {

constexpr char kPythonType[] = "TEXT_EDIT_PYTHON_PARM";
constexpr char kTclType[] = "TEXT_EDIT_TCL_PARM";
// Two quote characters. They are no empty text, so the validator accepts them in a field that must
// be filled.
constexpr char kEmptyConfig[] = "\"\"";
constexpr auto kAllowEmpty = model::SingleStringValidator::AllowEmpty;

// Compares whole keywords, so a script type must not be given suffixes. addSuffixesToTypes leaves
// these two out for that reason.
bool isScripted(const QString &type)
{
    return type == kPythonType || type == kTclType;
}

/// Whether the rest of a DEFAULT_MACRO line gives back @p value as it is.
bool standsOnALine(const QString &value)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (value.contains(u'\n') || value.contains(u'\r'))
        return false;
    // "a b" passes, while " a" and "a " don't, as blanks at the ends could be taken for
    // separators. The empty text is tested first because it has no front or back character.
    return value.isEmpty() || (!isBlank(value.front()) && !isBlank(value.back()));
}

/// A label's mnemonic passes over a buddy that only hands the focus on.
QWidget *focusTarget(QWidget *widget)
{
    // Proxies can be chained, so the search goes on to the last one. Null in gives null out.
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

} // namespace

QVUXPublishedParameterDlg::QVUXPublishedParameterDlg(def::IUIContext *context,
                                                     bool showTypeControls, QWidget *parent)
    : QVUXDialog(kHelpContext, parent)
    , form_(new model::Form(context))
    , identifierValidator_(new model::SingleStringValidator(this))
    , promptValidator_(new model::SingleStringValidator(this))
    , configValidator_(new model::SingleStringValidator(this))
    , typeCombo_(new QVUXComboBox("Type", this))
    , identifierEdit_(new QVUXLineEdit("Name", this))
    , publishedCheck_(new QVUXCheckBox("P&ublished", tr("Published"), this))
    , requiredCheck_(new QVUXCheckBox("&Required", tr("Required"), this))
    , promptEdit_(new QVUXLineEdit("Prompt", this))
    , attrAssignmentCheck_(new QVUXCheckBox("attrAssignment", QString(), this))
    , configEdit_(new QVUXLineEdit("Config", this))
    , configButton_(new QVUXToolButton("Config", this))
    , defaultValueStack_(new QVUXStackedParameter(form_, this))
    , showTypeControls_(showTypeControls)
{
    // As a younger child than the stack, the form outlives its widgets.
    form_->setParent(this);

    setWindowTitle(tr("Add/Edit User Parameter"));
    // Without a context there is nothing to list attributes from, so the types that name
    // attributes are left out. Filling comes before connectFields, because the first item already
    // changes the current index and no parameter exists yet.
    fillTypeCombo(context != nullptr);
    setupUi();
    setupValidation();
    connectFields();
    if (!showTypeControls) {
        hideTypeControls();
        showConfigStringEditor(false);
    }
    // This creates the first parameter and sets current_. The line after it needs that, since
    // checking the box runs a slot that writes to current_.
    setTypeComboBoxIndex(typeCombo_->findData(QString("TEXT")));
    publishedCheck_->setChecked(true);
}

// Types without a label aren't offered. A parameter that has one is handled by addOtherType.
void QVUXPublishedParameterDlg::fillTypeCombo(bool withAttributeTypes)
{
    for (const AuthorableType &type : authorableTypes()) {
        if (type.label && (withAttributeTypes || !type.namesAttributes))
            typeCombo_->addItem(authorableTypeLabel(type), QString(QLatin1String(type.keyword)));
    }
    // Sorting by label moves the items, so an index has to be looked up with findData and can't be
    // taken from the order of the table.
    typeCombo_->model()->sort(0);
}

// Creates the rows from top to bottom. The labels that are kept in members are those that are
// later hidden, disabled or reworded.
void QVUXPublishedParameterDlg::setupUi()
{
    // A space typed into the name turns into an underscore.
    identifierEdit_->setAutoCorrect(' ', '_');
    identifierEdit_->setMinimumWidth(getTextWidthForWidget("A_TYPICAL_IDENTIFIER", this));
    configButton_->setHorizontalEllipsis();
    defaultValueStack_->setObjectName("DefaultValueStack");

    auto *grid = new QGridLayout;
    typeLabel_ = addRow(grid, tr("&Type:"), {typeCombo_});
    addRow(grid, tr("Parameter &Identifier:"), {identifierEdit_, publishedCheck_, requiredCheck_});
    promptLabel_ = addRow(grid, tr("&Prompt:"), {promptEdit_});
    attrAssignmentLabel_ =
        addRow(grid, tr("Disable Attribute Assignment:"), {attrAssignmentCheck_});
    configLabel_ = addRow(grid, tr("&Configuration:"), {configEdit_, configButton_});
    defaultLabel_ = addRow(grid, tr("Default &Value:"), {defaultValueStack_});
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(5);
    layout->addStretch(1);
    // OK follows validatedFields(), to which setupValidation adds the line edits and
    // showDefaultValue the default value.
    QVUXEnableWhenValid(addButtonRow(layout)->button(QDialogButtonBox::Ok), validatedFields());
}

// The first field is the label's buddy and takes the spare width, and the others keep their size.
// The list must not be empty.
QLabel *QVUXPublishedParameterDlg::addRow(QGridLayout *grid, const QString &text,
                                          const QList<QWidget *> &fields)
{
    auto *label = new QLabel(text, this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(fields.first());

    auto *line = new QHBoxLayout;
    for (QWidget *field : fields)
        line->addWidget(field, field == fields.first() ? 1 : 0);

    // An empty QGridLayout already counts one row, so the first line lands in row 1 and row 0
    // stays unused.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addLayout(line, row, 1);
    return label;
}

// Only attaches the validators. Their rules come later: setInvalidNames for the name,
// onPublishedCheckChange for the prompt and applyConfigRule for the configuration.
void QVUXPublishedParameterDlg::setupValidation()
{
    identifierEdit_->setVUXValidator(identifierValidator_);
    promptEdit_->setVUXValidator(promptValidator_);
    configEdit_->setVUXValidator(configValidator_);
    for (QVUXLineEdit *edit : {identifierEdit_, promptEdit_, configEdit_})
        edit->registerValidator(validatedFields());
}

void QVUXPublishedParameterDlg::connectFields()
{
    using Self = QVUXPublishedParameterDlg;
    connect(typeCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Self::onCurrentIndexChanged);
    // textChanged is also sent for setText, so a configuration that the code puts in reaches
    // current_ just like one that is typed.
    connect(configEdit_, &QLineEdit::textChanged, this, &Self::onCfgStringChanged);
    connect(configButton_, &QToolButton::clicked, this, &Self::execEditDialog);
    connect(publishedCheck_, &QCheckBox::toggled, this, &Self::onPublishedCheckChange);
    connect(requiredCheck_, &QCheckBox::toggled, this, &Self::setCurrentParameterOptional);
    connect(attrAssignmentCheck_, &QCheckBox::toggled, this, &Self::setCurrentParameterLiteral);
}

// Adds the names of the built-in and path macros to those of the caller. Each call replaces the
// former list.
void QVUXPublishedParameterDlg::setInvalidNames(const QStringList &names)
{
    const QVUXBuiltInMacros &macros = QVUXBuiltInMacros::instance();
    identifierValidator_->setFunction(std::make_unique<model::NameValidateFunc>(
        names + macros.allMacroNames() + macros.pathMacros()));
}

void QVUXPublishedParameterDlg::setDefaultable(bool defaultable)
{
    defaultable_ = defaultable;
    showDefaultValue();
}

// The box has a negative sense: checked means that attributes are not accepted. It is hidden but
// still drives current_ through its slot.
void QVUXPublishedParameterDlg::setLiteralOnly()
{
    showAttrAssignment(false);
    attrAssignmentCheck_->setChecked(true);
}

void QVUXPublishedParameterDlg::setPublishable(bool publishable)
{
    publishedCheck_->setVisible(publishable);
}

// Also sets Required to the opposite, so a caller that wants another combination has to set it
// afterwards, as setValues does.
void QVUXPublishedParameterDlg::setPublished(bool published)
{
    publishedCheck_->setChecked(published);
    requiredCheck_->setChecked(!published);
}

// Has to precede setValues, since addOtherType and applyConfigRule read it while the type is being
// loaded.
void QVUXPublishedParameterDlg::setAllowCfgStringEditingForType(const QString &keyword)
{
    cfgEditableType_ = keyword;
}

// The entries become defaults in the dialog's own form, under the names that a configuration can
// refer to.
void QVUXPublishedParameterDlg::setQueryDefaultValues(const QHash<QString, QString> &values)
{
    for (auto entry = values.begin(); entry != values.end(); ++entry)
        form_->setDefaultValue(entry.key(), entry.value());
}

void QVUXPublishedParameterDlg::hideTypeControls()
{
    typeLabel_->hide();
    typeCombo_->hide();
    showAttrAssignment(false);
    // From here on values() reports attribute assignment as allowed, whatever the hidden box says.
    typeSelectable_ = false;
}

void QVUXPublishedParameterDlg::showAttrAssignment(bool visible)
{
    attrAssignmentLabel_->setVisible(visible);
    attrAssignmentCheck_->setVisible(visible);
}

void QVUXPublishedParameterDlg::showConfigStringEditor(bool visible)
{
    configLabel_->setVisible(visible);
    configEdit_->setVisible(visible);
    configButton_->setVisible(visible);
}

// Shows the row only if the caller wants a default and the type has a widget. The validator comes
// and goes with it, so that a value out of sight can't disable OK.
void QVUXPublishedParameterDlg::showDefaultValue()
{
    QVUXParameter *page = currentPage();
    const bool shown = defaultable_ && page;
    // Each type has a page of its own, so the label's mnemonic has to be pointed at the new one.
    defaultLabel_->setBuddy(focusTarget(page));
    defaultLabel_->setVisible(shown);
    defaultValueStack_->setVisible(shown);
    if (shown)
        validatedFields()->add(defaultValueStack_->validator());
    else
        validatedFields()->remove(defaultValueStack_->validator());
}

// Loads a definition. The type has to be chosen before the configuration and the default are set,
// because choosing it switches current_ and writes a configuration text of its own.
void QVUXPublishedParameterDlg::setValues(const def::PublishedParameter &parameter,
                                          const QString &guiLine)
{
    // For a parameter WIDTH, the prompts "WIDTH" and "WIDTH:" say nothing new, and the field stays
    // empty. values() puts the name back if the parameter is unpublished.
    const bool promptIsName =
        parameter.prompt == parameter.name || parameter.prompt == parameter.name + ':';
    identifierEdit_->setText(parameter.name);
    promptEdit_->setText(promptIsName ? QString() : parameter.prompt);
    requiredCheck_->setChecked(!parameter.optional);
    publishedCheck_->setChecked(parameter.published);
    attrAssignmentCheck_->setChecked(!parameter.attributeAssignment);

    // Has to happen before the search below, which compares whole keywords: a type stored with its
    // suffixes would not be found among the bare ones.
    addSuffixesToTypes(parameter.type);
    const int index = typeCombo_->findData(parameter.type);
    const bool hasOptions = parameter.type == "ATTR_ENCODED" && !parameter.config.isEmpty();
    // ATTR_ENCODED with a configuration is treated like an unlisted type even though a listed one
    // may match, so its definition is taken from guiLine.
    setTypeComboBoxIndex(index < 0 || hasOptions ? addOtherType(parameter.type, guiLine) : index);
    configEdit_->setText(loadConfig(parameter));

    // The marker for an inactive value is not something to show the user, so the field is empty
    // instead.
    const bool unused = parameter.defaultValue == QVUXCore::kInactiveString;
    current_->setValue(unused ? QString() : parameter.defaultValue);
    if (QVUXParameter *page = currentPage())
        page->updateFromParameter();
}

/// Whatever the user changes the type to, it goes on taking attributes and being encoded.
void QVUXPublishedParameterDlg::addSuffixesToTypes(const QString &loadedType)
{
    for (int i = 0; i < typeCombo_->count(); ++i) {
        const QString keyword = typeCombo_->itemData(i).toString();
        if (!isScripted(keyword))
            typeCombo_->setItemData(i, withSuffixes(keyword, loadedType.contains("_OR_ATTR"),
                                                    loadedType.contains("_ENCODED")));
    }
}

// Adds an item for a type that isn't in the list and returns its index. The page is made before
// the item is selected, so onCurrentIndexChanged finds it and doesn't create a plain one. If
// guiLine can't be parsed, the plain one is used.
int QVUXPublishedParameterDlg::addOtherType(const QString &type, const QString &guiLine)
{
    // values() returns this keyword unchanged instead of composing one from the settings of
    // current_.
    otherTypeKeyword_ = type;
    if (std::optional<def::Parameter> definition = def::parseGuiLine(guiLine)) {
        // Pages are found by parameter name, and those of the listed types are named after their
        // keywords. A user parameter that is itself called TEXT would collide with the page for
        // TEXT, so it takes the name of its type here.
        if (parametersByKeyword_.contains(definition->name))
            definition->name = type;
        addPage(type, definition->guiType());
    }
    hideTypeControls();
    if (type != cfgEditableType_)
        showConfigStringEditor(false);

    // Added at the end and not sorted in, so the earlier indexes stay valid.
    typeCombo_->addItem(tr("Other"), type);
    return typeCombo_->count() - 1;
}

/// Returns the text for the configuration field.
QString QVUXPublishedParameterDlg::loadConfig(const def::PublishedParameter &parameter)
{
    // The part split off here is kept aside and not shown. connectionSuffix() gives it back, so
    // that values() can append it again.
    if (parameter.type.startsWith(kNamedConnectionType)) {
        const ConnectionConfig connection = splitConnectionConfig(parameter.config);
        namedConnectionSuffix_ = connection.suffix;
        if (!connection.namesServices && !showTypeControls_)
            showConfigStringEditor(true);
        return connection.shown;
    }
    // A field that the user can't see must not hold OK back by being empty.
    const bool outOfReach = configEdit_->isEnabled() && configEdit_->isHidden();
    return outOfReach && parameter.config.isEmpty() ? kEmptyConfig : parameter.config;
}

// Builds the definition from the fields without changing them. The type gets its suffixes from
// what current_ now supports, unless it is an unlisted one.
def::PublishedParameter QVUXPublishedParameterDlg::values() const
{
    const bool published = publishedCheck_->isChecked();
    const bool attributeAssignment = !typeSelectable_ || !attrAssignmentCheck_->isChecked();
    const QString listedType = withSuffixes(
        current_->type(), attributeAssignment && current_->supportsAttributeReference(),
        current_->encodedOrPartsEncoded());
    // An unpublished parameter may have an empty prompt and then uses its name. For a published
    // one the prompt's validator demands a text.
    const bool promptsWithName = !published && promptEdit_->text().isEmpty();

    QString type = otherTypeKeyword_.isEmpty() ? listedType : otherTypeKeyword_;
    QString defaultValue = current_->outputValue();
    // A default of two lines, for example, can't follow the name on a DEFAULT_MACRO line. It is
    // encoded, and the type gets the encoded suffix so that the two agree. A type that is already
    // encoded is left alone.
    if (!standsOnALine(defaultValue) && !def::guitype::Type::isEncodedType(type)) {
        type = withSuffixes(type, false, true);
        defaultValue = QVUXQaptEncode(defaultValue);
    }
    return {.optional = !requiredCheck_->isChecked(),
            .published = published,
            .attributeAssignment = attributeAssignment,
            .type = type,
            .name = identifierEdit_->text(),
            .prompt = QVUXMakePrompt(promptsWithName ? identifierEdit_->text()
                                                     : promptEdit_->text().trimmed()),
            .config = configEdit_->text() + connectionSuffix(),
            .defaultValue = defaultValue};
}

QStringList QVUXPublishedParameterDlg::definitionLines(const def::PublishedParameter &parameter)
{
    // values() leaves nothing in the default that would end the line.
    QStringList lines{"DEFAULT_MACRO " + parameter.name + ' ' + parameter.defaultValue};
    // The GUI line is what prompts for the value, so an unpublished parameter has only the line
    // above.
    if (parameter.published) {
        def::guitype::Flags flags;
        flags.setFlag(def::guitype::Flag::Optional, parameter.optional);
        lines.append(def::guitype::Type(parameter.type, flags, parameter.name, parameter.config,
                                        parameter.prompt)
                         .toGuiLine());
    }
    return lines;
}

// The user may have changed the type since loading, and the stored part must not end up in the
// configuration of another one.
QString QVUXPublishedParameterDlg::connectionSuffix() const
{
    return current_->type() == kNamedConnectionType ? namedConnectionSuffix_ : QString();
}

// The combo box sends no signal if the index stays the same, yet the page and the rules may still
// have to be brought up to date, so the slot is called directly.
void QVUXPublishedParameterDlg::setTypeComboBoxIndex(int index)
{
    if (index == typeCombo_->currentIndex())
        onCurrentIndexChanged();
    else
        typeCombo_->setCurrentIndex(index);
}

// Switches the dialog to the chosen type. current_ is replaced first, since each step after it
// works on the new parameter.
void QVUXPublishedParameterDlg::onCurrentIndexChanged()
{
    // Taken before current_ changes, for the rule that derives a configuration from the former
    // type. It is empty on the first call, from the constructor.
    const QString previousType = current_ ? current_->type() : QString();
    const QString keyword = typeCombo_->currentData().toString();
    // A type chosen before keeps its parameter, and with it the default value and configuration
    // entered then.
    if (!parametersByKeyword_.contains(keyword))
        addPage(keyword, def::guitype::Type(keyword, def::guitype::Flag::Optional, keyword, {},
                                            tr("Value")));
    current_ = parametersByKeyword_.value(keyword);
    // The page goes by the parameter's name, which for an unlisted type can differ from the
    // keyword.
    defaultValueStack_->setPageByName(current_->name());

    showDefaultValue();
    applyConfigRule(previousType);
    setCurrentParameterOptional();
    setCurrentParameterLiteral();
    applyScriptRule();
    autoTabOrder(this);
}

void QVUXPublishedParameterDlg::addPage(const QString &keyword, const def::guitype::Type &guiType)
{
    model::Parameter *parameter = form_->addFromGuiType(guiType);
    parameter->setAttributesFromContext(false);
    // No host would hear of a user parameter that was created in this form.
    parameter->setAllowCreateUserParameter(false);
    // The keyword is the key because the combo box holds keywords, while the stack looks up the
    // same parameter by name.
    parametersByKeyword_.insert(keyword, parameter);
    defaultValueStack_->addParameter(parameter, false);
}

/// Null for a type that has no widget.
QVUXParameter *QVUXPublishedParameterDlg::currentPage() const
{
    return defaultValueStack_->parameter(current_->name());
}

// Settles which configuration a newly chosen type starts with, and whether the user may edit it.
void QVUXPublishedParameterDlg::applyConfigRule(const QString &previousType)
{
    const QString type = current_->type();
    QString config = current_->configString();
    // A type's own configuration has priority. Only if it has none is one derived from the former
    // type and its text, which the field still holds until setText below.
    if (config.isEmpty())
        config = initialConfig(type, previousType, configEdit_->text());
    if (current_->definition().listDelimiter().isEmpty())
        config = withoutTreeDelimiter(config);
    current_->setConfigString(config);
    configEdit_->setText(config);

    const bool editable = isConfigurable(type) || type == cfgEditableType_;
    configLabel_->setEnabled(editable);
    configEdit_->setEnabled(editable);
    configButton_->setEnabled(editable);
    // A field that the user can't edit is allowed to be empty, or OK could never be reached.
    configValidator_->setOption(kAllowEmpty, !editable || configIsOptional(type));
}

/// A script computes the value, so there is nothing to prompt for.
void QVUXPublishedParameterDlg::applyScriptRule()
{
    const bool scripted = isScripted(current_->type());
    publishedCheck_->setEnabled(!scripted);
    promptLabel_->setEnabled(!scripted);
    promptEdit_->setEnabled(!scripted);
    // Unchecking the box runs onPublishedCheckChange, which allows an empty prompt and updates
    // whether the value may be missing.
    if (scripted) {
        publishedCheck_->setChecked(false);
        promptEdit_->setText(current_->type() == kPythonType ? tr("Python Script")
                                                             : tr("Tcl Script"));
    }
}

void QVUXPublishedParameterDlg::onCfgStringChanged(const QString &config)
{
    current_->setConfigString(config);
}

// An unpublished parameter prompts nobody, so what is entered is its value and not a default, and
// the prompt may be empty.
void QVUXPublishedParameterDlg::onPublishedCheckChange()
{
    const bool published = publishedCheck_->isChecked();
    defaultLabel_->setText(published ? tr("Default &Value:") : tr("&Value:"));
    promptValidator_->setOption(kAllowEmpty, !published);
    setCurrentParameterOptional();
}

// The field insists on a value only if the parameter is required and unpublished. Both check boxes
// and each change of type lead here.
void QVUXPublishedParameterDlg::setCurrentParameterOptional()
{
    // Whoever is prompted for a published parameter can still supply the value that it requires.
    current_->setOptional(publishedCheck_->isChecked() || !requiredCheck_->isChecked());
    if (QVUXParameter *page = currentPage())
        page->updateFromParameter();
}

// Passes the box on to the parameter of the chosen type. Since every type has its own,
// onCurrentIndexChanged calls this again after a switch.
void QVUXPublishedParameterDlg::setCurrentParameterLiteral()
{
    current_->setLiteralOnly(attrAssignmentCheck_->isChecked());
    if (QVUXParameter *page = currentPage())
        page->updateParametersOrAttributes();
}

// Opens the configuration editor for the current type. No result leaves the text alone, and a new
// one reaches current_ through the field's textChanged signal.
void QVUXPublishedParameterDlg::execEditDialog()
{
    const ConfigEditor editor{.config = configEdit_->text(),
                              .connectionSuffix = connectionSuffix(),
                              .context = form_->uiContext(),
                              .parent = this};
    if (const std::optional<QString> config = editor.edit(current_->type()))
        configEdit_->setText(*config);
}

int QVUXPublishedParameterDlg::exec()
{
    // The rows gain nothing from more height, so the dialog can't be made taller than its contents
    // ask for. The hint is taken here, after the caller has hidden what it doesn't need.
    setMaximumHeight(sizeHint().height());
    return QVUXDialog::exec();
}

void QVUXPublishedParameterDlg::showEvent(QShowEvent *event)
{
    QVUXDialog::showEvent(event);
    // Rows can have been shown or hidden since the last change of type, so the tab order is worked
    // out again.
    autoTabOrder(this);
}
