// The value, its validation and the row in the form. The selection dialog has a file of its own.

#include "paramwidgets/lists/QVUXParameterListBox.h"

#include "paramform/parameter/QVUXParameterCheckableCompleterHandler.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/ValueText.h"
#include "platform/parammodel/validatefuncs/MultiPartStringValidateFunc.h"
#include "platform/parammodel/validatefuncs/MultiStringValidateFunc.h"
#include "platform/parammodel/validatefuncs/StringListValidateFunc.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "util/Icons.h"

#include <QEvent>
#include <QMenu>

using namespace ui::param;

namespace {
// Needs no call: as a namespace-scope object it is constructed during static initialization, and
// hands over its names then.
const QVUXParameterRegistration<QVUXParameterListBox> registration{
    "ATTRLIST",      "ATTRLIST_COMMAS", "ATTR_LISTBOX",      "CLASSICLISTBOX",
    "EXPOSED_ATTRS", "LISTBOX",         "LIST_ATTRS_NESTED", "LOOKUP_LISTBOX",
    "MULTI_SELECT",  "ORDEREDLIST",     "SINGLE_SELECT"};
}

QVUXParameterListBox::QVUXParameterListBox(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , itemValidator_(std::make_shared<model::StringListValidateFunc>())
{
    // Comes first because installCompleter depends on singleSelection_, which is read from the
    // definition here.
    updateFromDefinition();
    setupUi();
    installCompleter();
}

// Cuts each list to the length of the other, so that values and texts pair up by position. Three
// values with two texts give two pairs.
QString QVUXParameterListBox::createConfigString(const QStringList &values,
                                                 const QStringList &displayTexts)
{
    return QVUXParameterChoice::createConfigString(values.mid(0, displayTexts.size()),
                                                   displayTexts.mid(0, values.size()));
}

// Rebuilds everything derived from the definition, in order of dependence: the delimiters and
// flags, then the choice set, then the translations made from it, and last the accepted items,
// whose texts come from choices_.
void QVUXParameterListBox::updateFromDefinition()
{
    readSettings();
    if (attributeList_)
        parameter()->updateAttributesFromContext();
    discardChoiceSet();
    choices_ = ListChoices(*parameter(), choiceSet());
    collectAcceptedItems();
    // Null until addValidationFunctions has run, which does this configuration itself.
    if (listValidator_)
        configureListValidator();
}

// A non-empty nodeDelimiter_ is what later allows the dialog to be a tree, so a plain list clears
// it, and a tree in turn rules out ordering. With settings of neither kind the members keep their
// present values.
void QVUXParameterListBox::readSettings()
{
    if (const auto *list = definition().settingsIf<def::ListboxSettings>()) {
        delimiter_ = list->delimiter;
        nodeDelimiter_.clear();
        singleSelection_ = list->singleSelection;
        allowOrdering_ = list->allowOrdering;
    } else if (const auto *tree = definition().settingsIf<def::TreeSettings>()) {
        delimiter_ = tree->delimiter;
        nodeDelimiter_ = tree->nodeDelimiter;
        singleSelection_ = tree->singleSelection;
        allowOrdering_ = false;
    }
}

void QVUXParameterListBox::collectAcceptedItems()
{
    // Refilled in place rather than replaced, since the list validator shares this object and
    // would otherwise go on checking against the old items.
    itemValidator_->clear();
    for (const def::ChoiceElement &choice : definition().choices)
        itemValidator_->addString(choices_.displayText(choice));

    const auto *attributes = definition().choiceSettings.getIf<def::AttributeSettings>();
    attributeList_ = attributes && definition().choices.isEmpty();
    if (choiceSet()) {
        for (const def::ChoiceElement &element : choiceSet()->elements()) {
            itemValidator_->addAttributeName(element.display(),
                                             attributes && attributes->expandLists());
            // Here both the display text and the value of an element are accepted as an item.
            if (offersExposableAttributes())
                itemValidator_->addString(element.value);
        }
    }

    if (parameter()->supportsAttributeReference()) {
        for (const QString &name : parameter()->getAttributes()) {
            itemValidator_->addAttributeName(model::attributeReference(name), true);
            // Once references to attribute values are accepted too, the items are no longer
            // attribute names alone, which changes the wording and icons chosen elsewhere.
            attributeList_ = false;
        }
    }
}

// Judged by what the item validator holds, so the answer follows a changed definition only after
// collectAcceptedItems has run.
bool QVUXParameterListBox::hasChoices() const
{
    return !itemValidator_->strings().isEmpty();
}

bool QVUXParameterListBox::offersExposableAttributes() const
{
    return definition().choiceSettings.is<def::ExposableFormatAttributeSettings>();
}

void QVUXParameterListBox::addValidationFunctions(model::MultiStringValidateFunc *functions)
{
    // The pointer kept here does not own the validator, which was moved into the functions object.
    // It splits the text at the delimiter and has itemValidator_ judge the parts.
    listValidator_ = functions->addValidator(
        std::make_unique<model::MultiPartStringValidateFunc>(itemValidator_, delimiter_));
    listValidator_->setMessage(tr("The following attribute(s) are missing: %1"));
    configureListValidator();
}

// Runs again whenever the definition is read, as the delimiter and the selection mode may both
// have changed.
void QVUXParameterListBox::configureListValidator()
{
    listValidator_->setSeparator(delimiter_);
    listValidator_->setAllowMultipleParts(!singleSelection_);
}

void QVUXParameterListBox::installCompleter()
{
    if (singleSelection_)
        return;
    // Filling it costs more than the rest of the row, and most lists are never typed into.
    setCompleterHandlerMaker([this] {
        // The delimiter is read when the handler is made, not when this maker is installed.
        return std::make_unique<QVUXParameterCheckableCompleterHandler>(this, delimiter_);
    });
}

void QVUXParameterListBox::updateCompleterCheckStates()
{
    // One made later takes its check marks from the text then.
    if (auto *list = qobject_cast<QVUXParameterCheckableCompleterHandler *>(madeCompleterHandler()))
        list->updateModelCheckStates();
}

void QVUXParameterListBox::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    // Created without a text, which updateSelectionAction fills in. Without a menu the action
    // stays null, and that method then does nothing.
    selectionAction_ = menu->addAction({}, this, &QVUXParameterListBox::showListSelection);
    // A QMenu does not show the tooltips of its actions by default, and the advice for an empty
    // list is given in one.
    menu->setToolTipsVisible(true);
    updateSelectionAction();
}

