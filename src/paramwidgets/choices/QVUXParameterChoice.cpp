/*
 * Shows a parameter's value as the selected entry of a combo box or, where editable_ is set, as
 * text that can also be typed. loadChoices() fills the combo box and the texts that
 * choiceListValidator_ accepts in one pass, so that the two agree. A pick by the user reaches the
 * parameter through the index-changed handler and changeParameterValue(), while typed text is
 * turned into a value by updateFromUserInputLiteralValue(). In the other direction
 * updateFromLiteralParameterValue() moves the selection with showingModelValue_ set, which keeps
 * the handler from writing the value back.
 */
#include "paramwidgets/choices/QVUXParameterChoice.h"

#include "editors/QVUXParameterEditor.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramwidgets/choices/ChoiceHint.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXThemeSettings.h"
#include "platform/core/Qapt.h"
#include "platform/core/TextSet.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/validatefuncs/MultiStringValidateFunc.h"
#include "platform/parammodel/validatefuncs/StringListValidateFunc.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXComboBoxModel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "util/Icons.h"

#include <QCompleter>
#include <QEvent>
#include <QMenu>
#include <QScopedValueRollback>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterChoice> registration{
    "CHOICE",  "ENCODING",         "LOOKUP_CHOICE",      "PC_COMPONENT",
    "PC_TYPE", "STRING_OR_CHOICE", "STRING_OR_ENCODING", "STRING_OR_LOOKUP_CHOICE"};

constexpr int kMaxCaptionInMenuTitle = 50;

QString valueAt(const QComboBox &comboBox, int index)
{
    return comboBox.itemData(index).toString();
}

// Reads the mark that QComboBox::insertSeparator() puts on a row.
bool isSeparatorAt(const QComboBox &comboBox, int index)
{
    return comboBox.itemData(index, Qt::AccessibleDescriptionRole).toString() == "separator";
}

/// The entries that the widget made for its combo box.
const QVUXComboBoxModel &entriesOf(const QComboBox &comboBox)
{
    // The cast relies on setComboBox(), which gives the combo box a QVUXComboBoxModel. With a
    // model of another class it would be undefined behaviour.
    return *static_cast<const QVUXComboBoxModel *>(comboBox.model());
}

int indexOfValue(const QComboBox &comboBox, const QString &value)
{
    return entriesOf(comboBox).indexOfValue(value);
}

int indexOfText(const QComboBox &comboBox, const QString &text,
                Qt::CaseSensitivity sensitivity = Qt::CaseSensitive)
{
    return entriesOf(comboBox).indexOfText(text, sensitivity);
}

void appendSeparator(QComboBox &comboBox)
{
    comboBox.insertSeparator(comboBox.count());
}

void setFormatting(QVUXComboBoxModel::Entry &entry, const QFont &plain,
                   const def::ChoiceElement::TextFormatting &formatting)
{
    // An entry without formatting gets no font role, so it keeps following the font of the view.
    if (!formatting.bold && !formatting.italic && !formatting.strikeOut && !formatting.underline)
        return;
    QFont font = plain;
    font.setBold(formatting.bold);
    font.setItalic(formatting.italic);
    font.setStrikeOut(formatting.strikeOut);
    font.setUnderline(formatting.underline);
    entry.setRole(Qt::FontRole, font);
}

/// The line edit where it has been made. A drop-down list needs one only to show a special value,
/// which most rows never hold, so nothing that merely keeps the line edit quiet should make it.
QVUXLineEdit *madeLineEdit(const QVUXParameter &widget)
{
    return widget.hasLineEdit() ? widget.lineEdit() : nullptr;
}

} // namespace

QVUXParameterChoice::QVUXParameterChoice(model::Parameter &parameter, QWidget *parent, bool setUp)
    : QVUXParameter(parameter, parent)
    , editable_(!parameter.definition().is<def::DropdownSettings>())
{
    // Virtual calls made during this constructor reach this class's overrides and not those of a
    // subclass, so a subclass has to set up from its own constructor.
    if (setUp)
        QVUXParameter::setupUi();
}

