/*
 * Builds the table of test clauses and the pass criterion form, and keeps the column numbers, the
 * composite expression and the right value editors in step with the rows. The setup calls share
 * state: the form must exist before the table, or the delegates are not connected to it, and the
 * input view before the buttons, or OK does not follow its validity. After that, signals drive the
 * work. Row changes rewrite a generated expression, a switch to the composite criterion fills it
 * in, and an operator change swaps the editor of the right value in the same row.
 */
#include "authoring/clauses/QVUXBaseTesterDialog.h"

#include "authoring/clauses/LogicValidation.h"
#include "authoring/clauses/StandardOperators.h"
#include "authoring/clauses/TesterProxyModel.h"
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Lists.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "platform/widgets/delegates/QVUXDelegate.h"
#include "platform/widgets/delegates/QVUXStyledItemCellDelegate.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>

#include <utility>

namespace def = ui::param::def;
using ui::param::model::Form;
using ui::param::model::Parameter;

namespace {

constexpr int kSpaceAfterHelp = 15;

// Null and delegates of other classes both fail the cast and so count as not arithmetic, which
// lets onItemChanged clear the cell's delegate in either case.
bool editsArithmetic(const QVUXStyledItemDelegate *delegate)
{
    const auto *editor = qobject_cast<const QVUXParameterDelegate *>(delegate);
    return editor && editor->parameter()
           && editor->parameter()->parameter()->type() == "TEXT_EDIT_OR_NUM";
}

} // namespace

QVUXBaseTesterDialog::QVUXBaseTesterDialog(def::IUIContext *context,
                                           def::SupportedValueTypes valueTypes,
                                           const QString &copyPasteKey,
                                           const QStringList &attributes, QWidget *parent)
    : QVUXDialog(parent)
    , context_(context)
    , valueTypes_(valueTypes)
    , copyPasteKey_(copyPasteKey)
    , attributes_(attributes)
{
    // The Form is a temporary that lives just long enough to look up the help contexts. Without a
    // context there is nothing to look up, and none are set.
    if (context_)
        setHelpContexts(Form(context_).helpContexts());
}

QVUXBaseTesterDialog::QVUXBaseTesterDialog(def::IUIContext *context,
                                           def::SupportedValueTypes valueTypes,
                                           const QString &copyPasteKey, QWidget *parent)
    : QVUXBaseTesterDialog(context, valueTypes, copyPasteKey, {}, parent)
{}