QString QVUXParameterListBox::emptyText() const
{
    return attributeList_ ? tr("No Attributes Available") : tr("Nothing to Select");
}

QString QVUXParameterListBox::emptyAdvice() const
{
    return attributeList_
               ? tr("Please connect an input attribute from another transformer or feature type")
               : tr("Please ensure that the selection list is not empty");
}

void QVUXParameterListBox::updatePlaceholder()
{
    // A disabled list is blank whatever it holds.
    const QString text = hasChoices() ? tr("No items selected.") : emptyText();
    lineEdit()->setDefaultText(isEnabled() ? text : QString());
}

void QVUXParameterListBox::changeEvent(QEvent *event)
{
    // The placeholder depends on isEnabled(), so it has to be worked out again when that changes.
    QVUXParameter::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updatePlaceholder();
}

// Also run when the attributes change, since all these texts depend on whether there are choices
// and not just on the language.
void QVUXParameterListBox::retranslateUi()
{
    updatePlaceholder();
    lineEdit()->setTooltipHint(hasChoices() ? QString() : emptyAdvice());
    setupButtonAndMenu();
}

void QVUXParameterListBox::updateSelectionAction()
{
    if (!selectionAction_)
        return;
    const QString select = attributeList_ ? tr("Select Attributes...") : tr("Change Selection...");
    selectionAction_->setText(hasChoices() ? select : emptyText());
    selectionAction_->setIcon(attributeList_ ? icon(Icon::AttributeValue)
                                             : getIcon(":/images/change_selection.png"));
    selectionAction_->setToolTip(hasChoices() ? QString() : emptyAdvice());
    selectionAction_->setEnabled(hasChoices());
}

void QVUXParameterListBox::setupButtonAndMenu()
{
    updateSelectionAction();

    // A parameter that supports conditionals keeps its button even with nothing to select.
    const bool canBrowse = hasChoices() || definition().supportsConditionals();
    browseButton()->setVisible(canBrowse);
    browseButton()->setEnabled(canBrowse);

    // A line edit that the host has locked stays so when choices arrive.
    if (hasChoices() ? lockedForLackOfChoices_ : !isLineEditReadOnly()) {
        lockedForLackOfChoices_ = !hasChoices();
        setLineEditReadOnly(lockedForLackOfChoices_);
    }
}

// Empty items are skipped, so doubled delimiters add nothing and an empty text gives an empty
// list.
QStringList QVUXParameterListBox::toSelectionList(const QString &text) const
{
    return QVUXStringToList(text, delimiter_, QVUXSplitOption::SkipEmptyItems);
}

