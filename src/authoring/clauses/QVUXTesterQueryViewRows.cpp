// The part of QVUXTesterQueryView that keeps the cells of each row in line with one another.
#include "authoring/clauses/QVUXTesterQueryView.h"
#include "authoring/clauses/delegates/ClauseCells.h"
#include "authoring/clauses/delegates/QVUXModeOpDelegate.h"
#include "authoring/clauses/delegates/QVUXRhsCellDelegate.h"
#include "authoring/clauses/delegates/QVUXTesterOpDelegate.h"
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QStandardItemModel>

using namespace clauses;
using namespace VUXTestEvaluator;

namespace {

/// The length of the closing brackets and blanks with which the text begins.
int closingLength(const QString &logic)
{
    // For ") ) AND (" the result is 4, the position of AND. A text of nothing but closing brackets
    // and blanks gives its full length, an empty one 0.
    int length = 0;
    while (length < logic.size() && (logic[length] == u')' || logic[length].isSpace()))
        ++length;
    return length;
}

/// Closing brackets need no clause after them; anything else does.
bool startsClause(const QString &text, int column)
{
    // In the logic column ")" has closing length 1 and size 1, so it starts nothing, while ") AND"
    // has 2 against 5 and does.
    return column == LogicColumn ? closingLength(text) < text.size() : !text.isEmpty();
}

} // namespace

QModelIndex QVUXTesterQueryView::cell(int row, Column column) const
{
    // Columns are numbered as in the model, whichever order the view shows them in and whether or
    // not they are hidden.
    return handler_->model()->index(row, column);
}

Row QVUXTesterQueryView::rowAt(int row) const
{
    return clauses::rowAt(cell(row, LogicColumn));
}

QList<Row> QVUXTesterQueryView::rows() const
{
    QList<Row> all;
    for (int row = 0; row < handler_->rowCount(); ++row)
        all.append(rowAt(row));
    return all;
}

QString QVUXTesterQueryView::overallMode() const
{
    return parameterNamed(kModeName)->parameter()->value();
}

void QVUXTesterQueryView::connectTableChanged(bool on)
{
    constexpr auto edited = &QVUXStyledItemDelegate::modelSet;
    for (QAbstractItemDelegate *delegate : handler_->delegates()) {
        const auto *styled = qobject_cast<QVUXStyledItemDelegate *>(delegate);
        // The unique connection keeps a repeated call from connecting twice, which would run
        // onModelSet() twice for one edit.
        if (styled && on)
            connect(styled, edited, this, &QVUXTesterQueryView::onModelSet, Qt::UniqueConnection);
        else if (styled)
            disconnect(styled, edited, this, &QVUXTesterQueryView::onModelSet);
    }
}

void QVUXTesterQueryView::beginBlock()
{
    // Blocks nest, so they are counted. onModelSet() holds one while validateBooleanColumn() opens
    // another: the count goes 1, 2, 1, 0, and edits are followed again after the last step, not in
    // the middle of the outer work.
    if (blocks_++ == 0)
        connectTableChanged(false);
}

void QVUXTesterQueryView::endBlock()
{
    if (--blocks_ == 0)
        connectTableChanged(true);
}

void QVUXTesterQueryView::onModelSet(const QModelIndex &index)
{
    const int row = index.row();
    const int column = index.column();
    // An invalid index has row -1 and is turned away here as well.
    if (row < 0 || row >= handler_->rowCount())
        return;

    const Block block(*this);
    const QString text = handler_->data(row, column);
    if (column != LeftColumn && column != RightColumn)
        onCancelCompositeEdit();
    // Has to come before the steps below, which may join this row to the others with the
    // remembered word.
    if (column == LogicColumn)
        rememberCriterion(text);

    if (column == OperatorColumn) {
        onOperationChanged(row);
    } else if (rowAt(row).op.isEmpty() && startsClause(text, column)) {
        // The block has cut the connection that would report this change, so onOperationChanged()
        // is called by hand. A value typed into a blank row thus makes it a whole clause with "=",
        // a mode and, if a clause stands above, a conjunction.
        handler_->setDataUsingDelegate(row, OperatorColumn, "=");
        onOperationChanged(row);
    }
    validateClause(row);
    // The whole column is checked, not just this row, since a bracket or keyword in one row can
    // make another row wrong.
    validateBooleanColumn();
    raiseResizeTimer();
}

