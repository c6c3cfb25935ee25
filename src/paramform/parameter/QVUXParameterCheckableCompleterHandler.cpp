/*
 * Completes a delimited list item by item. The line edit's text is split at the delimiter, the
 * last item becomes the completion prefix, and choices found among the items are check-marked.
 * Filling the model waits for the first plain key press or, once construction is over, the first
 * request for the model; both go through prepareChoices(). A pick replaces the unfinished last
 * item and reaches the parameter as user input. The completer is detached from the line edit, so
 * the handler shows and hides the popup itself.
 */
#include "paramform/parameter/QVUXParameterCheckableCompleterHandler.h"

#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/Lists.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/ValueText.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/completion/QVUXConcatenateListsModel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QSet>
#include <QStandardItem>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace ui::param;

namespace {

constexpr int kMaxVisibleItems = 20;

struct CompleterChoiceInfo
{
    // The order here is the order in the popup, as refreshChoices() compares groups by value.
    enum class Group { Definition, ChoiceSet, Attribute };

    QIcon icon;
    Group group = Group::Definition;
};

/// By the text of the choice.
using Choices = QHash<QString, CompleterChoiceInfo>;

// Collects the choices in no particular order. insert() replaces an entry of the same text, so the
// source added last wins: a text in both the definition and the choice set ends up once, in
// Group::ChoiceSet. A null choiceSet adds nothing.
Choices getChoices(const model::Parameter &parameter, const model::ChoiceSet *choiceSet)
{
    using Group = CompleterChoiceInfo::Group;

    Choices choices;
    const bool localized = parameter.supportsLocalization();
    const auto addElements = [&](const QList<def::ChoiceElement> &elements, Group group) {
        for (const def::ChoiceElement &element : elements) {
            choices.insert(localized ? element.localizedDisplay() : element.display(),
                           {QVUXParameter::iconForChoice(element), group});
        }
    };

    addElements(parameter.definition().choices, Group::Definition);
    if (choiceSet)
        addElements(choiceSet->elements(), Group::ChoiceSet);
    if (parameter.supportsAttributeReference()) {
        const QIcon icon = QVUXParameter::icon(QVUXParameter::Icon::AttributeValue);
        for (const QString &name : parameter.getAttributes())
            choices.insert(model::attributeReference(name), {icon, Group::Attribute});
    }
    return choices;
}

} // namespace

QVUXParameterCheckableCompleterHandler::QVUXParameterCheckableCompleterHandler(
    QVUXParameter *widget, const QString &delimiter)
    : QVUXParameterCompleterHandler(widget, Fill::Later)
    , delimiter_(delimiter)
{
    concatenatedModel()->setCheckable(true);

    // As the line edit's own completer it would replace the whole list, not its last item.
    QLineEdit *lineEdit = widget->lineEdit();
    lineEdit->setCompleter(nullptr);
    // Must follow setCompleter(nullptr), since a line edit that drops its completer also clears
    // the completer's widget.
    completer()->setWidget(lineEdit);
    completer()->setMaxVisibleItems(kMaxVisibleItems);

    lineEdit->installEventFilter(this);
    connect(lineEdit, &QLineEdit::cursorPositionChanged, this,
            &QVUXParameterCheckableCompleterHandler::onCursorPositionChanged);
    connect(concatenatedModel(), &QAbstractItemModel::modelReset, this,
            &QVUXParameterCheckableCompleterHandler::updateModelCheckStates);
    // Set last, because each concatenatedModel() call above runs prepareChoices(), which would
    // otherwise fill the list at once.
    fillDeferred_ = true;
}

void QVUXParameterCheckableCompleterHandler::prepareChoices()
{
    // The flag is cleared before the work: both calls below return early while it is set, and
    // updateModelCheckStates() comes back here through concatenatedModel().
    if (!std::exchange(fillDeferred_, false))
        return;
    refreshChoices();
    updateModelCheckStates();
}

std::unique_ptr<QVUXParameterCompleterHandler>
QVUXParameterCheckableCompleterHandler::cloneFor(QVUXParameter *target) const
{
    auto clone = std::make_unique<QVUXParameterCheckableCompleterHandler>(target, delimiter_);
    clone->setAppendDelimiter(appendDelimiter_);
    return clone;
}

void QVUXParameterCheckableCompleterHandler::refreshChoices()
{
    if (fillDeferred_)
        return;

    const Choices choices = getChoices(*parameterWidget()->parameter(), choiceSet());
    QStringList texts = choices.keys();
    std::sort(texts.begin(), texts.end(), [&choices](const QString &left, const QString &right) {
        const auto leftGroup = choices.find(left)->group;
        const auto rightGroup = choices.find(right)->group;
        return leftGroup != rightGroup ? leftGroup < rightGroup
                                       : QVUXNaturalStringCompare(left, right);
    });

    QList<QStandardItem *> items;
    for (const QString &text : std::as_const(texts))
        items.append(new QStandardItem(choices.find(text)->icon, text));
    setChoices(items);
}