QWidget *QVUXParameterChoice::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    // A subclass may have installed its own combo box through setComboBox() by now.
    if (!comboBox_)
        setComboBox(new QVUXComboBox(parameter()->name(), this));
    // By default, pressing Enter in an editable combo box would add the typed text as an entry,
    // which the choice-list validator would know nothing of.
    comboBox_->setInsertPolicy(QComboBox::NoInsert);
    loadChoices();

    hostsLineEdit = editable_;
    if (editable_) {
        comboBox_->setLineEdit(lineEdit());
        // Or merely leaving the field would turn a text into the entry that it resembles.
        disconnect(lineEdit(), &QLineEdit::editingFinished, comboBox_, nullptr);
    }
    // Only a combo box with a line edit has a completer, so this comes after setLineEdit().
    // Matching anywhere in the text lets "port" offer "Airport".
    if (QCompleter *completer = comboBox_->completer()) {
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setFilterMode(Qt::MatchContains);
    }

    comboBox_->setVUXValidator(getNamedStringValidator());
    comboBox_->setPopupHandler([this] { popupAboutToBeShown(); });
    // The handler hears of index changes made by code as well as by the user. showingModelValue_
    // tells them apart: while it is set, the selection is following the parameter and nothing may
    // be stored.
    comboBox_->setIndexChangedHandler([this](int index) {
        if (!showingModelValue_)
            changeParameterValue(index);
    });
    return comboBox_;
}

void QVUXParameterChoice::setComboBox(QVUXComboBox *comboBox)
{
    comboBox_ = comboBox;
    comboBox_->setModel(new QVUXComboBoxModel(comboBox_));
}

QVUXComboBoxModel &QVUXParameterChoice::entries() const
{
    return *static_cast<QVUXComboBoxModel *>(comboBox_->model());
}

void QVUXParameterChoice::addValidationFunctions(model::MultiStringValidateFunc *functions)
{
    // An editable widget takes values from outside the list, so it keeps the base class's checks
    // too. A drop-down list is checked against its entries alone.
    if (editable_)
        QVUXParameter::addValidationFunctions(functions);
    // The unique_ptr hands the check over to `functions`; the pointer kept here is borrowed and
    // must not be deleted.
    setChoiceListValidator(
        functions->addValidator(std::make_unique<model::StringListValidateFunc>()));
}

void QVUXParameterChoice::setChoiceListValidator(model::StringListValidateFunc *validator)
{
    choiceListValidator_ = validator;
}

void QVUXParameterChoice::loadChoices()
{
    {
        const QSignalBlocker comboBoxBlocker(comboBox_);
        // Null where no line edit has been made, which QSignalBlocker accepts.
        const QSignalBlocker lineEditBlocker(madeLineEdit(*this));
        const QString previousText = comboBox_->currentText();

        comboBox_->clear();
        if (choiceListValidator_) {
            choiceListValidator_->clear();
            // An empty text has to pass for an optional parameter, whether or not an entry shows
            // one.
            if (parameter()->optional())
                choiceListValidator_->addString({});
        }
        appendAllEntries();

        // The old index means nothing after the refill, so the old text is looked up again: "B" at
        // index 1 of A, B is found at index 2 of A, C, B. If it is gone the index becomes -1, and
        // an editable field gets its text back.
        comboBox_->setCurrentIndex(findIndex(previousText));
        if (comboBox_->currentIndex() < 0 && comboBox_->isEditable())
            setEditorText(previousText);
    }
    // The shown text may be the same as before while the accepted texts are not, so a new check
    // has to be asked for.
    getValidator()->validate();
    comboBox_->recomputeMinimumPopupWidth();
    initializeChoiceMenu();
}

