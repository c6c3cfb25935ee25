// The part of QVUXTesterQueryView that checks and shows the composite expression, and lets the user
// type it.
#include "authoring/clauses/LogicValidation.h"
#include "authoring/clauses/QVUXTesterQueryView.h"
#include "authoring/clauses/delegates/QVUXBooleanOperatorDelegate.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramwidgets/choices/QVUXParameterMessage.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXThemeSettings.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXCompositeTest.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXPushButton.h"

#include <QGridLayout>
#include <QShortcut>
#include <QStandardItemModel>

#include <algorithm>
#include <functional>

using namespace clauses;
using ui::param::model::SingleStringValidator;
using Parts = QVector<QVUXLexer::Part>;
using Style = QVUXLexer::Style;

namespace {

// The HTML must already be escaped; nothing is escaped here. Both arguments are filled in by one
// call, so a "%1" or "%2" inside the expression itself is not taken for a place marker.
QString inColour(const QString &html, const QColor &colour)
{
    return QString("<font color=\"%1\">%2</font>").arg(colour.name(), html);
}

QString colouredExpression(const QString &expression, const Parts &parts)
{
    // Parts count characters of the raw expression, so each slice is cut first and escaped
    // afterwards; escaping the whole text beforehand would shift the positions. The parts must
    // come in ascending order, since done marks how far the text has been copied. If AND is the
    // one coloured part of "1 AND 2", with start 2 and length 3, "1 " is copied plain, AND is
    // coloured, done becomes 5 and the tail " 2" follows.
    QString html;
    int done = 0;
    for (const auto &[kind, start, length] : parts) {
        const QColor colour = QVUXLexer::styleColor(kind);
        // A part without a colour leaves done where it is, so its text is copied along with the
        // next coloured part or with the tail.
        if (!colour.isValid())
            continue;
        const QString text = expression.mid(start, length).toHtmlEscaped();
        html += expression.mid(done, start - done).toHtmlEscaped()
                + inColour(QVUXLexer::isError(kind) ? "<b>" + text + "</b>" : text, colour);
        done = start + length;
    }
    return html + expression.mid(done).toHtmlEscaped();
}

QString problemOf(const Parts &parts)
{
    // A misplaced keyword is reported before a mismatched bracket when the expression has both. An
    // empty result means that neither was found.
    const auto has = [&parts](Style kind) {
        return std::ranges::find(parts, kind, &QVUXLexer::Part::kind) != parts.end();
    };
    if (has(Style::MisplacedKeyword))
        return QVUXTesterQueryView::tr("Composite expression must consist of properly placed "
                                       "keywords AND, OR, NOT and parentheses");
    if (has(Style::MismatchedBracket))
        return QVUXTesterQueryView::tr("Composite expression contains mismatched brackets");
    return {};
}

/// The parts are those of the rows' pieces, joined by blanks.
QSet<int> rowsWithErrors(const QStringList &pieces, const Parts &parts)
{
    // Walks the pieces alongside the parts, so the parts must be in ascending order and the pieces
    // must hold one entry per row, empty ones included. The 1 added to each size is the joining
    // blank. For the pieces "1" and "AND 2", row 0 ends before position 2 and row 1 before
    // position 8, so a part that starts at 2 belongs to row 1.
    QSet<int> rows;
    int row = -1;
    int nextRowStart = 0;
    for (const QVUXLexer::Part &part : parts) {
        while (part.start >= nextRowStart)
            nextRowStart += pieces.at(++row).size() + 1;
        if (QVUXLexer::isError(part.kind))
            rows.insert(row);
    }
    return rows;
}

bool hasUnclosedGroup(const QString &expression, const Parts &parts)
{
    // A surplus closing bracket is at fault where it stands, but an opening one also lacks
    // something further down. The caller therefore marks one more row when this is true.
    return std::ranges::any_of(parts, [&expression](const QVUXLexer::Part &part) {
        return part.kind == Style::MismatchedBracket && expression[part.start] == u'(';
    });
}

void clickOnKey(QAbstractButton *button, Qt::Key key, QWidget *focused)
{
    // The shortcut is a child of the focused widget, so it is deleted with it, and it fires while
    // the focus is in that widget or its children. It goes through click(), which does nothing
    // while the button is disabled, so an invalid expression cannot be applied by key.
    auto *shortcut = new QShortcut(key, focused);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
}

} // namespace

