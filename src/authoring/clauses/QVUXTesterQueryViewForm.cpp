// The part of QVUXTesterQueryView that needs no view: the definition of a clause form, and what can
// be read from such a form.
#include "authoring/clauses/QVUXTesterQueryView.h"
#include "authoring/clauses/StandardOperators.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/SingleStringValidator.h"

#include <algorithm>

using namespace clauses;
using namespace ui::param;
using namespace VUXTestEvaluator;

namespace {

// Choices are joined by percent signs and split by commas, so the display text is encoded. The
// value goes in as it stands and must contain neither character.
QString choice(const QString &display, const QString &value)
{
    return QVUXQaptEncode(display) + u',' + value;
}

// Kept apart because overallModeChoices() removes this entry by comparing the whole text, so both
// places must build it identically.
QString stringModeChoice()
{
    return choice(QVUXTesterQueryView::tr("String"), wordOfMode(STRING_TEST));
}

QStringList modeChoices()
{
    return {choice(QVUXTesterQueryView::tr("Automatic"), wordOfMode(TEST)),
            choice(QVUXTesterQueryView::tr("Numeric"), wordOfMode(NUM_TEST)),
            stringModeChoice(),
            choice(QVUXTesterQueryView::tr("Case Sensitive"), wordOfMode(CASE_SENSITIVE_TEST)),
            choice(QVUXTesterQueryView::tr("Case Insensitive"), wordOfMode(CASE_INSENSITIVE_TEST)),
            choice(QVUXTesterQueryView::tr("Date/Time"), wordOfMode(DATETIME_TEST))};
}

QString overallModeChoices()
{
    // String mode can be chosen for a single row but not for the whole table. adoptPastedModes()
    // relies on this and switches to per-test modes when pasted rows share that mode.
    QStringList choices = modeChoices();
    choices.removeOne(stringModeChoice());
    choices << choice(def::kChoiceSeparator, def::kChoiceSeparator)
            << choice(QVUXTesterQueryView::tr("Specify Per Test"), kPerTest);
    return choices.join(u'%');
}

QString operatorChoices(const QVUXTestOperators &operators)
{
    QStringList choices;
    for (const auto &op : operators) {
        // A separator makes no test, so it is not offered as a value for the operator column.
        if (!op->isSeparator())
            choices.append(choice(op->displayName(), op->mappingFileName()));
    }
    return choices.join(u'%');
}

QString criterionChoices()
{
    // In "%%2" the first percent sign is the literal separator between choices and the second
    // begins the place marker. The result has the shape
    // "Any,OR,COMPOSITE_TEST%All,AND,COMPOSITE_TEST%Composite,COMPOSITE", with the translated
    // texts quoted.
    return QString("%1,OR,COMPOSITE_TEST%%2,AND,COMPOSITE_TEST%%3,COMPOSITE")
        .arg(QVUXQuotifyString(QVUXTesterQueryView::tr("Any Test (OR)")),
             QVUXQuotifyString(QVUXTesterQueryView::tr("All Tests (AND)")),
             QVUXQuotifyString(QVUXTesterQueryView::tr("Composite Test")));
}

QString valueColumn(const QString &name, bool encoded)
{
    return "NO_CONDITIONAL OPTIONAL "
           + (encoded ? "TEXT_EDIT_OR_ATTR " + name + " VUX_SUPPORTSNUMERIC%YES"
                      : "STRING_OR_ATTR " + name);
}

QString tableConfig(const QVUXTestOperators &operators, const QString &rowDelimiter, bool encoded)
{
    // A newline delimiter is spelled out as a backslash and an n, because the configuration has to
    // stay on one line. The display order puts column 4, the logic, first and column 0, the mode,
    // last; the column numbers themselves do not change.
    QStringList items{"EXPLICIT_SUPPORTED_VALUES", "MIME_TYPE:TESTER_V4",
                      "ROW_DELIM:" + (rowDelimiter == "\n" ? QString("\\n") : rowDelimiter),
                      "NO_LABEL", "COL_DISPLAY_ORDER:4,1,2,3,0"};
    // Definitions contain percent signs of their own, between choices for example, so each one is
    // quoted before the items are joined by that same character.
    const auto addColumn = [&items](const QString &title, const QString &definition) {
        items << QVUXQuotifyString(title) << QVUXQuotifyString(definition);
    };
    // The order of these calls numbers the columns from 0 to 4 and has to agree with the Column
    // values that the rest of the view uses to address cells.
    addColumn(QVUXTesterQueryView::tr("Mode"),
              "LITERAL OPTIONAL LOOKUP_CHOICE MODE " + modeChoices().join(u'%'));
    addColumn(QVUXTesterQueryView::tr("Left Value"), valueColumn("LHS", encoded));
    addColumn(QVUXTesterQueryView::tr("Operator"),
              "LITERAL OPTIONAL LOOKUP_CHOICE OPERATOR " + operatorChoices(operators));
    addColumn(QVUXTesterQueryView::tr("Right Value"), valueColumn("RHS", encoded));
    addColumn(QVUXTesterQueryView::tr("Logic"), "OPTIONAL STRING_OR_CHOICE NEGATE NOT");
    return items.join(u'%');
}

/// The option that hides the columns which would tell nothing, ready to go before others.
QString hiddenColumnsOption(const QList<Row> &rows, const QString &mode)
{
    // The mode column is worth showing when modes differ per test, the logic column when at least
    // one row has logic; a table without rows hides the logic as well. With mode as column 0 and
    // logic as column 4, hiding both gives "HIDE_COLS:0,4%", whose last character separates it
    // from the options that follow.
    QStringList hidden;
    if (mode != kPerTest)
        hidden.append(QString::number(ModeColumn));
    if (std::all_of(rows.begin(), rows.end(), [](const Row &row) { return row.logic.isEmpty(); }))
        hidden.append(QString::number(LogicColumn));
    return hidden.isEmpty() ? QString() : "HIDE_COLS:" + hidden.join(u',') + u'%';
}

// fixIncomingQuery() uses these four parameters without checking for null, so a form of unknown
// origin has to pass this test first.
bool isClauseForm(const model::Form &form)
{
    return form.parameterByName(kClausesName) && form.parameterByName(kCriterionName)
           && form.parameterByName(kExpressionName) && form.parameterByName(kModeName);
}

} // namespace

