// Builds the map and runs the editor of one condition. The rows have a file of their own.
#include "authoring/conditions/QVUXConditionalMap.h"

#include "authoring/clauses/QVUXTesterQueryView.h"
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace conditions;
using namespace ui::param;
using def::guitype::Flag;

namespace {

// The condition column starts at twice the width of the value column, because a condition's text
// tends to need more room than the value it chooses. createTable applies the ratio.
constexpr int kConditionColumnShare = 2;

// Picks the key under which the table copies and pastes rows. Encoded maps have one key for each
// syntax: an encoded Semicolon map gets CONDITIONAL_MAP, an encoded Comma map TESTFILTER_ENCODED.
QString copyPasteKey(Syntax syntax, bool encoded)
{
    // Tested before the syntax, so maps that store plain values share one key in either syntax.
    if (!encoded)
        return "TESTFILTER_NO_ENCODED";
    return syntax == Syntax::Semicolon ? QString("CONDITIONAL_MAP") : QString("TESTFILTER_ENCODED");
}

// eventFilter calls this for key presses alone. Return and Enter are separate key codes in Qt, the
// main key and the one on the keypad.
bool opensEditor(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter
           || event.key() == Qt::Key_F2;
}

} // namespace

// The order of the calls matters: the delegate is built from the form's copy of the value
// parameter, the table takes the delegate, and the connections need the table. setValues({}) comes
// last and leaves the three smallest rows, so the other methods find a placeholder and an Else
// row. valueRequired_ is read from the pattern, because the copy in the form is made optional.
QVUXConditionalMap::QVUXConditionalMap(def::IUIContext *context, const WidgetParameters &parameters,
                                       QWidget *parent)
    : QWidget(parent)
    , syntax_(parameters.parameterCondition ? Syntax::Semicolon : Syntax::Comma)
    , valueRequired_(!parameters.parameter->optional())
    , operators_(QVUXTesterQueryView::defaultTesterOperatorSet())
    , model_(new QStandardItemModel(0, ColumnCount, this))
{
    model_->setHorizontalHeaderLabels(
        {tr("Test Condition"), parameters.parameter->captionNoColon()});
    createForm(context, parameters);
    createValueDelegate();
    createTable(parameters.encoded);
    connectTable();
    setValues({});
}

