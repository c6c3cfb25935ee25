/*
 * Supplies a line edit's completer and acts on what is picked from it. The models and the
 * completer live in the widget's data, to which a handler holds only a reference, so a new handler
 * takes over the models and replaces the completer. Fixed choices go from refreshChoices() through
 * setChoices() into their model, cached values come in by setCachedData(), and the completer
 * offers both. A pick arrives in the virtual onCompleterActivated() and ends as the parameter's
 * value.
 */
#include "paramform/parameter/QVUXParameterCompleterHandler.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterCompleterData.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/parameter/ValuePrompts.h"
#include "platform/parammodel/ValueText.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/completion/QVUXSortedCachedDataProxyModel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QListView>
#include <QTimer>

using namespace ui::param;
using def::ValueType;

namespace {

constexpr QSize kIconSize(16, 16);

// The type travels with the item, so that onCompleterActivated() can store an attribute or a user
// parameter as such without parsing the text.
QStandardItem *createItem(QVUXParameter::Icon icon, const QString &text, ValueType type)
{
    auto *item = new QStandardItem(QVUXParameter::icon(icon), text);
    item->setData(static_cast<int>(type), ItemRole::ValueKind);
    return item;
}

std::unique_ptr<QCompleter> createCompleter(QAbstractItemModel *choices,
                                            const QString &parameterName)
{
    auto completer = std::make_unique<QCompleter>(choices);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Typed text may match anywhere in an entry: "oad" finds "Roads".
    completer->setFilterMode(Qt::MatchContains);

    QAbstractItemView *popup = completer->popup();
    popup->setObjectName("completer_" + parameterName);
    popup->setIconSize(kIconSize);
    if (auto *list = qobject_cast<QListView *>(popup))
        list->setUniformItemSizes(true);
    return completer;
}

} // namespace

QVUXParameterCompleterHandler::QVUXParameterCompleterHandler(QVUXParameter *widget)
    : QVUXParameterCompleterHandler(widget, Fill::Now)
{}

QVUXParameterCompleterHandler::QVUXParameterCompleterHandler(QVUXParameter *widget, Fill fill)
    : parameterWidget_(widget)
    , data_(widget->completerData())
{
    // A virtual call from this constructor could not reach an override. A derived class with its
    // own choices therefore passes Fill::Later and fills the list after this constructor is done.
    if (fill == Fill::Now)
        QVUXParameterCompleterHandler::refreshChoices();
    setCompleter(createCompleter(&data_.concatenatedModel, widget->parameter()->name()));
}

std::unique_ptr<QVUXParameterCompleterHandler>
QVUXParameterCompleterHandler::cloneFor(QVUXParameter *target) const
{
    return std::make_unique<QVUXParameterCompleterHandler>(target);
}

void QVUXParameterCompleterHandler::setCompleter(std::unique_ptr<QCompleter> completer)
{
    // The line edit gets the new completer first. Only the assignment at the end destroys the old
    // one, and with it the connection to an earlier handler.
    parameterWidget_->lineEdit()->setCompleter(completer.get());
    connect(completer.get(), qOverload<const QModelIndex &>(&QCompleter::activated), this,
            &QVUXParameterCompleterHandler::onCompleterActivated);
    data_.completer = std::move(completer);
}

QCompleter *QVUXParameterCompleterHandler::completer() const
{
    return data_.completer.get();
}

QVUXConcatenateListsModel *QVUXParameterCompleterHandler::concatenatedModel()
{
    prepareChoices();
    return &data_.concatenatedModel;
}

QVUXCachedDataModel *QVUXParameterCompleterHandler::cachedDataModel() const
{
    return data_.cachedDataModel.get();
}

void QVUXParameterCompleterHandler::setCachedData(
    const QList<def::IUIContext::FeatureCache> &featureCaches, const QString &expression)
{
    data_.cachedDataModel.reset();
    if (featureCaches.isEmpty())
        return;

    data_.cachedDataModel = std::make_unique<QVUXCachedDataModel>(featureCaches, expression);
    QVUXCachedDataModel *values = cachedDataModel();
    // Row 0 puts the cached values ahead of the choices model, which is a source from the start.
    // Going through concatenatedModel() also makes a handler that put off its filling do it now.
    concatenatedModel()->insertSourceModel(0, new QVUXSortedCachedDataProxyModel(values, values));
}

void QVUXParameterCompleterHandler::refreshChoices()
{
    const model::Parameter &parameter = *parameterWidget_->parameter();
    QList<QStandardItem *> items;
    if (parameter.supportsAttributeReference()) {
        for (const QString &name : sortedAttributes(parameter))
            items.append(
                createItem(QVUXParameter::Icon::AttributeValue, name, ValueType::Attribute));
    }
    if (parameter.supportsValueType(def::SupportedValueType::UserParameter)) {
        for (const auto &[name, icon] : userParameterChoices(*parameter.query()))
            items.append(
                createItem(icon, model::userParameterReference(name), ValueType::UserParameter));
    }
    setChoices(items);
}

void QVUXParameterCompleterHandler::setChoices(const QList<QStandardItem *> &items)
{
    // clear() deletes the previous items and resets the model. The new ones go in as a single
    // insertion and then belong to the model.
    data_.choicesModel.clear();
    data_.choicesModel.invisibleRootItem()->appendRows(items);
}

void QVUXParameterCompleterHandler::showCompletions()
{
    completer()->setCompletionPrefix(parameterWidget_->lineEdit()->text());
    completer()->complete();
}

void QVUXParameterCompleterHandler::applyValue(const QString &value)
{
    parameterWidget_->parameter()->setDisplayValue(value);
}

void QVUXParameterCompleterHandler::onCompleterActivated(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString name = index.data().toString();
    const QVariant kind = index.data(ItemRole::ValueKind);
    // An entry that carries no ValueKind is stored as a literal.
    const ValueType type =
        kind.isValid() ? static_cast<ValueType>(kind.toInt()) : ValueType::Literal;

    // The handler may be gone when promptListElement() returns, so members wait for the guard.
    // Without a result from the prompt, the entry's own text is used.
    const QPointer guard(this);
    const QString text = promptListElement(*parameterWidget_, name).value_or(name);
    if (!guard)
        return;

    // The completer is about to put the entry's own text into the line edit.
    if (text != name) {
        QLineEdit *lineEdit = parameterWidget_->lineEdit();
        // The line edit is the timer's context, so the call is dropped if it is deleted first. The
        // parameter gets its value below without waiting for this.
        QTimer::singleShot(0, lineEdit, [lineEdit, text] { lineEdit->setText(text); });
    }
    parameterWidget_->setToDisplayValue(text, type);
}

const model::ChoiceSet *QVUXParameterCompleterHandler::choiceSet() const
{
    return parameterWidget_->choiceSet();
}