QString QVUXParameterListBox::toSelectionString(const QStringList &items) const
{
    return QVUXListToString(items, delimiter_);
}

QStringList
QVUXParameterListBox::getDisplayStringsFromParameterValueString(const QString &value) const
{
    return choices_.displayTexts(toSelectionList(value));
}

QStringList QVUXParameterListBox::getParameterValuesFromDisplayString(const QString &display) const
{
    return choices_.values(toSelectionList(display));
}

// Goes from values to display texts and joins them again. If A and B share the text "Red", a value
// holding both is shown as the single item "Red".
QString QVUXParameterListBox::localizedDisplayText(const QString &text) const
{
    return toSelectionString(getDisplayStringsFromParameterValueString(text));
}

void QVUXParameterListBox::updateFromLiteralParameterValue()
{
    const QString &value = parameter()->displayValueString();
    // The inactive marker is not an item and is shown as a blank line.
    const QString shown =
        value == QVUXCore::kInactiveString ? QString() : localizedDisplayText(value);
    if (shown != lineEdit()->text())
        setLineEdit(shown);
    // Done even if the text was already right, because the check marks are kept apart from it.
    updateCompleterCheckStates();
}

// The argument is not used: the line edit holds display texts, which are translated to values
// here. The text "Red" thus stores both A and B if they share it.
void QVUXParameterListBox::updateFromUserInputLiteralValue(const QString &)
{
    const model::ParameterValue before = parameter()->displayValue();
    const QString value =
        toSelectionString(getParameterValuesFromDisplayString(lineEdit()->text()));
    parameter()->setDisplayValue(value);
    // Compares what the parameter holds before and after, so setting an equal value emits nothing.
    // The signal carries the values, not the texts shown.
    if (parameter()->displayValue() != before)
        emit valueChanged(value);
}

// The line edit must be filled before the value is changed, because
// updateFromUserInputLiteralValue reads the text from there and not from its argument.
void QVUXParameterListBox::showAsUserInput(const QStringList &items)
{
    const QString text = toSelectionString(items);
    setLineEdit(text);
    changeParameterValueFromUserInput(text);
    getNamedStringValidator()->setString(text);
}

void QVUXParameterListBox::updateFromParameter()
{
    QVUXParameter::updateFromParameter();
    // An attribute as value is turned into a list with one item, the reference to it, and then
    // takes the same path as typed text. A disabled parameter is left as it is.
    if (parameter()->enabled() && parameter()->displayValueType() == ValueType::Attribute)
        showAsUserInput({model::attributeReference(parameter()->displayValueString())});
}

void QVUXParameterListBox::updateFromParameterConfig()
{
    // The definition goes first: the completer's choices and the text shown for the value both
    // depend on what it yields. A completer that has not been made yet needs no refresh.
    updateFromDefinition();
    if (QVUXParameterCompleterHandler *completer = madeCompleterHandler())
        completer->refreshChoices();
    updateFromParameter();
    QVUXParameter::updateFromParameterConfig();
}

void QVUXParameterListBox::updateParametersOrAttributes()
{
    // Must precede updateFromDefinition, whose collectAcceptedItems takes the attribute names from
    // the parameter.
    if (parameter()->supportsAttributeReference())
        parameter()->updateAttributesFromContext();
    updateFromDefinition();
    QVUXParameter::updateParametersOrAttributes();
    updateFromParameter();
    // Comes after the items have been collected, as the placeholder, the tooltip, the button and
    // the lock all ask hasChoices().
    retranslateUi();
}

bool QVUXParameterListBox::eventFilter(QObject *watched, QEvent *event)
{
    // A double click opens the same editor as the browse button. Returning true consumes the
    // event, so the line edit does not handle it as well. Conditional values and a disabled widget
    // keep the default handling.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick && isEnabled()
        && parameter()->displayValueType() != ValueType::Conditional) {
        doBrowseButton();
        return true;
    }
    return QVUXParameter::eventFilter(watched, event);
}

QSize QVUXParameterListBox::sizeHint() const
{
    const QSize size = QVUXParameter::sizeHint();
    const QVUXQueryView *view = QVUXQueryView::viewForQuery(parameter()->query());
    if (!size.isValid() || (view && view->getConserveHorizontalSpace()))
        return size;
    // expandedTo takes the larger of each dimension, so the hint can only grow: 120x24 against a
    // minimum of 200x20 gives 200x24.
    return size.expandedTo(getFilenameLineEditMinWidth(lineEdit()));
}