// model_ became a child of this widget before the table did, and Qt deletes children in the order
// in which they were added. Without the explicit deletion at the end the model would therefore go
// first.
QVUXConditionalMap::~QVUXConditionalMap()
{
    // The table and an open condition editor go before the model and the form that they show.
    loading_ = true;
    // Widgets that are being deleted can still send signals and events. The slots and eventFilter
    // reach through table_, so they are cut off before the table goes.
    table_->disconnect(this);
    table_->tableView()->selectionModel()->disconnect(this);
    table_->tableView()->removeEventFilter(this);
    table_->tableView()->viewport()->removeEventFilter(this);
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// Builds the form that edits a condition together with its value. One form serves all rows:
// editConditions empties it and fills it again for each.
void QVUXConditionalMap::createForm(def::IUIContext *context, const WidgetParameters &parameters)
{
    // This is the caller's own object, and it stays renamed afterwards. The copy takes over the
    // name, which is how setValues, createValueDelegate and editConditions find the value.
    model::Parameter &pattern = *parameters.parameter;
    pattern.setName(kDefaultValueName);
    pattern.setAttributesFromContext(false);

    form_ = new model::Form(
        QVUXTesterQueryView::defaultGuiLines(operators_, rowDelimiter(syntax_), parameters.encoded),
        context, this);
    // One list goes to both the value and the form, so that the tests and the value offer the same
    // attributes.
    const QStringList attributes =
        parameters.useAttributes ? pattern.getAttributes() : form_->getAttributes();
    // The group refers to its member by name, here the value parameter that is added next.
    form_->addParameter("NAMEDGROUP", "OUTPUT_GRP", pattern.captionNoColon(), kDefaultValueName);

    // Optional in any case, or a choice would show its first entry in the rows that have no value.
    model::Parameter *value = form_->addParameter(pattern);
    // A parameter condition keeps the pattern's other flags. A test filter drops them, and
    // NoConditional goes with its values.
    value->setFlags(syntax_ == Syntax::Semicolon ? pattern.flags() | Flag::Optional
                                                 : Flag::Optional | Flag::NoConditional);
    // The copy starts without a value, whatever the pattern holds at the time.
    value->setValue({});
    value->setAttributes(attributes);
    form_->setAttributes(attributes);
}

// The delegate shows and edits the cells of the value column as the pattern's own kind of
// parameter would. It needs createForm to have run.
void QVUXConditionalMap::createValueDelegate()
{
    const model::Parameter &value = *form_->parameterByName(kDefaultValueName);
    valueDelegate_ = new QVUXParameterDelegate(form_->uiContext(), value, this);
    // An icon is of use only where a value can be something other than a literal.
    valueDelegate_->setShowCellIcon(!value.literalOnly());
    valueDelegate_->setCheckboxesAlwaysVisibleCenteredNoText(false);
    // The delegate edits through a query of its own, which is linked here to the form.
    form_->connectQueries(*valueDelegate_->query());
}

void QVUXConditionalMap::createTable(bool encoded)
{
    table_ = new QVUXTableWidget(this);
    table_->setModel(model_);
    table_->setMoveButtonsVisible(true);
    table_->enableCopyPaste(copyPasteKey(syntax_, encoded));
    editButton_ = new QVUXPushButton("editCondition", tr("Edit..."), table_);
    // In a dialog, Qt lets an auto-default button answer the Enter key. Here Enter has to reach
    // eventFilter or the dialog's own default button.
    editButton_->setAutoDefault(false);
    table_->addButton(editButton_);

    QVUXTableView *view = table_->tableView();
    view->setAccessibleName(tr("Conditions"));
    view->setItemDelegateForColumn(ValueColumn, valueDelegate_);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab moves on to the next widget instead of walking through the cells.
    view->setTabKeyNavigation(false);
    view->setColumnWidth(ConditionColumn, kConditionColumnShare * view->columnWidth(ValueColumn));
    view->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    view->setResizeMode(QVUXTableView::ResizeMode::FitToView);

    // The vertical header carries the labels If, Else If and Else that labelRow writes. Its
    // ResizeToContents mode is the one that BulkRowChange suspends and puts back.
    QHeaderView *labels = view->verticalHeader();
    labels->show();
    labels->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labels->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A row is never lower than the value's editor, so the editor fits when it opens in the cell.
    // A type without a widget has no editor to measure.
    if (const QVUXParameter *editor = valueDelegate_->parameter())
        labels->setMinimumSectionSize(editor->sizeHint().height());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(table_, 1);
    setFocusProxy(table_);
}

void QVUXConditionalMap::connectTable()
{
    using Self = QVUXConditionalMap;

    // Both slots return at once while loading_ is set, so the map's own changes to the rows don't
    // call them back.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &Self::onRowCountChange);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &Self::onRowCountChange);
    connect(model_, &QAbstractItemModel::dataChanged, this, &Self::onCellUpdated);
    connect(editButton_, &QPushButton::clicked, this, qOverload<>(&Self::editConditions));

    QVUXTableView *view = table_->tableView();
    // A view gets a new selection model whenever its model is set, so this connection has to
    // follow the setModel call in createTable.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Self::onTableSelectionChanged);
    connect(table_, &QVUXTableWidget::updateCopyPasteState, this, &Self::onUpdateCopyPasteState);
    table_->connectCustomCaptureMimeData([this] { return onCaptureMimeData(); });
    table_->connectCustomInsertMimeData([this](const QMimeData *data) { onInsertMimeData(data); });
    // Key presses arrive at the view but mouse events at its viewport, hence a filter on each.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

const QList<def::PublishedParameter> &QVUXConditionalMap::getCreatedParameters() const
{
    return form_->createdParameters();
}

// Double clicks, Return, Enter and F2 open the condition editor when they concern the condition
// column. In the value column the same events go on to the view, which starts its own editing
// there.
bool QVUXConditionalMap::eventFilter(QObject *watched, QEvent *event)
{
    const QVUXTableView *view = table_->tableView();
    QModelIndex cell;
    if (event->type() == QEvent::MouseButtonDblClick && watched == view->viewport())
        cell = view->indexAt(static_cast<QMouseEvent *>(event)->pos());
    else if (event->type() == QEvent::KeyPress && opensEditor(*static_cast<QKeyEvent *>(event)))
        cell = view->currentIndex();

    // An index that was never set, or a double click beside the cells, has column -1, so this one
    // test also passes on every event that isn't of interest.
    if (cell.column() != ConditionColumn)
        return QWidget::eventFilter(watched, event);
    event->accept();
    editConditions(cell);
    return true;
}

// Serves the Edit button. The current cell may lie in either column, as only its row counts.
void QVUXConditionalMap::editConditions()
{
    QVUXTableView *view = table_->tableView();
    if (!view->currentIndex().isValid())
        view->setCurrentIndex(model_->index(0, ConditionColumn));
    editConditions(view->currentIndex());
}

// Loads the row into the shared form, shows it in a dialog, and on OK writes condition and value
// back. Else has nothing to edit and counts as handled.
bool QVUXConditionalMap::editConditions(const QModelIndex &index)
{
    if (!index.isValid())
        return false;
    const int row = index.row();
    if (row == elseRow())
        return true;

    // Text still being typed in a value cell isn't in the model yet, and branchAt would miss it.
    table_->tableView()->commitOpenEditor();
    // The form still holds the tests of the row that was edited last.
    for (model::Parameter *parameter : form_->parameters())
        parameter->setValue({});

    const Branch branch = branchAt(row);
    const clauses::Stored before = readCondition(branch.condition, syntax_);
    auto *view = new QVUXTesterQueryView(*form_, operators_);
    view->setQueryValues({{clauses::kClausesName, before.clauses},
                          {clauses::kCriterionName, before.criterion},
                          {clauses::kExpressionName, before.expression},
                          {kDefaultValueName, branch.value}},
                         true);

    const ScopedDialog<QVUXQueryDialog> dialog(view, this);
    dialog->setWindowTitle(syntax_ == Syntax::Semicolon ? tr("Parameter Condition Definition")
                                                        : tr("Test Conditions"));
    // Cancel leaves the row as it was, apart from the cell editor that was committed above.
    if (!dialog.accepted())
        return true;

    QVUXQueryView::Values values;
    QVUXQueryView::Values extraValues;
    view->queryValues(values, extraValues, true);
    const clauses::Stored after{values[clauses::kClausesName], values[clauses::kCriterionName],
                                values[clauses::kExpressionName]};
    // An output of a test filter needs a name, so an empty one is derived from the condition. In a
    // parameter condition an empty value stays empty.
    QString value = values[kDefaultValueName];
    if (value.isEmpty() && syntax_ == Syntax::Comma)
        value = outputNameFor(after);
    // loading_ is not set here, so the writes reach onCellUpdated. If this was the placeholder,
    // that adds a new one below it, and the row number stays right.
    setBranch(row, {writeCondition(after, syntax_, form_), value});
    return true;
}

/// The first test, with a reference to a user parameter spelt so that it is not resolved.
QString QVUXConditionalMap::outputNameFor(const clauses::Stored &tests) const
{
    // Without any test, value(0) gives an empty text, and the name stays empty.
    QString name =
        QVUXTesterQueryView::getTestList(tests.clauses, operators_, rowDelimiter(syntax_)).value(0);
    // A first test of "$(A) = 1" becomes "__A) = 1" and then "__A_ = 1". Two characters replace
    // two, so the position of the opening still holds for the second search.
    if (const int opening = name.indexOf("$("); opening >= 0) {
        name.replace(opening, 2, "__");
        if (const int closing = name.indexOf(u')', opening); closing >= 0)
            name[closing] = u'_';
    }
    return name;
}