void QVUXParameterChoice::appendAllEntries()
{
    bool hasEmptyValue = false;
    addChoiceSet(definition().choices, translateChoices_, hasEmptyValue);
    appendChoiceSetEntries(hasEmptyValue);
    // getChoices() is a fallback: a single entry from the definition or the choice set is enough
    // to keep it from being asked.
    if (comboBox_->count() == 0) {
        bool translate = false;
        const ChoiceElements elements = getChoices(translate);
        addChoiceSet(elements, translate, hasEmptyValue);
    }
    // A drop-down list has no text to clear, so an optional one needs a blank row to choose
    // nothing, unless some choice already stores an empty value.
    if (parameter()->optional() && !hasEmptyValue && !editable_)
        comboBox_->insertItem(0, QString());
}

void QVUXParameterChoice::appendChoiceSetEntries(bool &hasEmptyValue)
{
    const model::ChoiceSet *choices = choiceSet();
    if (!choices)
        return;

    // Lives until the function returns, so the cursor is still in place when elements() is called
    // below.
    std::optional<QVUXSetCursor> waitCursor;
    if (choices->isSlow())
        waitCursor.emplace();
    const bool areAttributes = choices->settings().is<def::AttributeSettings>();
    appendEntries(choices->elements(), false, hasEmptyValue,
                  areAttributes ? EntryKind::Attribute : EntryKind::Plain);
    // This can turn case sensitivity on but not off, so a subclass's setCaseSensitive() outlasts a
    // choice set that ignores case.
    caseSensitive_ = caseSensitive_ || choices->isCaseSensitive();
}

QVUXParameterChoice::ChoiceElements QVUXParameterChoice::getChoices(bool &)
{
    return {};
}

void QVUXParameterChoice::addChoiceSet(const ChoiceElements &elements, bool translate,
                                       bool &hasEmptyValue)
{
    appendEntries(elements, translate, hasEmptyValue, EntryKind::Plain);
}

// Entries are gathered in a batch and handed to the model in one go. Within a call the display
// text must be unique and the first one wins: of "Metre" storing m and a later "Metre" storing M,
// only m can be picked. Entries from an earlier call are not compared.
void QVUXParameterChoice::appendEntries(const ChoiceElements &elements, bool translate,
                                        bool &hasEmptyValue, EntryKind kind)
{
    if (elements.isEmpty())
        return;
    std::vector<QVUXComboBoxModel::Entry> batch;
    batch.reserve(std::size_t(elements.size()) + 1);
    // Sets the new entries apart from those already there; the extra element reserved above is for
    // this separator.
    if (comboBox_->count() > 0)
        batch.push_back(QVUXComboBoxModel::Entry::separator());

    const bool localized = translate && parameter()->supportsLocalization();
    const QFont plain = comboBox_->font();
    TextSet added;
    added.reserve(elements.size());
    bool shownAsListed = true;
    for (const def::ChoiceElement &element : elements) {
        if (element.isSeparator()) {
            batch.push_back(QVUXComboBoxModel::Entry::separator());
            continue;
        }
        QString display = localized ? element.localizedDisplay() : element.display();
        if (!added.insert(display))
            continue;
        hasEmptyValue = hasEmptyValue || element.value.isEmpty();
        bool namesAttribute = false;
        batch.push_back(makeEntry(element, std::move(display), namesAttribute));
        shownAsListed = shownAsListed && !namesAttribute;
        setFormatting(batch.back(), plain, element.formatting);
    }
    if (choiceListValidator_) {
        // The texts that the entries show, which are those added unless some name attributes.
        if (kind == EntryKind::Plain && shownAsListed)
            choiceListValidator_->addStrings(added);
        else
            acceptTexts(batch, kind);
    }
    // Comes last because the move gives away the batch that acceptTexts() still has to read.
    entries().append(std::move(batch));
}

QVUXComboBoxModel::Entry QVUXParameterChoice::makeEntry(const def::ChoiceElement &element,
                                                        QString display, bool &namesAttribute)
{
    QIcon entryIcon = iconForChoice(element);
    // The extraction takes `display` as something it may rewrite, so the entry can end up showing
    // an attribute's name in place of the listed text. appendEntries() then can't give the
    // validator its set of listed texts and goes through the finished entries instead. An element
    // with an icon of its own skips this and keeps its text.
    namesAttribute =
        element.icon.isEmpty() && model::Parameter::extractAttributeFromAtValueExpression(display);
    if (namesAttribute)
        entryIcon = icon(Icon::AttributeValue);
    // As a combo box's own entries, one without a value holds none rather than an empty one.
    QVariant value = element.value.isNull() ? QVariant() : QVariant(element.value);
    return {std::move(display), std::move(value), std::move(entryIcon)};
}

