/*
 * Edits an attribute name with a combo box of the available attributes, or with a bare line edit
 * while there are none. getCustomValueEntryWidget() picks the form and records it in
 * lineEditOnly_, which the update methods consult to go either to QVUXParameterChoice or straight
 * to QVUXParameter. In both forms attributeBox_ holds the offered names and feeds the menu and the
 * selection dialog. A stored name that the box lacks may be appended, and box, validator and menu
 * must then change together. explainAvailability() has to follow each change of the entries, as
 * its texts depend on them.
 */
#include "paramwidgets/choices/QVUXParameterAttr.h"

#include "editors/QVUXAttributeComboBox.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramwidgets/choices/QVUXValidateNewAttr.h"
#include "platform/core/QVUXCore.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/ValueText.h"
#include "platform/parammodel/validatefuncs/MultiStringValidateFunc.h"
#include "platform/parammodel/validatefuncs/StringListValidateFunc.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"

#include <QMenu>

#include <algorithm>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterAttr> registration{
    "ATTR", "ATTR_OR_LIST_ATTR", "LIST_ATTR", "LIST_ATTR_NESTED", "LIST_NAME"};

// Longer lists are also offered in a dialog.
constexpr int kMaxEntriesWithoutDialog = 10;

} // namespace

QVUXParameterAttr::QVUXParameterAttr(model::Parameter &parameter, QWidget *parent)
    : QVUXParameterChoice(parameter, parent, false)
    , attributeBox_(new QVUXAttributeComboBox(parameter.caption(), parameter.name(), this))
{
    setCaseSensitive();
    setComboBox(attributeBox_);
    applyListMode();
    setupUi();
    lineEdit()->setTrimWhitespace(isEditable());
}

// Defined here, where the validator classes are complete types, as destroying offeredNames_
// requires.
QVUXParameterAttr::~QVUXParameterAttr() = default;

def::AttributeSettings QVUXParameterAttr::attributeSettings() const
{
    const auto *attributes = definition().choiceSettings.getIf<def::AttributeSettings>();
    return attributes ? *attributes : def::AttributeSettings();
}

void QVUXParameterAttr::applyListMode()
{
    attributeBox_->setExpandListAttribute(attributeSettings().expandLists());
    // The constructor calls this before setupUi(), when the check may not exist yet;
    // addValidationFunctions() calls it again once it does. Braces are allowed in typed names only
    // while lists are not expanded.
    if (newNameCheck_)
        newNameCheck_->setAllowBraces(!attributeSettings().expandLists());
}

void QVUXParameterAttr::addValidationFunctions(model::MultiStringValidateFunc *functions)
{
    if (!isEditable()) {
        QVUXParameterChoice::addValidationFunctions(functions);
        choiceListValidator()->setMessage(tr("Attribute does not exist."));
        return;
    }
    // In an editable box a name need not be in the list, so this list is not added to the
    // functions and rejects nothing. It is kept by this object and tells needsEntryFor() which
    // names are on offer. The check for new names is owned by the functions, and newNameCheck_
    // merely points to it.
    offeredNames_ = std::make_unique<model::StringListValidateFunc>();
    setChoiceListValidator(offeredNames_.get());
    newNameCheck_ = functions->addValidator(std::make_unique<QVUXValidateNewAttr>());
    applyListMode();
}

QWidget *QVUXParameterAttr::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    // A box that is not editable gets an entry for its stored value later, in
    // updateFromLiteralParameterValue(), so it is not treated as empty even when the choice set
    // is.
    const bool listsItsValue = !isEditable() && !parameter()->displayValueString().isEmpty();
    lineEditOnly_ = choiceSet() && choiceSet()->elements().isEmpty() && !listsItsValue;
    if (!lineEditOnly_)
        return QVUXParameterChoice::getCustomValueEntryWidget(hostsLineEdit);

    // Hidden, the box still serves the value menu and the dialog with attributes that come later.
    attributeBox_->hide();
    connect(attributeBox_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXParameterAttr::changeParameterValue);
    setLineEditReadOnly(!isEditable());
    // No widget is returned and hostsLineEdit is left alone, as the line edit stands by itself in
    // this form.
    return nullptr;
}

