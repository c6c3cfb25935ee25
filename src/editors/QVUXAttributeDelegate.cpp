/*
 * Offers the delegate's choices in an attribute combo box, and asks for the element on commit if
 * the box still holds a list attribute.
 */
#include "editors/QVUXAttributeDelegate.h"

#include "editors/QVUXAttributeComboBox.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/parameter/ValuePrompts.h"
#include "platform/core/Strings.h"

#include <QRegularExpression>

#include <algorithm>

QVUXAttributeDelegate::QVUXAttributeDelegate(const QString &caption, QObject *parent)
    : QVUXChoiceDelegate(parent)
    , caption_(caption)
{}

QWidget *QVUXAttributeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    static const QRegularExpression elementIndex(R"(\{[0-9]+\})");
    const QString value = index.data().toString();

    QStringList names = choices();
    // A cell with "part{3}.id" is compared as "part{}.id"; if that is a choice, the cell's own
    // value joins the list so that the editor can offer it.
    if (names.contains(QString(value).replace(elementIndex, "{}"))) {
        names.append(value);
        names.removeDuplicates();
    }
    std::sort(names.begin(), names.end(), QVUXAttributeStringCompare);
    setChoicesInternal(names);
    return QVUXChoiceDelegate::createEditor(parent, option, index);
}

void QVUXAttributeDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                         const QModelIndex &index) const
{
    const auto *comboBox = qobject_cast<QVUXAttributeComboBox *>(editor);
    // The box does not prompt for an entry that was current when it appeared, so a list attribute
    // can still arrive here.
    if (!comboBox || !isListAttribute(comboBox->currentText())) {
        QVUXChoiceDelegate::setModelData(editor, model, index);
        return;
    }

    // The model may change while the prompt is open. The persistent index follows its cell and
    // turns invalid if the cell is removed; then, as after a cancel, nothing is written.
    const QPersistentModelIndex cell(index);
    const std::optional<QString> element =
        promptListElement(caption_, comboBox->currentText(), editor);
    if (element && cell.isValid())
        setModelData(*element, model, cell);
}

QVUXComboBox *QVUXAttributeDelegate::getComboBox(QWidget *parent) const
{
    return new QVUXAttributeComboBox(caption_, "attributeDelegate", parent);
}