void QVUXParameterChoice::acceptTexts(const std::vector<QVUXComboBoxModel::Entry> &batch,
                                      EntryKind kind)
{
    const bool expandLists = kind == EntryKind::Attribute
                             && definition().choiceSettings.attributeSettings().expandLists();
    for (const QVUXComboBoxModel::Entry &entry : batch) {
        if (entry.isSeparator)
            continue;
        if (kind == EntryKind::Attribute)
            choiceListValidator_->addAttributeName(entry.text, expandLists);
        else
            choiceListValidator_->addString(entry.text);
    }
}

// Makes room for a value that no entry has, at the end and behind a separator. The choice-list
// validator is not told of it, and the entry lasts until loadChoices() next clears the combo box.
int QVUXParameterChoice::appendUnknownEntry(const QString &value)
{
    // Adding a row to an empty combo box can make Qt select it, which must not pass for a pick by
    // the user.
    const QScopedValueRollback showing(showingModelValue_, true);
    appendSeparator(*comboBox_);
    comboBox_->addItem(value, value);
    const int index = comboBox_->count() - 1;
    comboBox_->setItemData(index, QVUXThemeSettings::invalidRed(), Qt::BackgroundRole);
    return index;
}

// Goes from the strictest match to the loosest and answers -1 if none fits. For an entry that
// shows Red and stores r, "r" is found by value, "Red" by display text and "RED" only when case is
// ignored. The value comes first because one entry's value may be another entry's text.
int QVUXParameterChoice::findIndex(const QString &text) const
{
    int index = indexOfValue(*comboBox_, text);
    if (index >= 0 || (text.isEmpty() && !parameter()->optional()))
        return index;

    index = indexOfText(*comboBox_, text);
    if (index >= 0 || caseSensitive_ || text.isEmpty())
        return index;

    index = indexOfText(*comboBox_, text, Qt::CaseInsensitive);
    if (index >= 0)
        return index;

    // The untranslated display text, as a value stored under another language may be.
    for (const def::ChoiceElement &element : definition().choices) {
        if (element.writtenDisplay == text)
            index = indexOfValue(*comboBox_, element.value);
    }
    return index;
}

// Searches the definition's own list only, so the answer is null for a value that comes from the
// choice set or getChoices(). The pointer leads into that list and must not outlive it.
const def::ChoiceElement *QVUXParameterChoice::definitionChoice(const QString &value) const
{
    const ChoiceElements &choices = definition().choices;
    const auto found =
        std::find_if(choices.begin(), choices.end(),
                     [&value](const def::ChoiceElement &choice) { return choice.value == value; });
    return found == choices.end() ? nullptr : &*found;
}

bool QVUXParameterChoice::setIndexByValue(const QString &value)
{
    return setIndexByValue(value, false);
}

// `silent` holds back only the signal emitted here. The index-changed handler still runs when the
// index moves, and stores the new choice.
bool QVUXParameterChoice::setIndexByValue(const QString &value, bool silent)
{
    const int index = findIndex(value);
    bool changed = false;
    if (index >= 0) {
        changed = index != comboBox_->currentIndex();
        comboBox_->setCurrentIndex(index);
    } else {
        // Without an entry the editor returns to the parameter's own value, not to the one that
        // was asked for.
        changed = setEditorText(parameter()->displayValueString());
    }

    if (changed && !silent)
        emit valueChanged(parameter()->displayValueString());
    return index >= 0;
}

void QVUXParameterChoice::changeParameterValue(int index)
{
    // An index of -1 means that nothing is selected, which is not a choice to store.
    if (index < 0)
        return;
    changeParameterValueFromUserInput(valueAt(*comboBox_, index));

    // An entry may stand for a special value, which is then judged by its own text.
    if (parameter()->displayValueType() == ValueType::Literal)
        validateShownText();
    else
        updateFromParameter();
}

