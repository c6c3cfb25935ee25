/*
 * Edits and checks the logical words and brackets in front of a clause. The suggestions depend on
 * the row: the first one can only open the expression, while later ones also join clauses and
 * close groups left open above. Validity combines a check of the cell's own words with the rows
 * passed to setInvalidRows(), which therefore has to be called before updateValidity() for its
 * result to count.
 */
#include "authoring/clauses/delegates/QVUXBooleanOperatorDelegate.h"

#include "authoring/clauses/ClauseFormat.h"
#include "authoring/clauses/LogicValidation.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QAbstractItemView>
#include <QCompleter>

using ui::param::model::SingleStringValidator;

namespace {

// With "(" in row 0 and "AND (" in row 1, row 2 gets 2 and is offered ")" and "))". Surplus
// closing brackets make the result negative, and then no closing ones are offered.
int groupsOpenAbove(const QModelIndex &cell)
{
    int open = 0;
    for (int row = 0; row < cell.row(); ++row) {
        const QString logic = cell.siblingAtRow(row).data().toString();
        open += logic.count(u'(') - logic.count(u')');
    }
    return open;
}

QStringList completionsFor(const QModelIndex &cell)
{
    if (cell.row() == 0)
        return {"NOT", "NOT (", " ( ", " ( NOT "};

    QStringList completions{"AND",   "OR",   "AND NOT",  "OR NOT", " ( ",
                            "AND (", "OR (", "AND (NOT", "OR (NOT"};
    const int open = groupsOpenAbove(cell);
    for (int count = 1; count <= open; ++count)
        completions.append(QString(count, u')'));
    if (open > 0)
        completions += QStringList{") AND (", ") OR (", ") AND (NOT", ") OR (NOT"};
    return completions;
}

// Takes a copy because remove() changes the string in place. Empty text passes; a joining word
// such as AND is left over and fails.
bool canOpenExpression(QString logic)
{
    return logic.remove(u' ').remove(clauses::kNot).remove(u'(').trimmed().isEmpty();
}

} // namespace

QVUXBooleanOperatorDelegate::QVUXBooleanOperatorDelegate(QObject *parent)
    : QVUXStyledItemDelegate(parent)
    , validator_(new SingleStringValidator(this))
{
    validator_->setOptions(SingleStringValidator::AllowEmpty);
    validator_->setFunction(std::make_unique<QVUXValidateBooleanOperator>());
}

QWidget *QVUXBooleanOperatorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                   const QModelIndex &index) const
{
    auto *editor = new QVUXLineEdit(parent);
    editor->setVUXValidator(validator_);

    const QStringList completions = completionsFor(index);
    // The editor is the parent, so the completer goes away with it.
    auto *completer = new QCompleter(completions, editor);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setMaxVisibleItems(completions.size());
    editor->setCompleter(completer);

    // The column is narrower than its longest suggestion.
    QAbstractItemView *popup = completer->popup();
    popup->setMinimumWidth(popup->sizeHintForColumn(0) + 2 * popup->frameWidth());
    return editor;
}

void QVUXBooleanOperatorDelegate::updateValidity(const QString &value, QAbstractItemModel *model,
                                                 const QModelIndex &index) const
{
    // The first row has no clause before it to join, so the general validator does not decide
    // there.
    const bool wordsFit =
        index.row() == 0 ? canOpenExpression(value) : validator_->function()->accepts(value);
    setCellValid(model, index, wordsFit && !invalidRows_.contains(index.row()));
}
