/*
 * Offers, names and checks operators by the keyword in the cell. The list of choices is built anew
 * for each editor, because it depends on the mode, operands and current operator of the row.
 * updateValidity() applies the same mode test as createEditor().
 */
#include "authoring/clauses/delegates/QVUXTesterOpDelegate.h"

#include "authoring/clauses/delegates/ClauseCells.h"
#include "platform/widgets/controls/QVUXComboBox.h"

namespace {

bool hasOperands(const clauses::Row &row)
{
    return !row.left.isEmpty() || !row.right.isEmpty();
}

// True if the bit of the row's mode is in the operator's mask.
bool supportsModeOf(const QVUXTestOperator &op, const clauses::Row &row)
{
    return op.supportedModes() & clauses::modeOfWord(row.mode);
}

} // namespace

QVUXTesterOpDelegate::QVUXTesterOpDelegate(const QVUXTestOperators &operators, QObject *parent)
    : QVUXChoiceDelegate(parent)
    , operators_(operators)
{
    setOptional(true);
}

QWidget *QVUXTesterOpDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    auto *box =
        static_cast<QVUXComboBox *>(QVUXChoiceDelegate::createEditor(parent, option, index));
    const clauses::Row row = clauses::rowAt(index);
    // An empty operator is offered only where updateValidity() accepts it, in a row without a left
    // and right value.
    if (!hasOperands(row))
        box->addItem(QString(), QString());
    for (const auto &op : operators_) {
        // A deprecated operator appears only in a row that already uses it, so opening the editor
        // there does not lose it.
        if ((op->deprecated() && op->mappingFileName() != row.op) || !supportsModeOf(*op, row))
            continue;
        if (op->isSeparator())
            box->insertSeparator(box->count());
        else
            box->addItem(op->displayName(), op->mappingFileName());
    }
    box->setMaxVisibleItems(box->count());
    box->setAutoPopup(true);
    return box;
}

QString QVUXTesterOpDelegate::displayText(const QVariant &value, const QLocale &) const
{
    // A keyword that is not in the list is shown as it stands.
    const QVUXTestOperator *op = findTestOperator(operators_, value.toString());
    return op ? op->displayName() : value.toString();
}

// The Mode column is often hidden, so a mode that does not fit has to show here too.
void QVUXTesterOpDelegate::updateValidity(const QString &value, QAbstractItemModel *model,
                                          const QModelIndex &index) const
{
    const clauses::Row row = clauses::rowAt(index);
    const QVUXTestOperator *op = findTestOperator(operators_, value);
    setCellValid(model, index,
                 value.trimmed().isEmpty() ? !hasOperands(row) : op && supportsModeOf(*op, row));
}