void QVUXParameterAttr::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu) {
        // What the line edit says while there are no attributes is wanted before the menu.
        explainAvailability();
        return;
    }

    // The menu has to be created before explainAvailability(), which sets its title and disables
    // it when there is nothing to choose.
    QMenu *names = createChoiceMenu({}, menu);
    if (attributeSettings().showIcon)
        names->setIcon(icon(Icon::AttributeValue));
    explainAvailability();

    QMenu *values = attributeValueMenu();
    if (!values) {
        menu->addMenu(names);
        return;
    }
    // Both insertions go before the values menu, which gives the order names, separator, values.
    menu->insertMenu(values->menuAction(), names);
    menu->insertSeparator(values->menuAction());
    values->setIcon({});
    attributeValueAction()->setIcon({});
}

bool QVUXParameterAttr::hasAttributes() const
{
    // The empty entry of an optional parameter comes first.
    return !attributeBox_->itemText(attributeBox_->count() - 1).isEmpty();
}

void QVUXParameterAttr::explainAvailability()
{
    const QString none =
        choosesLists() ? tr("No List Attributes Available") : tr("No Attributes Available");
    const QString select = choosesLists() ? tr("Select List Attribute") : tr("Select Attribute");
    if (QMenu *menu = choiceMenu()) {
        menu->setTitle(hasAttributes() ? select : none);
        menu->setEnabled(hasAttributes());
    }

    // Only a read-only line edit without a box needs the advice, since the user can neither type
    // nor choose there.
    if (!lineEditOnly_ || isEditable())
        return;
    const QString advice =
        choosesLists()
            ? tr("Please connect an input list attribute from another transformer or feature type")
            : tr("Please connect an input attribute from another transformer or feature type");
    lineEdit()->setDefaultText(hasAttributes() ? QString() : none);
    lineEdit()->setTooltipHint(hasAttributes() ? QString() : advice);
}

void QVUXParameterAttr::changeParameterValue(int index)
{
    const QString name = attributeBox_->itemData(index).toString();
    // With lists expanded, the entry of a list itself is no value, as one of its elements is
    // wanted. Index -1 arrives when the selection is cleared, also by the call below.
    if (index < 0 || (attributeSettings().expandLists() && isListAttribute(name)))
        return;
    if (!lineEditOnly_) {
        QVUXParameterChoice::changeParameterValue(index);
        return;
    }
    // Clearing the index lets the same attribute be chosen twice in a row, since
    // currentIndexChanged is not emitted for an unchanged index. The name was copied beforehand.
    attributeBox_->setCurrentIndex(-1);
    setToDisplayValue(name);
}

void QVUXParameterAttr::updateFromUserInputLiteralValue(const QString &text)
{
    // The name of an attribute is what is asked for here, and no reference to its value.
    const ValueTypes supported = parameter()->valueTypes();
    parameter()->setSupportValueType(def::SupportedValueType::Attribute, false);
    if (lineEditOnly_)
        QVUXParameter::updateFromUserInputLiteralValue(text);
    else
        QVUXParameterChoice::updateFromUserInputLiteralValue(text);
    // Putting back the saved set, rather than switching Attribute on, keeps it off where it was
    // not supported before.
    parameter()->setValueTypes(supported);
}

void QVUXParameterAttr::updateFromParameter()
{
    if (parameter()->displayValueType() == ValueType::Attribute)
        parameter()->setDisplayValue(model::attributeReference(parameter()->displayValueString()));
    QVUXParameterChoice::updateFromParameter();
}