QVUXBaseTesterDialog::~QVUXBaseTesterDialog()
{
    // The widgets go before the form and the model that they show, and report nothing as they do.
    for (const QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    // Left to Qt, the children would go only after this class's members are destroyed, and in Qt's
    // own order. The table needs no delete of its own because groupBox_ is its parent, and
    // deleting null is harmless if the parts were never built.
    delete inputView_;
    delete groupBox_;
}

QList<def::PublishedParameter> QVUXBaseTesterDialog::getCreatedParameters() const
{
    // Without initInputParameterQuery there is no form to ask, and the list is empty.
    return inputForm_ ? inputForm_->createdParameters() : QList<def::PublishedParameter>();
}

void QVUXBaseTesterDialog::initInputParameterQuery()
{
    const QString any = tr("One Test (OR)");
    const QString all = tr("All Tests (AND)");
    const QString composite = tr("Composite Test");
    const QStringList choices{QVUXQuotifyString(any + u',' + kParamCompositeTestClause),
                              QVUXQuotifyString(all + u',' + kParamCompositeTestClause),
                              QVUXQuotifyString(composite)};

    inputForm_ = new Form(context_, this);
    inputForm_->addParameter("GROUP", "PASSCRITERIA", tr("Pass Criteria"),
                             "BOOL_OP%COMPOSITE_TEST");
    // The lookups map each translated label to its keyword. onTestModeChanged compares the
    // parameter's value with those keywords, so a new choice needs an entry here as well.
    inputForm_
        ->addParameter("ACTIVECHOICE", kParamTestModeClause, tr("Pass Criteria"),
                       choices.join(u'%'))
        ->setLookups({{any, kOrOp}, {all, kAndOp}, {composite, kCompositeOp}});
    inputForm_->setDefaultValue(kParamTestModeClause, kOrOp);
    inputForm_->addParameter("TEXT", kParamCompositeTestClause, tr("Composite Expression"));
}

void QVUXBaseTesterDialog::createCommonElements(bool showModeColumn, const QString &valueType,
                                                const QString &valueConfig)
{
    // The parts are built once; a second call keeps the first table, even if its arguments differ.
    if (groupBox_)
        return;

    groupBox_ = new QGroupBox(tr("Test Clauses"), this);
    // The table and model have to exist before any delegate is made, since the functions below
    // attach their delegates to the table's view and connect to the model.
    createTable(showModeColumn);
    (new QVBoxLayout(groupBox_))->addWidget(table_);

    createValueDelegates(valueType, valueConfig);
    if (showModeColumn)
        createModeDelegate();
    createNegateDelegate();
    if (inputForm_)
        createInputView();
    // The call is virtual, so an override learns the starting criterion here. The base version
    // changes nothing, because previousCriterion_ starts as kOrOp too.
    onTestModeChanged(kOrOp);
}

void QVUXBaseTesterDialog::createTable(bool showModeColumn)
{
    using Self = QVUXBaseTesterDialog;

    QStringList headings{tr("Left Value"), tr("Operator"), tr("Right Value"), tr("Negate")};
    if (showModeColumn)
        headings.append(tr("Mode"));
    model_ = new QStandardItemModel(this);
    // Setting five labels on the empty model signals that columns 0 to 4 were inserted. This must
    // happen before onColumnsAdded is connected, or lhsColumn_ would move from 0 to 5 and the
    // other numbers would shift with it.
    model_->setHorizontalHeaderLabels(headings);
    auto *proxy = new TesterProxyModel(this);

    table_ = new QVUXTableWidget("Test_Clauses", groupBox_);
    table_->setModel(model_, proxy);
    table_->setMoveButtonsVisible(true);
    table_->enableCopyPaste(copyPasteKey_);
    table_->connectCustomInsertMimeData([this](const QMimeData *data) { onInsertMimeData(data); });

    connect(model_, &QAbstractItemModel::columnsInserted, this, &Self::onColumnsAdded);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &Self::onRowsAdded);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &Self::onRowsRemoved);
    // A row that is moved leaves its editor behind.
    connect(table_, &QVUXTableWidget::endMoveRows, this, [this](int first, int last) {
        // Both ends of the range are included. item() returns null for a cell that has no item
        // yet, and onItemChanged ignores null.
        for (int row = first; row <= last; ++row)
            onItemChanged(model_->item(row, opColumn_));
    });

    // Runs after onColumnsAdded is connected, so that inserted columns shift the stored numbers,
    // and before the numbers are handed to the proxy, the view and the column delegates, which
    // would otherwise get outdated positions.
    addCustomColumns();
    proxy->setNegateColumn(negateColumn_);

    QVUXTableView *view = table_->tableView();
    view->verticalHeader()->show();
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    view->setResizeMode(QVUXTableView::ResizeMode::FitToView);
    view->setResizableColumns({lhsColumn_, rhsColumn_}, rhsColumn_);
    view->setSkipColsForKeyboardNavigation({negateColumn_, compareTypeColumn_});
}

// The left and right values get separate delegates made from the same parameter. setValueColumns
// may move valueDelegate_ from column to column, while the right one stays the default inside
// rightDelegate_, beneath the editors that onItemChanged sets for single cells.
void QVUXBaseTesterDialog::createValueDelegates(const QString &type, const QString &config)
{
    Form form(context_);
    const Parameter &parameter = *initDefaultParamDelegateParameter(form, type, config);
    valueDelegate_ = createParamDelegateFromParameter(parameter);
    setValueColumns({lhsColumn_});

    rightDelegate_ = new QVUXStyledItemCellDelegate(this);
    rightDelegate_->setDefaultDelegate(createParamDelegateFromParameter(parameter));
    table_->tableView()->setItemDelegateForColumn(rhsColumn_, rightDelegate_);
    // Connected last because onItemChanged uses rightDelegate_ without checking it.
    connect(model_, &QStandardItemModel::itemChanged, this, &QVUXBaseTesterDialog::onItemChanged);
}