void QVUXParameterChoice::updateFromUserInputLiteralValue(const QString &text)
{
    if (!comboBox_->isEnabled())
        return;

    QString value = text;
    // Typing "Germany" should store DE if that is the entry's value. A text that already is the
    // selected entry's value is left alone: if that entry shows B and stores A while another shows
    // A and stores C, looking up "A" as a display text would store C.
    const bool mayBeDisplayText =
        editable_ && !text.isEmpty() && text != valueAt(*comboBox_, comboBox_->currentIndex());
    if (const int index = mayBeDisplayText ? indexOfText(*comboBox_, text) : -1; index >= 0) {
        value = valueAt(*comboBox_, index);
        if (choiceSet())
            selectQuietly(index);
        else if (const auto *choice = definitionChoice(value);
                 choice && choice->useValueInTextEditor)
            setEditorText(value);
    }

    // A choice that was picked is meant as it stands, even if an attribute bears its name.
    const QVUXLineEdit *typedInto = madeLineEdit(*this);
    // QLineEdit counts as modified once the user has typed into it, and setText() resets that. So
    // a definition choice named Name that was picked is stored as a literal even if there is an
    // attribute Name, while the same word typed in goes to the base class.
    const bool picked = !(typedInto && typedInto->isModified()) && definitionChoice(value)
                        && value == valueAt(*comboBox_, comboBox_->currentIndex());
    if (!picked || !parameter()->getAttributes().contains(value))
        QVUXParameter::updateFromUserInputLiteralValue(value);
    else if (storeUserInput(value, ValueType::Literal))
        emit valueChanged(value);
}

// A value without an entry is shown as typed text where the widget is editable. A drop-down list
// goes blank for an empty or inactive value and gains a red entry for anything else: with Red and
// Blue on offer, a stored Green stays visible and stays stored. valueChanged is emitted at most
// once here, after the shown text has been validated.
void QVUXParameterChoice::updateFromLiteralParameterValue()
{
    const QString value = parameter()->displayValueString();
    bool changed = false;
    if (const int index = findIndex(value); index >= 0)
        changed = showEntry(index, value);
    else if (editable_)
        changed = showTypedValue(value);
    else if (value.isEmpty() || value == QVUXCore::kInactiveString)
        changed = selectQuietly(parameter()->optional() ? 0 : -1);
    else
        changed = selectQuietly(appendUnknownEntry(value));

    validateShownText();
    if (changed)
        emit valueChanged(parameter()->displayValueString());
}

/// Like the three functions after it, answers whether it changed anything.
bool QVUXParameterChoice::showEntry(int index, const QString &value)
{
    // Taken before the selection moves, since the text can change even where the index does not.
    const QString textBefore = comboBox_->currentText();
    const bool moved = selectQuietly(index);

    // A value that merely resembles an entry is good as it is where any text can be typed.
    const QString entryValue = valueAt(*comboBox_, index);
    // For an entry that shows Germany and stores DE, a drop-down list turns a stored "germany"
    // into DE. An editable widget does so only for the exact text "Germany" and leaves "germany"
    // as it was typed.
    const bool isEntry = !editable_ || value == entryValue || value == comboBox_->itemText(index);
    const bool respelt = isEntry && value != entryValue;
    if (respelt)
        parameter()->setDisplayValue(entryValue);

    if (editable_)
        setEditorText(isEntry ? editorTextAt(index) : value);
    return moved || respelt || comboBox_->currentText() != textBefore;
}

bool QVUXParameterChoice::showTypedValue(const QString &value)
{
    const QString shown =
        value == QVUXCore::kInactiveString ? QString() : localizedDisplayText(value);
    if (lineEdit()->text() == shown)
        return false;
    // Deselecting comes first because a change of index makes QComboBox overwrite the line edit's
    // text.
    selectQuietly(-1);
    setEditorText(shown);
    return true;
}