void QVUXParameterAttr::updateFromLiteralParameterValue()
{
    if (lineEditOnly_) {
        QVUXParameter::updateFromLiteralParameterValue();
        return;
    }
    // The entry must exist before the base class looks for the stored name among the choices.
    if (const QString name = parameter()->displayValueString(); needsEntryFor(name))
        appendAttribute(name);
    QVUXParameterChoice::updateFromLiteralParameterValue();
}

/// True for an element of an offered list, and for any stored name that could not be typed again.
bool QVUXParameterAttr::needsEntryFor(const QString &name) const
{
    if (name.isEmpty() || name == QVUXCore::kInactiveString || attributeBox_->findText(name) >= 0)
        return false;
    // An editable box relies on addValidationFunctions() having created offeredNames_. Names
    // already in the box were ruled out above, so no duplicate is added.
    return !isEditable() || offeredNames_->accepts(name);
}

void QVUXParameterAttr::appendAttribute(const QString &name)
{
    // Adding the first item to an empty QComboBox can make it the current one. The signals are
    // blocked and the old index is restored, so that adding an entry does not change the
    // parameter's value.
    const QSignalBlocker boxBlocker(attributeBox_);
    const QSignalBlocker lineEditBlocker(lineEdit());
    const int current = attributeBox_->currentIndex();
    attributeBox_->addItem(icon(Icon::AttributeValue), name, name);
    attributeBox_->setCurrentIndex(current);
    // Without this the validator would not know the new entry. The menu is then rebuilt to list
    // it, and its title is set again.
    choiceListValidator()->addString(name);
    initializeChoiceMenu();
    explainAvailability();
}

void QVUXParameterAttr::updateFromParameterConfig()
{
    applyListMode();
    QVUXParameterChoice::updateFromParameterConfig();
    explainAvailability();
}

void QVUXParameterAttr::updateParametersOrAttributes()
{
    // The old set is dropped first so that loadChoices() fetches a new one. The value is then
    // matched against the new entries, which may append its name, and the hints and the browse
    // button come last because they depend on the final entries.
    discardChoiceSet();
    QVUXParameterChoice::updateParametersOrAttributes();
    loadChoices();
    updateFromParameter();
    explainAvailability();
    updateBrowseButton();
}

QIcon QVUXParameterAttr::currentIcon(ValueTypes types) const
{
    const bool showsName = types.testFlag(ValueType::Literal)
                           && parameter()->displayValueType() == ValueType::Literal
                           && !parameter()->value().isEmpty();
    if (showsName && types.testFlag(ValueType::Attribute) && attributeSettings().showIcon)
        return icon(Icon::AttributeValue);
    return QVUXParameter::currentIcon(types);
}

bool QVUXParameterAttr::includeBrowseButton() const
{
    // Ten entries give no browse button and eleven do; the empty entry of an optional parameter
    // counts as well.
    return attributeBox_->count() > kMaxEntriesWithoutDialog;
}

bool QVUXParameterAttr::doEditDialog(QWidget *parent)
{
    QStringList names = attributeBox_->itemTexts();
    names.removeAll({});
    // One dotted name is enough for a tree: "road.name" is then shown below "road". Without dots
    // the list stays flat.
    const bool nested = std::any_of(names.cbegin(), names.cend(),
                                    [](const QString &name) { return name.contains(u'.'); });

    // The dialog runs an event loop, in which this widget may be deleted. The pointer is therefore
    // tested before members are used again, both after the dialog and after
    // expandListSelections().
    const QPointer self(this);
    const std::optional<QStringList> chosen =
        QVUXSelectionDialog({.title = parameter()->captionNoColon(),
                             .items = names,
                             .selected = {parameter()->displayValueString()},
                             .singleSelection = true,
                             .nodeDelimiter = nested ? QChar(u'.') : QChar()},
                            parent);
    if (!self || !chosen || chosen->isEmpty())
        return false;

    QStringList elements = *chosen;
    expandListSelections(elements);
    if (!self || elements.isEmpty())
        return false;
    // The parameter holds one name, so if the expansion yields several elements the first is
    // taken.
    setToDisplayValue(elements.first());
    return true;
}