void QVUXBaseTesterDialog::createModeDelegate()
{
    auto *modes = new QVUXChoiceDelegate(this);
    modes->setValueRole(kComparisonOpRole);
    // The keywords and the labels pair up by position, so a new mode needs an entry in both lists.
    modes->setChoices({kTestClause, kStringTestClause, kNumericTestClause},
                      {tr("Automatic"), tr("String"), tr("Numeric")});
    connect(modes, &QVUXStyledItemDelegate::modelSet, this, &QVUXBaseTesterDialog::onModelSet);
    table_->tableView()->setItemDelegateForColumn(compareTypeColumn_, modes);
}

void QVUXBaseTesterDialog::createNegateDelegate()
{
    auto *negate = new QVUXDelegate(this);
    connect(negate, &QVUXStyledItemDelegate::modelSet, this, &QVUXBaseTesterDialog::onModelSet);
    table_->tableView()->setItemDelegateForColumn(negateColumn_, negate);
}

void QVUXBaseTesterDialog::createInputView()
{
    inputView_ = new QVUXQueryView(*inputForm_, this);
    inputView_->setHorizontalScroll(Qt::ScrollBarAlwaysOff);
    inputView_->setVerticalScroll(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, whatever did not fit would be out of reach, so the view may not
    // shrink below the height it asks for.
    inputView_->setMinimumHeight(inputView_->sizeHint().height());

    // Both lookups go through inputView_, which therefore has to be assigned first, and both
    // expect the parameters that initInputParameterQuery adds.
    inputWidget(kParamCompositeTestClause)
        ->getLiteralValidator()
        ->setFunction(std::make_unique<QVUXValidateCompositeTestExpr>());
    const QVUXParameter *criterion = inputWidget(kParamTestModeClause);
    connect(criterion, &QVUXParameter::valueChanged, this,
            [this, criterion] { onTestModeChanged(criterion->parameter()->value()); });
}

void QVUXBaseTesterDialog::createButtonBoxLayout()
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Without a pass criterion there is no input view to validate, and OK is not tied to a
    // validator.
    if (inputView_)
        QVUXEnableWhenValid(buttons->button(QDialogButtonBox::Ok), inputView_->validator());

    // The layout has no parent yet. It gets one when the subclass adds it to the dialog's layout
    // through buttonBoxLayout().
    buttonBoxLayout_ = new QHBoxLayout;
    addHelpButton(buttonBoxLayout_);
    buttonBoxLayout_->addSpacing(kSpaceAfterHelp);
    buttonBoxLayout_->addStretch();
    buttonBoxLayout_->addWidget(buttons);
}

Parameter *QVUXBaseTesterDialog::initDefaultParamDelegateParameter(Form &form, const QString &type,
                                                                   const QString &config) const
{
    Parameter *parameter =
        form.addParameter(type, "GQueryTestParameter", tr("Test Parameter:"), config);
    parameter->setSupportedValueTypes(valueTypes_);
    parameter->setOptional(true);
    // An empty list means that no attributes are given, as with the shorter constructor, so the
    // parameter is left as it is.
    if (!attributes_.isEmpty())
        parameter->setAttributes(attributes_);
    return parameter;
}

QVUXParameterDelegate *
QVUXBaseTesterDialog::createParamDelegateFromParameter(const Parameter &parameter)
{
    auto *delegate = new QVUXParameterDelegate(context_, parameter, this);
    adoptDelegate(delegate);
    connect(delegate, &QVUXStyledItemDelegate::modelSet, this, &QVUXBaseTesterDialog::onModelSet);
    // Rows take the height of the editor's widget, so that an opened editor fits its cell. This
    // needs table_, so createTable must have run.
    if (const QVUXParameter *widget = delegate->parameter())
        table_->tableView()->verticalHeader()->setDefaultSectionSize(widget->sizeHint().height());
    return delegate;
}