void QVUXParameterCheckableCompleterHandler::applyValue(const QString &value)
{
    model::Parameter &parameter = *parameterWidget()->parameter();
    const QString item = QVUXListToString({value}, delimiter_);

    // With "," as the delimiter and b as the value, an empty list becomes "b", or "b," with
    // appendDelimiter_; "a" becomes "a,b"; "a," becomes "a,b,", keeping its trailing delimiter.
    QString list = parameter.displayValueString();
    if (list.isEmpty())
        list = appendDelimiter_ ? item + delimiter_ : item;
    else if (list.endsWith(delimiter_))
        list += item + delimiter_;
    else
        list += delimiter_ + item;
    parameter.setDisplayValue(list);
}

void QVUXParameterCheckableCompleterHandler::onCompleterActivated(const QModelIndex &index)
{
    QLineEdit *lineEdit = parameterWidget()->lineEdit();
    if (lineEdit->cursorPosition() != lineEdit->text().size())
        return;

    // Without a valid index the first checked row in model order is taken, and if there is none
    // the text stays as it is.
    QStringList chosen =
        index.isValid() ? QStringList(index.data().toString()) : firstCheckedChoice();
    if (chosen.isEmpty())
        return;
    // This handler may be gone when expandListSelections() returns, so no member is touched before
    // the guard is tested.
    const QPointer guard(this);
    parameterWidget()->expandListSelections(chosen);
    if (!guard)
        return;

    // The item being typed gives way to the pick: "a,b,ca" with cat picked becomes "a,b,cat".
    const QStringList items = finishedItems() + chosen;
    QString list = QVUXListToString(items, delimiter_);
    if (appendDelimiter_ && items.size() == 1)
        list += delimiter_;
    {
        // Keeps setText() from setting off slots connected to the line edit; the new value is
        // reported by the explicit call below.
        const QSignalBlocker blocker(lineEdit);
        lineEdit->setText(list);
    }
    parameterWidget()->changeParameterValueFromUserInput(list);
    parameterWidget()->getNamedStringValidator()->setString(lineEdit->text());
}

QStringList QVUXParameterCheckableCompleterHandler::firstCheckedChoice()
{
    const QAbstractItemModel *choices = concatenatedModel();
    for (int row = 0; row < choices->rowCount(); ++row) {
        const QModelIndex index = choices->index(row, 0);
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
            return {index.data().toString()};
    }
    return {};
}

void QVUXParameterCheckableCompleterHandler::updateModelCheckStates()
{
    if (fillDeferred_)
        return;

    const QStringList typed = items();
    // The unfinished last item counts too, so a choice typed in full is marked. This match is
    // exact, while the completer ignores case: typing "red" offers "Red" but leaves it unmarked.
    const QSet<QString> held(typed.begin(), typed.end());

    QAbstractItemModel *choices = concatenatedModel();
    for (int row = 0; row < choices->rowCount(); ++row) {
        const QModelIndex index = choices->index(row, 0);
        const Qt::CheckState state =
            held.contains(index.data().toString()) ? Qt::Checked : Qt::Unchecked;
        if (index.data(Qt::CheckStateRole).toInt() != state)
            choices->setData(index, state, Qt::CheckStateRole);
    }

    // An empty prefix matches every choice. Below, complete() only refreshes a popup that is
    // already open; opening one is left to showCompletions().
    completer()->setCompletionPrefix(typed.isEmpty() ? QString() : typed.last());
    if (completer()->completionCount() == 0)
        hideCompletions();
    else if (completer()->popup()->isVisible())
        completer()->complete();
}

void QVUXParameterCheckableCompleterHandler::showCompletions()
{
    prepareChoices();
    if (isCursorInLastItem())
        completer()->complete();
}

void QVUXParameterCheckableCompleterHandler::hideCompletions()
{
    completer()->popup()->hide();
}

void QVUXParameterCheckableCompleterHandler::onCursorPositionChanged()
{
    if (!isCursorInLastItem())
        hideCompletions();
}

// The handler is the timer's context, so a pending call is dropped if the handler is destroyed
// first. The key press is passed on and not consumed.
bool QVUXParameterCheckableCompleterHandler::eventFilter(QObject *watched, QEvent *event)
{
    // Deferred, as the key has yet to reach the text.
    if (event->type() == QEvent::KeyPress && QVUXIsPlainKeyEvent(static_cast<QKeyEvent *>(event)))
        QTimer::singleShot(0, this, &QVUXParameterCheckableCompleterHandler::showCompletions);
    return QVUXParameterCompleterHandler::eventFilter(watched, event);
}

/// The last one is being typed, and so is empty right after a delimiter.
QStringList QVUXParameterCheckableCompleterHandler::items() const
{
    return QVUXStringToList(parameterWidget()->lineEdit()->text(), delimiter_);
}

QStringList QVUXParameterCheckableCompleterHandler::finishedItems() const
{
    const QStringList typed = items();
    return typed.mid(0, std::max(0, typed.size() - 1));
}

bool QVUXParameterCheckableCompleterHandler::isCursorInLastItem() const
{
    // For "a,b,ca" the finished items make "a,b", which is 3 long, so the cursor counts as in the
    // last item from position 3, just before the delimiter, onwards. Position 2 belongs to an
    // earlier item.
    return parameterWidget()->lineEdit()->cursorPosition()
           >= QVUXListToString(finishedItems(), delimiter_).size();
}