void QVUXTesterQueryView::setupCompositeGroup()
{
    using Self = QVUXTesterQueryView;

    // These casts are unchecked: the form has to define the group and the message with the kinds
    // of parameter that defaultGuiLines() gives them.
    previewGroup_ = static_cast<QVUXParameterGroup *>(parameterNamed(kPreviewGroupName));
    preview_ = static_cast<QVUXParameterMessage *>(parameterNamed(kPreviewName));
    expressionEdit_ = parameterNamed(kExpressionName);
    editButton_ = createCompositeButton("compositeEdit", tr("Edit"), &Self::onEditComposite);
    applyButton_ = createCompositeButton("compositeApply", tr("Apply"), &Self::onApplyComposite);
    cancelButton_ =
        createCompositeButton("compositeCancel", tr("Cancel"), &Self::onCancelCompositeEdit);
    connect(expressionEdit_->getLiteralValidator(), &SingleStringValidator::validChanged,
            applyButton_, &QWidget::setEnabled);
    // Left to the dialog, these keys would close it and lose what was typed.
    clickOnKey(applyButton_, Qt::Key_Return, expressionEdit_);
    clickOnKey(applyButton_, Qt::Key_Enter, expressionEdit_);
    clickOnKey(cancelButton_, Qt::Key_Escape, expressionEdit_);

    preview_->message()->setAlignment(Qt::AlignCenter);
    // The message is escaped HTML, with or without tags. Fixing the format makes entities come out
    // as characters even where nothing is coloured.
    preview_->message()->setTextFormat(Qt::RichText);
    expressionEdit_->label()->hide();
    expressionEdit_->label()->setProperty(QVUXLabel::kExcludeAlignmentPropName, true);

    QGridLayout &grid = previewGroup_->getGroupLayout();
    grid.removeWidget(preview_);
    grid.removeWidget(expressionEdit_);
    // Row 0 holds the preview with Edit, row 1 the field with Apply and Cancel.
    // setEditingComposite() hides one row while it shows the other, so the two take turns in the
    // same group.
    grid.addWidget(preview_, 0, 0, 1, 2);
    grid.addWidget(editButton_, 0, 2);
    grid.addWidget(expressionEdit_, 1, 0);
    grid.addWidget(applyButton_, 1, 1);
    grid.addWidget(cancelButton_, 1, 2);
    grid.setColumnStretch(0, 1);
    grid.setColumnStretch(1, 0);

    setEditingComposite(false);
    previewGroup_->setToValue(QVUXParameterGroup::sVuxGroupClosed);
}