/// Lets the dialog learn of the user parameters that are created in the delegate's editors.
void QVUXBaseTesterDialog::adoptDelegate(QVUXParameterDelegate *delegate)
{
    if (inputForm_)
        inputForm_->connectQueries(*delegate->query());
}

// Takes valueDelegate_ off the unlisted columns, but leaves other delegates there alone. Going
// from {0} to {0, 4}, for example, adds column 4 and keeps rightDelegate_ on column 2. A listed
// column loses whatever delegate it had.
void QVUXBaseTesterDialog::setValueColumns(const QList<int> &columns)
{
    QVUXTableView *view = table_->tableView();
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (columns.contains(column))
            view->setItemDelegateForColumn(column, valueDelegate_);
        else if (view->itemDelegateForColumn(column) == valueDelegate_)
            view->setItemDelegateForColumn(column, nullptr);
    }
}

QVUXParameter *QVUXBaseTesterDialog::inputWidget(const QString &name) const
{
    return inputView_ ? inputView_->parameterNamed(name) : nullptr;
}

void QVUXBaseTesterDialog::setInputParameterValue(const QString &name, const QString &value)
{
    // Does nothing while there is no input view. The value is expected in quoted form and is
    // unquoted for the widget.
    if (QVUXParameter *widget = inputWidget(name))
        widget->setToValue(QVUXDeQuotifyString(value));
}

// Joins the row numbers, which count from 1: a count of 3 gives "1 op 2 op 3", a count of 1 just
// "1", and a count of 0 an empty string.
QString QVUXBaseTesterDialog::genenerateDefaultCompositeClause(int count, const QString &op)
{
    QStringList numbers;
    for (int number = 1; number <= count; ++number)
        numbers.append(QString::number(number));
    return numbers.join(u' ' + op + u' ');
}

/// An expression that the user wrote is left alone.
void QVUXBaseTesterDialog::updateCompositeExpr(int previousCount)
{
    QVUXParameter *widget = inputWidget(kParamCompositeTestClause);
    if (!widget)
        return;

    const QString expression = widget->parameter()->value();
    // The expression counts as generated if it equals what the previous row count would have
    // produced with either operator. Going from 2 rows to 3, "1 op 2" becomes "1 op 2 op 3" with
    // the same operator. An empty expression matches on the first pass and so is built with kOrOp.
    for (const QString &op : {QString(kOrOp), QString(kAndOp)}) {
        if (expression.isEmpty()
            || expression == genenerateDefaultCompositeClause(previousCount, op)) {
            widget->setToValue(genenerateDefaultCompositeClause(model_->rowCount(), op));
            return;
        }
    }
}

void QVUXBaseTesterDialog::onRowsAdded(const QModelIndex &, int first, int last)
{
    // The model already counts the new rows when it sends this signal. If rows 2 to 3 were added
    // and there are now 4, there were 4 - 2 = 2 before.
    updateCompositeExpr(model_->rowCount() - (last - first + 1));
}

void QVUXBaseTesterDialog::onRowsRemoved(const QModelIndex &, int first, int last)
{
    // The rows are already gone, so they are added back: 3 left after removing rows 1 to 2 means 5
    // before.
    updateCompositeExpr(model_->rowCount() + (last - first + 1));
}

// Keeps the stored numbers on their columns. Inserting one column at 1 leaves lhsColumn_ at 0 and
// moves opColumn_ from 1 to 2, rhsColumn_ from 2 to 3, and so on.
void QVUXBaseTesterDialog::onColumnsAdded(const QModelIndex &, int first, int last)
{
    for (int *column :
         {&lhsColumn_, &opColumn_, &rhsColumn_, &negateColumn_, &compareTypeColumn_}) {
        if (*column >= first)
            *column += last - first + 1;
    }
}

