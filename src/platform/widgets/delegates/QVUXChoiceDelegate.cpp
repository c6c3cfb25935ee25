/*
 * Offers the choices in a combo box and writes the picked or typed value back to the model. The
 * box keeps each value as item data beside its display text, so loading and storing go by value.
 * One list of choices serves all cells of the delegate, and it also decides which text a value
 * shows and whether it is valid.
 */
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"

#include "platform/widgets/controls/QVUXComboBox.h"

QVUXChoiceDelegate::QVUXChoiceDelegate(QObject *parent)
    : QVUXStyledItemDelegate(parent)
{}

void QVUXChoiceDelegate::setChoices(const QStringList &values, const QStringList &displayTexts)
{
    setChoicesInternal(values, displayTexts);
}

void QVUXChoiceDelegate::setChoicesInternal(const QStringList &values,
                                            const QStringList &displayTexts) const
{
    values_ = values;
    displayTexts_ = displayTexts;
}

QStringList QVUXChoiceDelegate::choices() const
{
    return values_;
}

void QVUXChoiceDelegate::setEditable(bool editable)
{
    editable_ = editable;
}

void QVUXChoiceDelegate::setOptional(bool optional)
{
    optional_ = optional;
}

bool QVUXChoiceDelegate::isOptional() const
{
    return optional_;
}

void QVUXChoiceDelegate::setValueRole(int role)
{
    valueRole_ = role;
}

QString QVUXChoiceDelegate::textOf(const QString &value) const
{
    // An unknown value has index -1, for which value() gives an empty string, and so the value
    // itself is returned. With values a, b and the single display text First, a shows as First and
    // b as b.
    const QString text =
        displayTexts_.isEmpty() ? QString() : displayTexts_.value(values_.indexOf(value));
    return text.isEmpty() ? value : text;
}

QString QVUXChoiceDelegate::displayText(const QVariant &value, const QLocale &) const
{
    // Under another value role the edit role already holds the display text, so it must not be
    // looked up again.
    return valueRole_ == Qt::EditRole ? textOf(value.toString()) : value.toString();
}

QVUXComboBox *QVUXChoiceDelegate::getComboBox(QWidget *parent) const
{
    return new QVUXComboBox("choiceDelegate", parent);
}

QWidget *QVUXChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    QVUXComboBox *box = getComboBox(parent);
    box->setEditable(editable_);
    for (const QString &value : std::as_const(values_))
        box->addItem(textOf(value), value);

    // A pick counts at once, without the user having to leave the cell.
    auto *self = const_cast<QVUXChoiceDelegate *>(this);
    connect(box, qOverload<int>(&QComboBox::activated), self, [self, box] {
        // A box that is already hidden commits nothing.
        if (box->isVisible())
            emit self->commitData(box);
    });
    return box;
}

void QVUXChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    const QString value = index.data(valueRole_).toString();
    // A value that is no choice gives -1, which selects nothing; an editable box then shows it as
    // typed text.
    box->setCurrentIndex(box->findData(value));
    if (box->isEditable())
        box->setEditText(textOf(value));
}

void QVUXChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    const auto *box = static_cast<QComboBox *>(editor);
    // Typed text need not have changed the current index, so an editable box is searched by its
    // text. If First stands for a, typing First stores a, while typing Other stores Other. A box
    // that is not editable and has no selection stores nothing.
    const int entry = box->isEditable() ? box->findText(box->currentText()) : box->currentIndex();
    if (entry >= 0)
        setModelData(box->itemData(entry).toString(), model, index);
    else if (box->isEditable())
        setModelData(box->currentText(), model, index);
}

void QVUXChoiceDelegate::setModelData(const QString &value, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    // The first write can make a sorting proxy move the row; the persistent index still names the
    // same cell for the later steps.
    const QPersistentModelIndex cell = index;
    const QString oldValue = cell.data(valueRole_).toString();
    model->setData(cell, value, valueRole_);
    if (valueRole_ != Qt::EditRole)
        model->setData(cell, textOf(value));
    updateValidity(value, model, cell);
    if (value != oldValue)
        emit modelSet(cell, oldValue, value);
}

void QVUXChoiceDelegate::updateValidity(const QString &value, QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    // Emptiness is decided by the optional flag alone, even in an editable cell.
    setCellValid(model, index, value.isEmpty() ? optional_ : editable_ || values_.contains(value));
}
