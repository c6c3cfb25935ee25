/*
 * Offers and checks the modes that a row's operator supports. The constructor takes the names and
 * values of the choices from the column's definition. createEditor() then thins out the base
 * class's combo box with the operator's bit mask, and updateValidity() tests a value against the
 * same mask.
 */
#include "authoring/clauses/delegates/QVUXModeOpDelegate.h"

#include "authoring/clauses/delegates/ClauseCells.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/controls/QVUXComboBox.h"

using namespace ui::param;
using clauses::modeOfWord;
using VUXTestEvaluator::STRING_TEST;

QVUXModeOpDelegate::QVUXModeOpDelegate(const QVUXTestOperators &operators,
                                       const model::Parameter &column, QObject *parent)
    : QVUXChoiceDelegate(parent)
    , operators_(operators)
{
    QStringList values;
    QStringList texts;
    for (const def::ChoiceElement &choice : column.definition().choices) {
        values.append(choice.value);
        texts.append(column.supportsLocalization() ? choice.localizedDisplay() : choice.display());
    }
    setChoices(values, texts);
    setOptional(true);
}

// An unknown or empty keyword gives 0, a mask that no mode matches.
int QVUXModeOpDelegate::modesOf(const QString &keyword) const
{
    const QVUXTestOperator *op = findTestOperator(operators_, keyword);
    return op ? op->supportedModes() : 0;
}

QWidget *QVUXModeOpDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const clauses::Row row = clauses::rowAt(index);
    // For LIKE in a case-sensitive row, the three string modes shrink to the two that state the
    // case.
    int modes = modesOf(row.op);
    // "String" is only kept for the clauses that have it.
    if (modeOfWord(row.mode) != STRING_TEST)
        modes &= ~STRING_TEST;

    auto *box =
        static_cast<QVUXComboBox *>(QVUXChoiceDelegate::createEditor(parent, option, index));
    // Goes backwards because removing an entry shifts the later ones down, and a forward loop
    // would skip the next one.
    for (int entry = box->count() - 1; entry >= 0; --entry) {
        if (!(modeOfWord(box->itemData(entry).toString()) & modes))
            box->removeItem(entry);
    }
    box->setMaxVisibleItems(box->count());
    box->setAutoPopup(true);
    return box;
}

void QVUXModeOpDelegate::updateValidity(const QString &value, QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    const QString keyword = clauses::rowAt(index).op;
    // A row without operator and mode is valid, as the blank row needs; a mode without a known
    // operator is not.
    setCellValid(model, index,
                 (keyword.isEmpty() && value.isEmpty()) || (modeOfWord(value) & modesOf(keyword)));
}