void QVUXBaseTesterDialog::onTestModeChanged(const QString &value)
{
    // The old criterion decides the operator of the expression: coming from kAndOp it is joined
    // with kAndOp, otherwise with kOrOp. A repeated report of the composite criterion changes
    // nothing, so an expression that was edited in the meantime survives.
    const QString previous = std::exchange(previousCriterion_, value);
    if (value == kCompositeOp && previous != kCompositeOp)
        setInputParameterValue(
            kParamCompositeTestClause,
            genenerateDefaultCompositeClause(
                model_->rowCount(), previous == kAndOp ? QString(kAndOp) : QString(kOrOp)));
}

void QVUXBaseTesterDialog::onModelSet(const QModelIndex &index, const QString &oldDisplayValue,
                                      const QString &newDisplayValue)
{
    // Asking for a cell's item is what creates it.
    model_->itemFromIndex(model_->index(index.row(), index.column()));
    // The columns are only widened, when the new text has more characters than the old; a shorter
    // text leaves the width alone.
    if (newDisplayValue.size() > oldDisplayValue.size()
        && (index.column() == opColumn_ || index.column() == compareTypeColumn_))
        table_->tableView()->resizeColumnsToContents({index.column()});
}

void QVUXBaseTesterDialog::onInsertMimeData(const QMimeData *data)
{
    // Pasted rows go below the current one: with row 2 current they are dropped at row 3, column
    // 0. Without a current cell nothing is inserted.
    const QModelIndex current = table_->tableView()->currentIndex();
    if (current.isValid())
        table_->model()->dropMimeData(data, Qt::CopyAction, current.row() + 1, 0, {});
}

// Matches the right cell's editor to the operator in the same row. Changes in other columns return
// at once, so editing the right value does not replace its own editor.
void QVUXBaseTesterDialog::onItemChanged(QStandardItem *item)
{
    if (!item || item->column() != opColumn_)
        return;

    const QModelIndex right = model_->index(item->row(), rhsColumn_);
    // An arithmetic editor set on this cell survives the change of operator, unless the new
    // operator brings its own editor below.
    if (!editsArithmetic(rightDelegate_->getDelegate(right)))
        rightDelegate_->removeDelegate(right);
    if (QVUXParameterDelegate *own = rightEditorFor(item->data(kComparisonOpRole).toString()))
        rightDelegate_->addDelegate(right, own);
    // The value stays while its editor changes, so its validity has to be judged again by the
    // editor now in charge.
    if (const auto *editor =
            qobject_cast<QVUXParameterDelegate *>(rightDelegate_->getDelegate(right)))
        editor->refreshCellValidity(model_, right);
}

/// Empty for an operator that needs no editor of its own.
QString QVUXBaseTesterDialog::rightEditorLine(const QString &keyword) const
{
    if (keyword == "MATCHES_REGEX")
        return regexEditorLine(RegexMatch::Exact, encodedTestClauses(), tr("Matches Regex"));
    if (keyword == "CONTAINS_REGEX")
        return regexEditorLine(RegexMatch::Contains, encodedTestClauses(), tr("Contains Regex"));
    if (keyword == "TYPE")
        return "GUI OPTIONAL LOOKUP_CHOICE TYPE " + basicTypeChoices() + u' ' + tr("Type is");
    if (keyword == "ENCODING")
        return encodingEditorLine(tr("Encodable in"));
    if (keyword == "RANGE")
        return rangeEditorLine(encodedTestClauses(), tr("In range"));
    return {};
}

QVUXParameterDelegate *QVUXBaseTesterDialog::rightEditorFor(const QString &keyword)
{
    const QString line = rightEditorLine(keyword);
    if (line.isEmpty())
        return nullptr;

    // Rows with the same operator share one delegate, which keeps the editor line from its first
    // use. The reference points into the hash, so nothing may be inserted into rightEditors_
    // before the return.
    QVUXParameterDelegate *&delegate = rightEditors_[keyword];
    if (!delegate) {
        delegate = QVUXParameterDelegate::createParameterDelegate(
            context_, line, kRecommendedSupportedValueTypes, this);
        adoptDelegate(delegate);
    }
    return delegate;
}