bool QVUXParameterChoice::selectQuietly(int index)
{
    if (index == comboBox_->currentIndex())
        return false;
    // Two guards are needed: the flag stops the index-changed handler from storing the entry, and
    // the blocker hides the text change that the new index causes in the line edit. The combo
    // box's own signals still go out.
    const QScopedValueRollback showing(showingModelValue_, true);
    const QSignalBlocker blocker(madeLineEdit(*this));
    comboBox_->setCurrentIndex(index);
    return true;
}

bool QVUXParameterChoice::setEditorText(const QString &text)
{
    // QLineEdit::setText() moves the cursor and drops the undo history even for an equal text, so
    // that case is left alone.
    if (text == lineEdit()->text())
        return false;
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(text);
    return true;
}

QString QVUXParameterChoice::editorTextAt(int index) const
{
    const QString value = valueAt(*comboBox_, index);
    const def::ChoiceElement *choice = definitionChoice(value);
    return choice && choice->useValueInTextEditor ? value : comboBox_->itemText(index);
}

void QVUXParameterChoice::validateShownText()
{
    // The choice-list validator holds display texts, so the shown text is tested and not the
    // stored value.
    getNamedStringValidator()->setString(comboBox_->currentText());
}

QString QVUXParameterChoice::localizedDisplayText(const QString &text) const
{
    // Entries take precedence; the choice set is asked only about a value that none of them
    // stores.
    if (const int index = indexOfValue(*comboBox_, text); index >= 0)
        return comboBox_->itemText(index);
    return choiceSet() ? choiceSet()->valueToDisplayString(text) : text;
}

QIcon QVUXParameterChoice::currentIcon(ValueTypes types) const
{
    const auto &[text, type] = parameter()->displayValue();
    if (types.testFlag(ValueType::Literal) && type == ValueType::Literal && !text.isEmpty()) {
        // With nothing selected the index is -1 and the icon is null, which leaves the answer to
        // the base class.
        if (const QIcon entryIcon = comboBox_->itemIcon(comboBox_->currentIndex());
            !entryIcon.isNull())
            return entryIcon;
    }
    return QVUXParameter::currentIcon(types);
}

void QVUXParameterChoice::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    const QString caption = parameter()->captionNoColon();
    // A caption of 50 characters still goes into the title; one of 51 gives way to the general
    // wording.
    const bool captionFits = !caption.isEmpty() && caption.size() <= kMaxCaptionInMenuTitle;
    menu->addMenu(createChoiceMenu(captionFits ? tr("Select '%0'").arg(withoutMnemonics(caption))
                                               : tr("Select Choice"),
                                   menu));
    // choiceMenu_ is assigned by createChoiceMenu() in the call above, so the icon can't be set
    // any earlier.
    choiceMenu_->setIcon(getIcon(":/images/select.png"));

    if (!editable_)
        return;
    const auto openEditor = [this] { doEditDialog(); };
    // A number that can't refer to attributes gets neither of the two editor actions.
    if (!definition().is<def::NumberSettings>())
        menu->addAction(icon(Icon::TextEditor), tr("Open Text Editor..."), this, openEditor);
    else if (parameter()->supportsAttributeReference())
        menu->addAction(icon(Icon::ArithmeticEditor), tr("Open Arithmetic Editor..."), this,
                        openEditor);
}

QMenu *QVUXParameterChoice::createChoiceMenu(const QString &title, QMenu *valueMenu)
{
    choiceMenu_ = new QMenu(title, valueMenu);
    // The actions are made when the submenu opens, so a long list costs nothing until then.
    connect(choiceMenu_, &QMenu::aboutToShow, this, &QVUXParameterChoice::fillChoiceMenu);
    return choiceMenu_;
}

void QVUXParameterChoice::initializeChoiceMenu()
{
    // Touches only the flag, so loadChoices() can call it before there is a submenu. The next
    // opening fills it anew.
    choiceMenuBuilt_ = false;
}