void QVUXTesterQueryView::rememberCriterion(const QString &logic)
{
    // AND is looked for first and wins if a cell holds both. Text with neither, such as NOT or a
    // bracket, keeps the earlier choice.
    if (logic.contains(kAnd, Qt::CaseInsensitive))
        criterion_ = kAnd;
    else if (logic.contains(kOr, Qt::CaseInsensitive))
        criterion_ = kOr;
}

void QVUXTesterQueryView::onOperationChanged(int row)
{
    // The order matters, because each step reads the row anew and sees what the one before wrote.
    // The mode cell is filled first, so that adoptDefaultMode() has a mode to judge and can
    // replace it.
    settleMode(row);
    adoptDefaultMode(row);
    autoSetBooleanColumn(row);
    installRightEditor(row);

    // An editor that can only show one of its choices must not show one that the cell lacks.
    if (rightDelegate_->getDelegate(cell(row, RightColumn)) != rightDelegate_->defaultDelegate())
        handler_->setDataUsingDelegate(row, RightColumn, rowAt(row).right);
}

/// For rows that were loaded, pasted or moved: they keep their modes and values.
void QVUXTesterQueryView::settleRows(int first, int last)
{
    onCancelCompositeEdit();
    // Runs from the top down, because autoSetBooleanColumn() looks at the rows above, which have
    // to be settled by then. An empty range skips the loop, but the logic is still checked.
    for (int row = first; row <= last; ++row) {
        settleMode(row);
        autoSetBooleanColumn(row);
        installRightEditor(row);
        validateClause(row);
    }
    validateBooleanColumn();
    raiseResizeTimer();
}

/// A row has a mode exactly while it has an operator.
void QVUXTesterQueryView::settleMode(int row)
{
    // The overall setting may be kPerTest, which is not a mode. Going through modeOfWord() and
    // back gives the cell the word of a real mode in that case too.
    const Row clause = rowAt(row);
    if (clause.op.isEmpty())
        handler_->setDataUsingDelegate(row, ModeColumn, {});
    else if (clause.mode.isEmpty())
        handler_->setDataUsingDelegate(row, ModeColumn, wordOfMode(modeOfWord(overallMode())));
}

void QVUXTesterQueryView::adoptDefaultMode(int row)
{
    // The modes are bit flags: the test is true when the row's mode has a bit that the operator
    // does not support. With supported bits 011, mode 100 is replaced, while 001 is kept. An
    // automatic mode also gives way to the operator's default, and an unknown operator changes
    // nothing.
    const Row clause = rowAt(row);
    const QVUXTestOperator *op = findTestOperator(operators_, clause.op);
    const TestMode mode = modeOfWord(clause.mode);
    if (op && (mode == TEST || (mode & ~op->supportedModes())))
        handler_->setDataUsingDelegate(row, ModeColumn, wordOfMode(op->defaultMode()));
}

/// Joins the row's clause to the one before it, unless something does so already.
void QVUXTesterQueryView::autoSetBooleanColumn(int row)
{
    const Row clause = rowAt(row);
    if (clause.op.isEmpty() || hasConjunction(clause.logic))
        return;

    // Climbs to the nearest clause. A conjunction met in a row without a clause on the way already
    // does the joining, so the search ends there. For the first clause the loop runs out and
    // nothing is written.
    for (int above = row - 1; above >= 0; --above) {
        const Row earlier = rowAt(above);
        if (!earlier.op.isEmpty()) {
            QString logic = clause.logic;
            // The conjunction goes behind the brackets that close earlier groups and in front of
            // what belongs to this clause. With AND remembered, ") NOT" has closing length 2 and
            // becomes ") AND NOT"; simplified() removes the doubled blanks.
            logic.insert(closingLength(logic), u' ' + criterion_ + u' ');
            handler_->setDataUsingDelegate(row, LogicColumn, logic.simplified());
            return;
        }
        if (hasConjunction(earlier.logic))
            return;
    }
}

void QVUXTesterQueryView::installRightEditor(int row)
{
    const QModelIndex right = cell(row, RightColumn);
    // The editor of the previous operator goes first, so a row whose new operator brings none of
    // its own falls back to the default editor.
    rightDelegate_->removeDelegate(right);
    const QVUXTestOperator *op = findTestOperator(operators_, rowAt(row).op);
    if (!op)
        return;

    if (QVUXParameterDelegate *own = op->getRHSDelegate(query()->uiContext(), encoded_)) {
        shareReferencesWith(*own);
        rightDelegate_->addDelegate(right, own);
    }
    if (op->disableRhs())
        handler_->setDataUsingDelegate(row, RightColumn, {});
    // For a valid index itemFromIndex() creates the item if the cell has none yet, so the pointer
    // can be used without a check.
    QStandardItem *item = handler_->model()->itemFromIndex(right);
    item->setEnabled(!op->disableRhs());
    item->setEditable(!op->disableRhs());

    if (const auto *editor =
            qobject_cast<QVUXParameterDelegate *>(rightDelegate_->getDelegate(right)))
        editor->refreshCellValidity(handler_->model(), right);
}