QPushButton *QVUXTesterQueryView::createCompositeButton(const QString &name, const QString &text,
                                                        void (QVUXTesterQueryView::*slot)())
{
    auto *button = new QVUXPushButton(name, text, this);
    // In a dialog a push button is auto-default unless told otherwise, and could then be pressed
    // by a Return meant for something else.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

void QVUXTesterQueryView::validateBooleanColumn()
{
    // Marking cells as valid or invalid goes through the model, and a row may be added below;
    // neither may come back as an edit by the user.
    const Block block(*this);
    const QList<Row> all = rows();
    // An empty table fails as well, since all_of() is true for an empty list.
    hasClause_->setVerdict(!std::all_of(all.begin(), all.end(), std::mem_fn(&Row::isLogicOnly)));

    // The pieces are joined by exactly one character, which rowsWithErrors() counts on when it
    // turns positions back into rows.
    const QStringList pieces = extractCompositeExpression(all);
    const QString expression = pieces.join(u' ');
    const Parts parts = QVUXLexerVUXCompositeTest().findParts(expression);

    const QString problem = problemOf(parts);
    // A sound expression with no more than one part combines nothing, so the group is disabled for
    // it. A problem enables the group however short the expression is.
    const bool worthShowing = !problem.isEmpty() || parts.size() > 1;
    if (worthShowing != previewGroup_->groupBox()->isTextEnabled())
        previewGroup_->enableParameter(worthShowing, {});
    showExpression(colouredExpression(expression, parts).trimmed(), problem);

    QSet<int> invalidRows = rowsWithErrors(pieces, parts);
    // This may append a row. Row numbers found so far stay right because it goes to the end, and
    // the loop below asks for the row count afresh, so the new row is marked too.
    if (hasUnclosedGroup(expression, parts))
        invalidRows.insert(rowForClosingBracket());
    logicDelegate_->setInvalidRows(invalidRows);
    for (int row = 0; row < handler_->rowCount(); ++row)
        logicDelegate_->updateValidity(rowAt(row).logic, handler_->model(), cell(row, LogicColumn));
}

/// The last row, which is added if the last one holds a clause.
int QVUXTesterQueryView::rowForClosingBracket()
{
    // A last row without an operator can take the bracket itself. Repeated checks thus settle on
    // the row added earlier instead of adding another each time.
    if (!rowAt(handler_->rowCount() - 1).op.isEmpty())
        handler_->model()->insertRow(handler_->rowCount());
    return handler_->rowCount() - 1;
}

void QVUXTesterQueryView::showExpression(const QString &html, const QString &problem)
{
    const QColor errorColour = QVUXThemeSettings::logPenColor(QVUXLogLevel::Error);
    // The problem is plain text and is escaped here, while the expression arrives as finished
    // HTML.
    preview_->updateMessage(problem.isEmpty() ? html
                                              : inColour(problem.toHtmlEscaped(), errorColour)
                                                    + "<blockquote>" + html + "</blockquote>");
    preview_->getValidator()->setVerdict(problem.isEmpty(), problem);
}

/// While the field is hidden, what it holds must not keep the form from being accepted.
void QVUXTesterQueryView::setEditingComposite(bool editing)
{
    // While editing, the text has to be a composite expression and may not be empty. Otherwise the
    // check is taken away and an empty field is accepted.
    SingleStringValidator *validator = expressionEdit_->getLiteralValidator();
    validator->setOption(SingleStringValidator::AllowEmpty, !editing);
    validator->setFunction(editing ? std::make_unique<QVUXValidateCompositeTestExpr>() : nullptr);

    preview_->setHidden(editing);
    editButton_->setHidden(editing);
    expressionEdit_->setVisible(editing);
    applyButton_->setVisible(editing);
    cancelButton_->setVisible(editing);
}

void QVUXTesterQueryView::onEditComposite()
{
    expressionEdit_->enableParameter(true, {});
    expressionEdit_->setToValue(extractCompositeExpression(rows()).join(u' ').trimmed());
    setEditingComposite(true);
    // The keys for Apply and Cancel work while the focus is in the field, so editing starts there.
    expressionEdit_->setFocus();
}

void QVUXTesterQueryView::onCancelCompositeEdit()
{
    // The button's own hidden flag tells whether an edit is under way. isVisible() would not do,
    // as it is also false while a parent is hidden. Callers may therefore cancel at any time, with
    // or without an edit.
    if (!applyButton_->isHidden())
        setEditingComposite(false);
}

void QVUXTesterQueryView::onApplyComposite()
{
    // The typed expression carries all the negations, so the clauses are written without theirs.
    QList<Row> bare = rows();
    for (Row &row : bare)
        row.logic.clear();

    // Just the clauses of this result are used; criterion and expression come from the edit.
    // Loading all three through setQueryValues() lets the table work out the logic of each row
    // from the typed expression.
    const Stored stored = write(bare, criterion_, operators_, rowDelimiterOf(*query()));
    setQueryValues({{kClausesName, stored.clauses},
                    {kCriterionName, kComposite},
                    {kExpressionName, expressionEdit_->parameter()->value()}},
                   true);
    editButton_->setFocus();
}
