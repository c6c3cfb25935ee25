// Builds the view, and reads and writes its values. The form, the rows and the composite expression
// each have a file of their own.
#include "authoring/clauses/QVUXTesterQueryView.h"

#include "authoring/clauses/delegates/QVUXBooleanOperatorDelegate.h"
#include "authoring/clauses/delegates/QVUXModeOpDelegate.h"
#include "authoring/clauses/delegates/QVUXRhsCellDelegate.h"
#include "authoring/clauses/delegates/QVUXTesterOpDelegate.h"
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>

#include <utility>

using namespace clauses;
using namespace ui::param;

namespace {

constexpr int kPreferredWidthInCharacters = 100;
constexpr int kSmallestColumnInScrollBars = 3;

} // namespace

// The base class is told to set up later because the form has to be adjusted first. The clauses
// are taken out as rows, the widgets and cell editors are built around an empty table, and
// showClauses then loads the rows.
QVUXTesterQueryView::QVUXTesterQueryView(model::Form &form, const QVUXTestOperators &operators,
                                         QWidget *parent)
    : QVUXQueryView(form, parent, nullptr, nullptr, Setup::Later)
    , operators_(operators)
{
    const Table table = fixIncomingQuery(form, operators_);
    // The rows wait for the cell editors that know what to make of them.
    form.parameterByName(kClausesName)->setValue({});
    setupUi();

    // The cast is unchecked, so the form must define kClausesName as a parameter that is shown by
    // this table class.
    const auto *tableParameter =
        static_cast<QVUXParameterGuiLineTable *>(parameterNamed(kClausesName));
    table_ = tableParameter->parameterTableWidget();
    handler_ = tableParameter->parameterDataHandler();
    createDelegates();
    setupTable();
    setupCompositeGroup();
    // The Logic column is where the user sets the criterion.
    hideParameter(kCriterionName);

    showClauses(table, {});
    // Connected after the first load, which ends by calling onOverallTestModeChanged itself.
    connect(parameterNamed(kModeName), &QVUXParameter::valueChanged, this,
            &QVUXTesterQueryView::onOverallTestModeChanged);
    resizeToContents();
}

QVUXTesterQueryView::~QVUXTesterQueryView()
{
    // The table outlasts this destructor, and may still commit an edit.
    connectTableChanged(false);
    // Qt drops connections only in the QObject destructor, by which time this class's members are
    // gone; a late rowsRemoved must not reach onRowsRemoved then.
    handler_->model()->disconnect(this);
}

void QVUXTesterQueryView::createDelegates()
{
    QVUXTableView *view = table_->tableView();
    // Read before the handler's delegate for this column is replaced at the end of the function.
    const model::Parameter &modeColumn =
        *handler_->parameterDelegate(ModeColumn)->parameter()->parameter();
    logicDelegate_ = new QVUXBooleanOperatorDelegate(view);
    operatorDelegate_ = new QVUXTesterOpDelegate(operators_, view);
    modeDelegate_ = new QVUXModeOpDelegate(operators_, modeColumn, view);
    rightDelegate_ = new QVUXRhsCellDelegate(view);

    // The handler's own editor is taken out of the column and becomes the default inside
    // rightDelegate_, which then takes its place. Cells without a special editor thus keep the
    // usual one.
    QVUXParameterDelegate *usualRight = handler_->parameterDelegate(RightColumn);
    handler_->removeDelegate(RightColumn);
    rightDelegate_->setDefaultDelegate(usualRight);
    encoded_ = usualRight->parameter()->parameter()->encodedOrPartsEncoded();
    shareReferencesWith(*usualRight);
    shareReferencesWith(*handler_->parameterDelegate(LeftColumn));

    handler_->addDelegate(LogicColumn, logicDelegate_);
    handler_->addDelegate(OperatorColumn, operatorDelegate_);
    handler_->addDelegate(RightColumn, rightDelegate_);
    handler_->addDelegate(ModeColumn, modeDelegate_);
}

// Connects a cell editor's form to this view's form and gives it the same attributes. The widget
// is refreshed last, once the attributes are in place.
void QVUXTesterQueryView::shareReferencesWith(QVUXParameterDelegate &delegate)
{
    query()->connectQueries(*delegate.query());
    delegate.query()->setAttributes(query()->getAttributes());
    if (QVUXParameter *widget = delegate.parameter())
        widget->updateParametersOrAttributes();
}