/// Judges the cells whose validity depends on their neighbours.
void QVUXTesterQueryView::validateClause(int row)
{
    // The left cell is judged here just when it is empty: with operator "=" it is valid if the
    // right side is "5" and invalid if that is empty too. A filled left cell keeps the validity it
    // already has.
    QStandardItemModel *model = handler_->model();
    const Row clause = rowAt(row);
    operatorDelegate_->updateValidity(clause.op, model, cell(row, OperatorColumn));
    modeDelegate_->updateValidity(clause.mode, model, cell(row, ModeColumn));
    // Either side may be the empty text, but an operator alone tests nothing.
    if (clause.left.isEmpty())
        QVUXStyledItemDelegate::setCellValid(model, cell(row, LeftColumn),
                                             clause.op.isEmpty() || !clause.right.isEmpty());
}

void QVUXTesterQueryView::onOverallTestModeChanged()
{
    const Block block(*this);
    const QString mode = overallMode();
    const bool perTest = mode == kPerTest;
    // Choosing per-test modes leaves the rows as they are and merely reveals their column. Another
    // choice is written to each row that has a mode, so rows without an operator stay blank.
    for (int row = 0; row < handler_->rowCount() && !perTest; ++row) {
        if (!rowAt(row).mode.isEmpty()) {
            handler_->setDataUsingDelegate(row, ModeColumn, mode);
            validateClause(row);
        }
    }
    table_->tableView()->setColumnHidden(ModeColumn, !perTest);
    raiseResizeTimer();
}

void QVUXTesterQueryView::onInsertMimeData(const QMimeData *data)
{
    const QModelIndex current = table_->tableView()->currentIndex();
    if (!current.isValid())
        return;

    const Block block(*this);
    const auto [first, replace] = table_->tableWidget()->selectRowToPaste(current);
    const int countBefore = handler_->rowCount();
    if (!handler_->model()->dropMimeData(data, Qt::CopyAction, first, 0, {}))
        return;
    const int count = handler_->rowCount() - countBefore;
    // The new rows were inserted above the one they replace and pushed it down. With first 2 and
    // three rows pasted, they take rows 2 to 4 and the old row is now 5.
    if (replace)
        handler_->model()->removeRow(first + count);

    // Has to come before settleRows(), which fills empty modes from the overall one. Those
    // filled-in words would otherwise count as pasted modes, and the old overall mode would be
    // used for them.
    adoptPastedModes(first, count);
    settleRows(first, first + count - 1);
}

/// The overall mode must not overrule the modes of the pasted rows, nor those of the others.
void QVUXTesterQueryView::adoptPastedModes(int first, int count)
{
    QSet<QString> modes;
    for (int row = first; row < first + count; ++row)
        modes.insert(rowAt(row).mode);
    modes.remove({});
    if (modes.isEmpty())
        return;
    // More rows than were pasted means that others were there before, so their overall mode has a
    // say. Numeric rows pasted among automatic ones give two different modes and lead to per-test;
    // pasted into an otherwise empty table, they make the overall mode numeric.
    if (handler_->rowCount() > count)
        modes.insert(overallMode());

    // With several modes in the set this picks an arbitrary one, which is then not used, as shared
    // is false.
    const QString mode = *modes.cbegin();
    const bool shared = modes.size() == 1 && modeOfWord(mode) != STRING_TEST;
    if (const QString overall = shared ? mode : kPerTest; overall != overallMode())
        parameterNamed(kModeName)->setToValue(overall);
}

void QVUXTesterQueryView::onEndMoveRows(int first, int last)
{
    // The rows are settled while the block of the move is still held, so these writes do not count
    // as edits. The matching beginBlock() has to come before the move, or the count would drop
    // below zero.
    settleRows(first, last);
    endBlock();
}

void QVUXTesterQueryView::onRowsRemoved()
{
    // A row that is being moved is only gone for the moment.
    if (blocks_ == 0)
        validateBooleanColumn();
}