QVUXTestOperators QVUXTesterQueryView::defaultTesterOperatorSet()
{
    return createStandardOperators();
}

// The view looks up the operators of its cells in the set given to its constructor. One that is
// offered here but absent there would get neither a default mode nor a right-hand editor of its
// own, so both should be given the same set.
QStringList QVUXTesterQueryView::defaultGuiLines(const QVUXTestOperators &operators,
                                                 const QString &rowDelimiter, bool encoded)
{
    return {
        "GUI NAMEDGROUP CONDITION TEST_CLAUSE%TEST_MODE%BOOL_OP%TEST_PREVIEW_GROUP "
            + tr("Test Clauses"),
        "GUI GUI_LINE_TABLE TEST_CLAUSE " + tableConfig(operators, rowDelimiter, encoded) + u' '
            + tr("Test Clauses"),
        "GUI NO_EDIT LITERAL ACTIVECHOICE_LOOKUP BOOL_OP " + criterionChoices() + u' '
            + tr("Pass Criteria"),
        "GUI DISCLOSUREGROUP TEST_PREVIEW_GROUP COMPOSITE_MSG%COMPOSITE_TEST "
            + tr("Composite Expression"),
        "GUI LITERAL TEXT COMPOSITE_TEST " + tr("Composite Test"),
        "GUI NAMEDMESSAGE COMPOSITE_MSG Test",
        "GUI LITERAL LOOKUP_CHOICE TEST_MODE " + overallModeChoices() + u' '
            + tr("Comparison Mode"),
    };
}

QStringList QVUXTesterQueryView::getTestList(const QString &storedClauses,
                                             const QVUXTestOperators &operators,
                                             const QString &rowDelimiter)
{
    return testList(storedClauses, operators, rowDelimiter);
}

QString QVUXTesterQueryView::generateCustomTooltip(model::Form &form)
{
    if (!isClauseForm(form))
        return form.toolTip();

    // The mode is read after this call, which may have replaced it by the mode found in the
    // clauses or filled in the automatic one.
    const Table table = fixIncomingQuery(form, defaultTesterOperatorSet());
    const QString mode = form.parameterByName(kModeName)->value();
    model::Parameter *clauseTable = form.parameterByName(kClausesName);

    form.beginBatchUpdate();
    // An automatic mode tells the reader nothing, and per-test modes are already shown in the
    // table's own column.
    if (mode == wordOfMode(TEST) || mode == kPerTest)
        form.removeParameter(kModeName);
    clauseTable->setConfigString(hiddenColumnsOption(table.rows, mode)
                                 + QString(clauseTable->configString()).remove("(!)"));
    // The logic column now carries what these two said, so listing them would repeat it.
    form.removeParameter(kCriterionName);
    form.removeParameter(kExpressionName);
    form.endBatchUpdate();
    return form.toolTip();
}

/// Replaces the stored clauses of a clause form by the table's rows, which it also returns.
Table QVUXTesterQueryView::fixIncomingQuery(model::Form &form, const QVUXTestOperators &operators)
{
    model::Parameter *expression = form.parameterByName(kExpressionName);
    model::Parameter *clauseTable = form.parameterByName(kClausesName);
    model::Parameter *mode = form.parameterByName(kModeName);

    // The quotes come off before the expression is read below, and the form keeps the unquoted
    // text.
    expression->setValue(QVUXDeQuotifyString(expression->value()));
    // Reads the stored clauses before the same parameter is overwritten with table rows. The
    // conversion must run once per load: a second run would take the rows for stored clauses.
    const Table table = readClauses(
        {clauseTable->value(), form.parameterByName(kCriterionName)->value(), expression->value()},
        form, operators);
    clauseTable->setValue(toTableValue(table.rows, rowDelimiterOf(form)));
    // A mode found in the clauses wins over the one in the form. Automatic is the fallback when
    // neither gives one.
    if (!table.mode.isEmpty())
        mode->setValue(table.mode);
    else if (mode->value().isEmpty())
        mode->setValue(wordOfMode(TEST));
    return table;
}

Table QVUXTesterQueryView::readClauses(const Stored &stored, const model::Form &form,
                                       const QVUXTestOperators &operators)
{
    // One validator serves all the names in the clauses instead of being built anew for each. The
    // callback refers to this local pointer, so it must not be kept beyond the call to read().
    const std::unique_ptr<model::SingleStringValidator> attributes(
        QVUXParameter::createAttributeValidator(form.getAttributes()));
    return read(stored, operators, rowDelimiterOf(form), [&attributes](const QString &name) {
        return QVUXParameter::isAttributeName(attributes.get(), name);
    });
}

QChar QVUXTesterQueryView::rowDelimiterOf(const model::Form &form)
{
    // The form must have the clause table, as there is no check for null. Taking the delimiter
    // from the table's definition keeps reading, writing and the table itself in agreement.
    const def::Parameter &table = form.parameterByName(kClausesName)->definition();
    return QLatin1Char(table.settingsOrDefault<def::TableSettings>().rowDelimiter);
}
