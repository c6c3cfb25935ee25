/*
 * Follows the current index and, when a visible box lands on a list attribute, swaps that entry
 * for the element the user picks or goes back to the entry before it.
 */
#include "editors/QVUXAttributeComboBox.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/parameter/ValuePrompts.h"

#include <QCompleter>
#include <QPointer>

QVUXAttributeComboBox::QVUXAttributeComboBox(const QString &caption, const QString &objectName,
                                             QWidget *parent)
    : QVUXComboBox(objectName, parent)
    , caption_(caption)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXAttributeComboBox::changeParameterValue);
}

void QVUXAttributeComboBox::setExpandListAttribute(bool expand)
{
    expandListAttribute_ = expand;
}

void QVUXAttributeComboBox::showEvent(QShowEvent *event)
{
    // A list attribute that is already current when the box appears counts as the last entry and
    // brings up no prompt.
    lastIndex_ = currentIndex();
    if (completer())
        completer()->setCaseSensitivity(Qt::CaseSensitive);
    QVUXComboBox::showEvent(event);
}

void QVUXAttributeComboBox::changeParameterValue(int index)
{
    if (index == -1)
        return;
    // Going back to the last entry after a cancelled prompt must not ask again.
    if (expandListAttribute_ && index != lastIndex_ && isListAttribute(itemText(index))
        && isVisible())
        chooseListElement(index);
    else
        lastIndex_ = index;
}

void QVUXAttributeComboBox::chooseListElement(int listIndex)
{
    hidePopup();
    // The prompt runs its own event loop, in which this box may be destroyed.
    const QPointer self(this);
    const std::optional<QString> element = promptListElement(caption_, itemText(listIndex), this);
    if (!self)
        return;

    if (element) {
        lastIndex_ = findText(*element);
        if (lastIndex_ == -1) {
            // Taken before addItem, which appends: with 5 entries the new element lands at index
            // 5. The final setCurrentIndex then re-enters changeParameterValue with index equal to
            // lastIndex_, so nothing is asked again.
            lastIndex_ = count();
            addItem(itemIcon(listIndex).isNull()
                        ? QIcon()
                        : QVUXParameter::icon(QVUXParameter::Icon::AttributeValue),
                    *element, *element);
        }
    }
    setCurrentIndex(lastIndex_);
}