void QVUXParameterChoice::fillChoiceMenu()
{
    if (std::exchange(choiceMenuBuilt_, true))
        return;

    choiceMenu_->clear();
    for (int index = 0; index < comboBox_->count(); ++index) {
        // Each action remembers its text and not its row, because pickEntry() looks the row up
        // when the action is used. A blank row gets no action.
        const QString text = comboBox_->itemText(index);
        if (!text.isEmpty())
            choiceMenu_->addAction(comboBox_->itemIcon(index), withoutMnemonics(text), this,
                                   [this, text] { pickEntry(text); });
        else if (isSeparatorAt(*comboBox_, index))
            choiceMenu_->addSeparator();
    }
}

void QVUXParameterChoice::pickEntry(const QString &text)
{
    // An entry that has gone since the submenu was filled is ignored.
    const int index = indexOfText(*comboBox_, text);
    if (index < 0)
        return;
    // Cleared only where it must be: an active choice goes by the value that it had before.
    if (parameter()->displayValueType() != ValueType::Literal || index == comboBox_->currentIndex())
        setToLiteral();
    // Stores the choice by way of the index-changed handler. Setting the index that is already
    // current would not run it, hence the reset above for that case.
    comboBox_->setCurrentIndex(index);
}

bool QVUXParameterChoice::doEditDialog()
{
    using Type = QVUXParameterEditor::VuxParameterType;
    Type type = Type::Text;
    if (const auto *number = definition().settingsIf<def::NumberSettings>())
        type = number->integerMultipleOf() ? Type::Integer : Type::Float;
    return QVUXParameterEditor::launchParameterEditor(
        this, QVUXParameterEditor::ContentsType::Default, type);
}

void QVUXParameterChoice::retranslateUi()
{
    if (editable_)
        setLineEditTooltip({}, ChoiceHint::forDefinition(definition()));
}

void QVUXParameterChoice::setDisabledToolTip(const QString &toolTip)
{
    comboBox_->setDisabledToolTip(toolTip);
}

void QVUXParameterChoice::updateFromParameterConfig()
{
    // Has to come before loadChoices(), which would otherwise fill the combo box from the choice
    // set of the old configuration.
    discardChoiceSet();
    loadChoices();
    updateFromParameter();
    QVUXParameter::updateFromParameterConfig();
}

void QVUXParameterChoice::setConfigChoices(const QStringList &choices, bool update)
{
    parameter()->setConfigString(QVUXListToSdfString(choices, "%"));
    updateFromParameterConfig();
    if (update)
        updateFromParameter();
}

void QVUXParameterChoice::setTranslateChoices(bool translate)
{
    translateChoices_ = translate;
    updateFromParameterConfig();
}

QString QVUXParameterChoice::createConfigString(const QStringList &values,
                                                const QStringList &displayTexts)
{
    if (values.size() != displayTexts.size())
        return {};
    QList<LookupItem> items;
    for (int i = 0; i < values.size(); ++i)
        items.append({values.at(i), displayTexts.at(i)});
    return createConfigString(items);
}

QString QVUXParameterChoice::createConfigString(const QList<LookupItem> &items)
{
    QStringList pairs;
    // The display text goes before the value, the reverse of LookupItem's order. For plain texts,
    // 1 shown as One and 2 shown as Two give "One,1%Two,2".
    for (const LookupItem &item : items)
        pairs.append(QVUXListToQaptEncodedPartsString({item.display, item.value}, ","));
    return QVUXListToString(pairs, "%");
}

void QVUXParameterChoice::showEvent(QShowEvent *event)
{
    // caseSensitive_ may be turned on after setup, when a reload reads another choice set, so the
    // completer is brought into line at each showing.
    if (QCompleter *completer = comboBox_->completer();
        completer && definition().hasChoiceSettings())
        completer->setCaseSensitivity(caseSensitive_ ? Qt::CaseSensitive : Qt::CaseInsensitive);
    QVUXParameter::showEvent(event);
}

void QVUXParameterChoice::changeEvent(QEvent *event)
{
    // A disabled widget shows no entry. Clearing the selection quietly keeps the handler from
    // treating this as a change to the parameter.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        selectQuietly(-1);
    QVUXParameter::changeEvent(event);
}