void QVUXTesterQueryView::setupTable()
{
    using Self = QVUXTesterQueryView;

    handler_->setRequiresAtLeastOneRow(true, LeftColumn);
    hasClause_ = new model::Validator(this);
    validator()->add(hasClause_);
    table_->setDataHandler(handler_);
    table_->blankRowModel()->setMinimumRows(1);

    QVUXTableView *view = table_->tableView();
    view->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    // The smallest section width follows the style: a scroll bar extent of 16 pixels gives 48.
    view->horizontalHeader()->setMinimumSectionSize(
        kSmallestColumnInScrollBars * style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    view->setResizableColumns({LeftColumn, RightColumn}, RightColumn);
    view->setColumnWidth(RightColumn, view->columnWidth(LeftColumn));
    view->setSkipColsForKeyboardNavigation({LogicColumn, ModeColumn});

    QVUXTableWidget *buttons = table_->tableWidget();
    buttons->connectCustomInsertMimeData([this](const QMimeData *data) { onInsertMimeData(data); });
    connect(buttons, &QVUXTableWidget::beginMoveRows, this, &Self::beginBlock);
    connect(buttons, &QVUXTableWidget::endMoveRows, this, &Self::onEndMoveRows);
    connect(handler_->model(), &QAbstractItemModel::rowsRemoved, this, &Self::onRowsRemoved);
}

void QVUXTesterQueryView::queryValues(Values &values, Values &extraValues, bool keepDisabled) const
{
    // The base class fills in the values first, because the three inserts below must replace its
    // entries with what write() makes of the rows.
    QVUXQueryView::queryValues(values, extraValues, keepDisabled);
    const Stored stored = write(rows(), criterion_, operators_, rowDelimiterOf(*query()));
    values.insert(kClausesName, stored.clauses);
    values.insert(kCriterionName, stored.criterion);
    values.insert(kExpressionName, stored.expression);
}

// Values that are not given keep their current state. Without clauses the present rows are shown
// again, with an empty mode that leaves the overall mode alone.
void QVUXTesterQueryView::setQueryValues(const Values &values, bool)
{
    const Stored current = write(rows(), criterion_, operators_, rowDelimiterOf(*query()));
    const Stored stored{values.value(kClausesName), values.value(kCriterionName, current.criterion),
                        values.value(kExpressionName, current.expression)};
    // criterion_ is not set to kComposite or to an empty value; in those cases the earlier
    // criterion stays.
    if (!stored.criterion.isEmpty() && stored.criterion != kComposite)
        criterion_ = stored.criterion;

    showClauses(values.contains(kClausesName) ? readClauses(stored, *query(), operators_)
                                              : Table{rows(), {}},
                values);
}

/// Loads the table along with the other \a values.
void QVUXTesterQueryView::showClauses(const Table &table, Values values)
{
    // Held until the function returns, so it spans the load, the settling of the rows and the mode
    // update.
    const Block block(*this);
    values.insert(kClausesName, toTableValue(table.rows, rowDelimiterOf(*query())));
    // "String" is not among the overall modes, so only the Mode column can show it.
    if (modeOfWord(table.mode) == VUXTestEvaluator::STRING_TEST)
        values.insert(kModeName, kPerTest);
    else if (!table.mode.isEmpty())
        values.insert(kModeName, table.mode);

    // The base version is named explicitly, since this class's override would call showClauses
    // again without end.
    QVUXQueryView::setQueryValues(values, true);
    settleRows(0, handler_->rowCount() - 1);
    onOverallTestModeChanged();
}

QSize QVUXTesterQueryView::sizeHint() const
{
    // Only the width is raised: at 7 pixels per character, a hint of 640 by 300 becomes 700 by
    // 300.
    return QVUXQueryView::sizeHint().expandedTo(
        {kPreferredWidthInCharacters * fontMetrics().averageCharWidth(), 0});
}

void QVUXTesterQueryView::raiseResizeTimer()
{
    // Merges requests: the first one starts the timer, and those that follow before it fires find
    // the flag set and add nothing. The resize runs once control is back in the event loop, and
    // not at all if the view is gone by then.
    if (!std::exchange(resizePending_, true))
        QTimer::singleShot(0, this, &QVUXTesterQueryView::resizeToContents);
}

void QVUXTesterQueryView::resizeToContents()
{
    // Cleared so that the next request can start a timer again.
    resizePending_ = false;
    // The left and right columns are left out because the user can resize them.
    table_->tableView()->resizeColumnsToContents({LogicColumn, OperatorColumn, ModeColumn});
}
