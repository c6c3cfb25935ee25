// The geometry query dialog. It derives from the clause table dialog of the authoring floor, so
// its class is declared here and reached through editGeometryQuery().

#include "editors/gquery/GQueryAccordionItem.h"
#include "editors/gquery/GQueryComposer.h"
#include "editors/gquery/GQueryEditing.h"
#include "editors/gquery/GQueryParser.h"
#include "editors/gquery/QVUXGQueryLhsDelegate.h"
#include "editors/gquery/QVUXGQueryOpDelegate.h"
#include "editors/gquery/QVUXItemValidator.h"

#include "authoring/clauses/QVUXBaseTesterDialog.h"
#include "editors/QVUXParameterEditor.h"
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/controls/QVUXTextEdit.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "platform/widgets/delegates/QVUXStyledItemCellDelegate.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/models/ProxyChain.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QStackedLayout>
#include <QStandardItemModel>

using namespace gquery;
namespace def = ui::param::def;
using ui::param::model::Form;
using ui::param::model::Parameter;
using ui::param::model::ValueType;

namespace {

using Vocabulary = GQueryVocabulary;

constexpr char kSizeKey[] = "GQueryDialog";
// A setting of the user, not of one query: setValue() consults it whenever a query is loaded.
constexpr char kPreferAdvancedKey[] = "Prefer Advanced GQuery Editor";
constexpr int kDefaultWidth = 600;
constexpr char kAdvancedSkeleton[] = "for $geom in //geometry\nreturn number($geom/@vux_id)";

/// A choice list in the form of a CHOICE parameter's configuration.
QString choiceConfig(const QStringList &choices)
{
    QStringList tokens;
    for (const QString &choice : choices)
        tokens.append(QVUXQuotifyString(choice, QVUXQuoting::WhenNeeded));
    return tokens.join('%');
}

// Makes pairs of label and value, label first. The label is translated text and is therefore
// encoded; the value, such as Root_Node, is a fixed name and goes in as it is.
QString hierarchyConfig()
{
    QStringList pairs;
    for (const QString &position : Vocabulary::hierarchyPositions())
        pairs.append(QVUXQaptEncode(Vocabulary::hierarchyPositionText(position)) + ',' + position);
    return pairs.join('%');
}

} // namespace

/// The modal dialog in which the user writes a geometry query: as clauses in a table, or once the
/// query is more than the table can show, as text.
class QVUXGQueryDialog : public QVUXBaseTesterDialog
{
    // Declared here, the class has no meta-object of its own; its connections are made by member
    // pointer, and its texts are translated in its own name.
    Q_DECLARE_TR_FUNCTIONS(QVUXGQueryDialog)

public:
    QVUXGQueryDialog(Parameter &parameter, QWidget *parent);
    ~QVUXGQueryDialog() override;

    virtual void setValue(const QString &query);
    virtual QString value() const;

    TestType testType(int row) const;
    /// The pass criterion's form, whose user parameters the caller may want to know of.
    Form &form() const { return *inputParameterQuery(); }

protected:
    void loadSettings() override;
    void saveSettings() override;
    void addCustomColumns() override;
    void onModelSet(const QModelIndex &index, const QString &oldDisplayValue,
                    const QString &newDisplayValue) override;
    void onRowsAdded(const QModelIndex &parent, int start, int end) override;
    void onRowsRemoved(const QModelIndex &parent, int start, int end) override;
    void onTestModeChanged(const QString &value) override;
    void onItemChanged(QStandardItem *item) override;

private:
    void updatePreview();
    void setPreferAdvanced(bool preference);
    void setToAdvancedPressed();
    void createDelegates();
    void createPreview();
    void createCodeEditor(Parameter &parameter);
    QWidget *createBasicPage();
    void createModeButton();
    void layOut(QWidget *basicPage);

    bool populateBasicDialog(const QString &query);
    void appendRow(const TestClause &clause);
    void setToAdvanced(const QString &query);
    static bool preferAdvanced();
    void verifyOpForRow(int row);
    QStandardItem *getOrCreateModelItem(int row, int column);
    QVUXStyledItemDelegate *delegateForIndex(const QModelIndex &index);
    QVUXParameterDelegate *delegateForType(TestType type);
    void assignRightDelegate(int row);
    void writeRightValue(int row, const QString &text);
    void setRightValueTaken(int row, bool taken);
    TestClause clauseOfRow(int row) const;
    void validate();

    // Column delegates, created with the dialog as their parent. rhsDelegate_ differs from the
    // others in that it only hands each cell on to the delegate that assignRightDelegate() chose
    // for it.
    QVUXChoiceDelegate *partDelegate_ = nullptr;
    QVUXGQueryLhsDelegate *lhsDelegate_ = nullptr;
    QVUXGQueryOpDelegate *opDelegate_ = nullptr;
    QVUXStyledItemCellDelegate *rhsDelegate_ = nullptr;
    // Null until createPreview(); updatePreview() does nothing before that.
    QVUXTextEdit *preview_ = nullptr;
    QStackedLayout *pages_ = nullptr;
    QVUXPushButton *modeButton_ = nullptr;
    QVUXCodeEditor *codeEditor_ = nullptr;
    // Null until the end of the constructor, so the calls of validate() before then have no
    // effect.
    QVUXItemValidator *itemValidator_ = nullptr;
    // Goes from false to true once and never back. It decides whether value() reads the code
    // editor or the table, and it stops the preview.
    bool advanced_ = false;
    /// By adjusted test type; made on first need and owned by the dialog.
    QHash<int, QVUXParameterDelegate *> rhsDelegates_;
};

// The steps depend on one another. The form has to exist before its parameters are looked up, and
// the table before its view is configured. The preview comes before the code editor, which gives
// it its font, and both come before the pages that hold them. The validator is added last, and the
// first validation and preview then see a complete dialog.
QVUXGQueryDialog::QVUXGQueryDialog(Parameter &parameter, QWidget *parent)
    : QVUXBaseTesterDialog(parameter.query() ? parameter.query()->uiContext() : nullptr,
                           def::SupportedValueType::Attribute
                               | def::SupportedValueType::UserParameter,
                           "GQUERY_CLAUSE", parent)
{
    setObjectName("GQueryDialog");
    setWindowTitle(parameter.captionNoColon());

    initInputParameterQuery();
    // An empty set leaves neither attributes nor user parameters as a source of the criterion and
    // the composite expression, whose values value() passes straight to composeQuery().
    for (const char *name : {kParamTestModeClause, kParamCompositeTestClause})
        inputParameterQuery()
            ->parameterByName(QString::fromLatin1(name))
            ->setSupportedValueTypes({});
    createCommonElements(false, "STRING_OR_NUM", {});
    createButtonBoxLayout();

    QVUXTableView *view = testClauseTable()->tableView();
    view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(testClauseTable(), &QVUXTableWidget::endMoveRows, this,
            &QVUXGQueryDialog::updatePreview);
    connect(testClauseTable(), &QVUXTableWidget::endPasteRows, this,
            &QVUXGQueryDialog::updatePreview);
    // onRowsRemoved() only validates; the preview follows a removal through this connection.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &QVUXGQueryDialog::updatePreview);
    if (QVUXParameter *composite = inputParameterQueryView()->parameterNamed(
            QString::fromLatin1(kParamCompositeTestClause)))
        connect(composite, &QVUXParameter::valueChanged, this, &QVUXGQueryDialog::updatePreview);
    setValueColumns({});

    createDelegates();
    createPreview();
    createCodeEditor(parameter);
    QWidget *basicPage = createBasicPage();
    createModeButton();
    layOut(basicPage);

    itemValidator_ = new QVUXItemValidator(model(), this);
    inputParameterQueryView()->validator()->add(itemValidator_);
    validate();
    updatePreview();
}

QVUXGQueryDialog::~QVUXGQueryDialog() = default;

// Puts the axis column in front, which moves the columns of the base one place to the right. For
// this reason the other code here asks lhsColumn(), opColumn(), rhsColumn() and negateColumn() for
// positions and uses a literal 0 for the axis alone.
void QVUXGQueryDialog::addCustomColumns()
{
    model()->insertColumn(0);
    model()->setHeaderData(0, Qt::Horizontal, tr("Part to Test"));

    partDelegate_ = new QVUXChoiceDelegate(this);
    partDelegate_->setEditable(false);
    partDelegate_->setOptional(true);
    // The cell shows a text such as "The parent of this part" and keeps the value "parent" under
    // this role, where clauseOfRow() reads it.
    partDelegate_->setValueRole(kComparisonOpRole);
    partDelegate_->setChoices(Vocabulary::axisChoiceValues(), Vocabulary::axisChoiceDisplays());
    connect(partDelegate_, &QVUXStyledItemDelegate::modelSet, this, &QVUXGQueryDialog::onModelSet);
    testClauseTable()->tableView()->setItemDelegateForColumn(0, partDelegate_);
}

void QVUXGQueryDialog::createDelegates()
{
    QVUXTableView *view = testClauseTable()->tableView();

    lhsDelegate_ = new QVUXGQueryLhsDelegate(this, this);
    connect(lhsDelegate_, &QVUXStyledItemDelegate::modelSet, this, &QVUXGQueryDialog::onModelSet);
    view->setItemDelegateForColumn(lhsColumn(), lhsDelegate_);

    // The operator editor asks for the row's type through the callback when it needs it, so its
    // choices follow the present left value and not the one at construction.
    opDelegate_ = new QVUXGQueryOpDelegate([this](int row) { return testType(row); }, this);
    connect(opDelegate_, &QVUXStyledItemDelegate::modelSet, this, &QVUXGQueryDialog::onModelSet);
    view->setItemDelegateForColumn(opColumn(), opDelegate_);

    // Each right value is edited as its row's test type asks; rows change their type as they are
    // edited, so the cells are given their delegates one by one.
    rhsDelegate_ = new QVUXStyledItemCellDelegate(this);
    view->setItemDelegateForColumn(rhsColumn(), rhsDelegate_);
    // The blank row becomes a clause of a new row's type, the geometry name.
    rhsDelegate_->setDefaultDelegate(delegateForType(TestType::StringTest));
}

void QVUXGQueryDialog::createPreview()
{
    preview_ = new QVUXTextEdit("Preview", this);
    preview_->setLineWrapMode(QTextEdit::WidgetWidth);
}

// The editor is filled and wired here but stays read-only and out of the focus order until
// setToAdvanced() opens it. The capitalised words in the samples, such as NAME or TESTCLAUSES, are
// for the user to replace.
void QVUXGQueryDialog::createCodeEditor(Parameter &parameter)
{
    codeEditor_ = new QVUXCodeEditor(QVUXCodeEditor::ContentsType::Xml, this);
    codeEditor_->setObjectName("GQueryCodeEditor");
    codeEditor_->setLineNumbersVisible(false);
    codeEditor_->setWordWrap(true);
    codeEditor_->setReadOnly(true);
    codeEditor_->textEdit()->setFocusPolicy(Qt::NoFocus);
    // Gives the preview the same font as the editor, so the query looks alike in both modes.
    preview_->setFont(codeEditor_->textEdit()->font());

    auto *clauses = new GQueryAccordionItem(tr("XQuery Test Clauses"));
    clauses->addSampleItem(tr("[Name] Equals"), "$geom/@vux_geometry_name = 'NAME'");
    clauses->addSampleItem(tr("[Name] Contains Regex"),
                           "matches($geom/@vux_geometry_name, 'REGEX')");
    clauses->addSampleItem(tr("[Type] Is One Of"), "contains('TYPES', $geom/@vux_geometry_type)");
    clauses->addSampleItem(tr("[Trait] String Comparison"),
                           "$geom/@trait_TRAITNAME OPERATOR 'STRING'");
    clauses->addSampleItem(tr("[Trait] Numeric Comparison"),
                           "$geom/@trait_TRAITNAME/number() OPERATOR NUMBER");
    clauses->addSampleItem(tr("[Trait] Contains Regex"),
                           "matches($geom/@trait_TRAITNAME, 'REGEX')");

    auto *samples = new GQueryAccordionItem(tr("XQuery Sample Queries"));
    samples->addSampleItem(tr("Children of Named Geometry"),
                           "for $geom in //geometry[@vux_geometry_name = 'NAME']/geometry\n"
                           "where TESTCLAUSES\nreturn number($geom/@vux_id)");
    samples->addSampleItem(tr("Top-Level Geometries"), "for $geom in /geometry\nwhere TESTCLAUSES\n"
                                                       "return number($geom/@vux_id)");

    // In the text editor an attribute is written in braces and double quotes, unlike in a clause
    // cell, whose format in delegateForType() has single quotes and no braces.
    QVUXParameterEditor::addAccordionItems(codeEditor_, &parameter,
                                           QVUXParameterEditor::VuxParameterType::Text,
                                           "{vux:get-attribute(\"%1\")}", {clauses, samples});
}

QWidget *QVUXGQueryDialog::createBasicPage()
{
    auto *previewGroup = new QGroupBox(tr("Geometry Part XQuery Preview"), this);
    (new QVBoxLayout(previewGroup))->addWidget(preview_);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    // Keeps the user from dragging either the clause table or the preview down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(testClauseGroupBox());
    splitter->addWidget(previewGroup);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins({});
    layout->addWidget(inputParameterQueryView());
    layout->addWidget(splitter, 1);
    return page;
}

void QVUXGQueryDialog::createModeButton()
{
    modeButton_ = new QVUXPushButton("Advanced", tr("Switch to Advanced"), this);
    // This connection lasts only as long as the basic mode; setToAdvanced() removes it and gives
    // the button a menu instead.
    connect(modeButton_, &QPushButton::clicked, this, &QVUXGQueryDialog::setToAdvancedPressed);
    buttonBoxLayout()->insertWidget(0, modeButton_);
}

void QVUXGQueryDialog::layOut(QWidget *basicPage)
{
    auto *editorGroup = new QGroupBox(tr("Geometry Part XQuery"), this);
    (new QVBoxLayout(editorGroup))->addWidget(codeEditor_);

    // The order of the pages matters: the basic page is index 0 and so shown at first, and
    // setToAdvanced() selects the editor by index 1.
    pages_ = new QStackedLayout;
    pages_->addWidget(basicPage);
    pages_->addWidget(editorGroup);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pages_, 1);
    layout->addLayout(buttonBoxLayout());
}

void QVUXGQueryDialog::loadSettings()
{
    // The default size comes first, so that a stored size, loaded next, has the last word.
    resize(kDefaultWidth, sizeHint().height());
    loadSizeSettings(kSizeKey);
}

void QVUXGQueryDialog::saveSettings()
{
    saveSizeSettings(kSizeKey);
}

// With the preference set, the query is not parsed at all and the table is left alone. Otherwise
// the text editor is the fallback for a query that the parser does not recognise.
void QVUXGQueryDialog::setValue(const QString &query)
{
    if (preferAdvanced() || !populateBasicDialog(query))
        setToAdvanced(query);
}

// In advanced mode the text is returned exactly as typed. In basic mode the query is composed
// afresh from the rows, top to bottom; their order counts, because the composite criterion refers
// to clauses by number.
QString QVUXGQueryDialog::value() const
{
    if (advanced_)
        return codeEditor_->text();

    QList<TestClause> clauses;
    for (int row = 0; row < model()->rowCount(); ++row)
        clauses.append(clauseOfRow(row));
    const Form &form = *inputParameterQuery();
    return composeQuery(
        clauses, form.parameterByName(QString::fromLatin1(kParamTestModeClause))->value(),
        form.parameterByName(QString::fromLatin1(kParamCompositeTestClause))->value());
}

// Collects a row from several roles: axis, left type and operator from the value role, the trait
// or element name from the extra role, and the right value from the edited text. It also works on
// a row that is still being built, where a missing item gives an empty string or an unchecked
// negation.
TestClause QVUXGQueryDialog::clauseOfRow(int row) const
{
    const auto data = [this, row](int column, int role) {
        const QStandardItem *item = model()->item(row, column);
        return item ? item->data(role).toString() : QString();
    };
    const QStandardItem *negate = model()->item(row, negateColumn());
    // The values are positional and have to follow the member order of TestClause. Five of them
    // are strings, so the compiler would not notice two that were swapped.
    return TestClause{
        data(0, kComparisonOpRole),          data(lhsColumn(), kComparisonOpRole),
        data(opColumn(), kComparisonOpRole), data(rhsColumn(), Qt::EditRole),
        data(lhsColumn(), kExtraDataRole),   negate && negate->checkState() == Qt::Checked};
}

// The type before any adjustment for the operator, which is the one that opChoiceValues() expects.
// A row without a left item has NoneTest and thus no operators.
TestType QVUXGQueryDialog::testType(int row) const
{
    const QStandardItem *lhs = model()->item(row, lhsColumn());
    if (!lhs)
        return TestType::NoneTest;
    return Vocabulary::testType(lhs->data(kComparisonOpRole).toString(),
                                lhs->data(kExtraDataRole).toString());
}

bool QVUXGQueryDialog::populateBasicDialog(const QString &query)
{
    // The parsing comes before any change, so a query that is refused leaves the table and the
    // criterion as they were.
    const std::optional<ParsedQuery> parsed = parseGeometryQuery(query);
    if (!parsed)
        return false;

    model()->removeRows(0, model()->rowCount());
    for (const TestClause &clause : parsed->clauses)
        appendRow(clause);
    // An empty criterion comes with the empty query and leaves the form at its present setting.
    // The composite text is written only for COMPOSITE; under OR and AND the form keeps the one it
    // had.
    if (!parsed->criterion.isEmpty()) {
        setInputParameterValue(QString::fromLatin1(kParamTestModeClause), parsed->criterion);
        if (parsed->criterion == Criterion::kComposite)
            setInputParameterValue(QString::fromLatin1(kParamCompositeTestClause),
                                   parsed->composite);
    }
    testClauseTable()->tableView()->resizeColumnsToContents({opColumn(), negateColumn()});
    validate();
    updatePreview();
    return true;
}

// Builds the complete row before it enters the model, so that onRowsAdded() finds the items there
// and does not put defaults over them. The right value follows only afterwards, because it is
// written through an editor that needs the index of an existing row.
void QVUXGQueryDialog::appendRow(const TestClause &clause)
{
    QList<QStandardItem *> items;
    for (int column = 0; column < model()->columnCount(); ++column)
        items.append(new QStandardItem);

    items[0]->setData(clause.axis, kComparisonOpRole);
    items[0]->setText(Vocabulary::axisText(clause.axis));
    QStandardItem *lhs = items[lhsColumn()];
    lhs->setData(clause.lhsType, kComparisonOpRole);
    // The role stays unset for types without an extra datum; clauseOfRow() reads that as an empty
    // string.
    if (!clause.lhsExtra.isEmpty())
        lhs->setData(clause.lhsExtra, kExtraDataRole);
    lhs->setText(Vocabulary::lhsTextForType(clause.lhsType, clause.lhsExtra));
    items[opColumn()]->setData(clause.op, kComparisonOpRole);
    items[opColumn()]->setText(Vocabulary::opDisplayText(clause.op));
    QStandardItem *negate = items[negateColumn()];
    // Without the editable flag, a click toggles the check box and opens no text editor.
    negate->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    negate->setCheckState(clause.negated ? Qt::Checked : Qt::Unchecked);
    model()->appendRow(items);

    const int row = model()->rowCount() - 1;
    if (Vocabulary::takesNoRightValue(clause.op))
        setRightValueTaken(row, false);
    else
        writeRightValue(row, clause.rhs);
}

void QVUXGQueryDialog::setToAdvancedPressed()
{
    const QVUXMessageBox::Options warning{
        .icon = QMessageBox::Warning,
        .title = tr("Advanced Mode"),
        .text = tr("Basic Editor may no longer be accessible for this query."),
        .informativeText = tr(
            "Only simple queries can be represented in Basic mode. If you make significant edits, "
            "the Advanced Editor will always be used for this query. The Basic Editor will be used "
            "for new queries, unless you select the \"Default to Advanced Editor\" option."),
        .buttons = QMessageBox::Ok | QMessageBox::Cancel,
        .defaultButton = QMessageBox::Ok};
    // The message box runs an event loop in which the dialog may be destroyed, so the guarded
    // pointer is tested before any member is used.
    const QPointer self(this);
    if (QVUXMessageBox::showMessageBox(this, warning) == QMessageBox::Ok && self)
        setToAdvanced(value());
}

// Switches to the text editor for the rest of the dialog's life; there is no way back to the
// table. It should run once per dialog, since a further call would append to the window title
// again. Disconnecting the button below keeps a later click from causing that.
void QVUXGQueryDialog::setToAdvanced(const QString &query)
{
    testClauseTable()->tableView()->commitOpenEditor();
    advanced_ = true;
    setWindowTitle(windowTitle() + tr(" - Advanced"));

    pages_->setCurrentIndex(1);
    codeEditor_->setReadOnly(false);
    codeEditor_->textEdit()->setFocusPolicy(Qt::StrongFocus);
    // The clause table and the pass criterion no longer count.
    inputParameterQueryView()->validator()->setEnabled(false);
    // An empty query is replaced by a skeleton that returns the ids of all geometries, which gives
    // the user something to extend.
    codeEditor_->setText(query.isEmpty() ? QString(kAdvancedSkeleton) : query);

    // From here on the button opens the options menu; left connected, a click would also start the
    // switch to advanced mode again.
    disconnect(modeButton_, &QPushButton::clicked, this, &QVUXGQueryDialog::setToAdvancedPressed);
    modeButton_->setText(tr("&Options"));
    auto *menu = new QMenu(modeButton_);
    codeEditor_->populateMenu(menu);
    menu->addSeparator();
    QAction *prefer = menu->addAction(tr("&Default To Advanced Editor"));
    prefer->setCheckable(true);
    // The state is set before the connection is made, so that showing the stored preference does
    // not write it back.
    prefer->setChecked(preferAdvanced());
    connect(prefer, &QAction::toggled, this, &QVUXGQueryDialog::setPreferAdvanced);
    modeButton_->setMenu(menu);
    codeEditor_->textEdit()->setFocus();
}

bool QVUXGQueryDialog::preferAdvanced()
{
    return QVUXSettingsMgr::GetSettingBool(kPreferAdvancedKey, false);
}

// Takes effect in the settings at once, whether or not the dialog is accepted, and is consulted
// the next time a query is loaded.
void QVUXGQueryDialog::setPreferAdvanced(bool preference)
{
    QVUXSettingsMgr::setValue(kPreferAdvancedKey, preference);
}

void QVUXGQueryDialog::updatePreview()
{
    // Signals may arrive before the preview exists. In advanced mode value() would return the
    // editor's text, which is not what the preview is for.
    if (preview_ && !advanced_)
        preview_->setPlainText(withoutGroupMarkers(value()));
}

void QVUXGQueryDialog::validate()
{
    if (itemValidator_)
        itemValidator_->validate();
}

// QStandardItemModel returns null for a cell that was never filled. The model takes ownership of
// the new item.
QStandardItem *QVUXGQueryDialog::getOrCreateModelItem(int row, int column)
{
    QStandardItem *item = model()->item(row, column);
    if (!item) {
        item = new QStandardItem;
        model()->setItem(row, column, item);
    }
    return item;
}

// Chooses by the whole clause and not by the left value alone, since the operator can change the
// type. If the mapping to the clause model gives no valid index, the index's own row is used.
QVUXStyledItemDelegate *QVUXGQueryDialog::delegateForIndex(const QModelIndex &index)
{
    const QModelIndex cell = toBaseIndex(index);
    return delegateForType(Vocabulary::testTypeAdjustedForOperator(
        clauseOfRow(cell.isValid() ? cell.row() : index.row())));
}

// Rows of the same adjusted type share one delegate, so its parameter belongs to no particular
// row; writeRightValue() therefore sets the value anew each time.
QVUXParameterDelegate *QVUXGQueryDialog::delegateForType(TestType type)
{
    // The reference points into the hash, where the subscript has just added a null entry for a
    // new type. Nothing up to the assignment at the end may add another entry, because growth of
    // the hash would leave the reference dangling.
    QVUXParameterDelegate *&delegate = rhsDelegates_[int(type)];
    if (delegate)
        return delegate;

    // The plain string or number field serves the types without a case below, StringTest and
    // NumericTest among them.
    QString parameterType = "STRING_OR_NUM";
    QString config;
    def::SupportedValueTypes switchedOff;
    switch (type) {
    case TestType::GeometryTypeTest:
        parameterType = "CHOICE";
        config = choiceConfig(Vocabulary::geometryTypes());
        break;
    case TestType::GeometryTypeListTest:
        parameterType = "LISTBOX";
        config = choiceConfig(Vocabulary::geometryTypes());
        switchedOff = def::SupportedValueType::Attribute;
        break;
    case TestType::BooleanTest:
        parameterType = "CHOICE";
        config = "true%false";
        break;
    case TestType::HierarchyTest:
        parameterType = "LOOKUP_CHOICE";
        config = hierarchyConfig();
        // A hierarchy position has to be one of the fixed names, so neither an attribute nor a
        // user parameter may take its place.
        switchedOff = def::SupportedValueType::Attribute | def::SupportedValueType::UserParameter;
        break;
    case TestType::TraitStorageTypeTest:
        parameterType = "CHOICE";
        config = choiceConfig(Vocabulary::traitStorageTypes());
        break;
    default:
        break;
    }

    Form form(promptContext());
    Parameter *parameter = initDefaultParamDelegateParameter(form, parameterType, config);
    parameter->setValueFormat(ValueType::Attribute, "vux:get-attribute('%1')");
    // Only a string test lets its right value stay empty.
    parameter->setOptional(type == TestType::StringTest);
    parameter->setSupportedValueTypes(parameter->supportedValueTypes() & ~switchedOff);
    // The formats put the quotes into the cell's own text: the literal abc is stored as 'abc' for
    // a string test, while 12 stays 12 for a numeric one. An attribute is never quoted, because it
    // is a function call and would otherwise be compared as text.
    if (Vocabulary::isQuotesNeededForTestType(type)) {
        parameter->setValueFormat(ValueType::Literal, "'%1'");
        parameter->setValueFormat(ValueType::UserParameter, "'%1'");
    }
    delegate = createParamDelegateFromParameter(*parameter);
    return delegate;
}

// Has to be repeated after a change of the left value or the operator, for the cell otherwise
// keeps the editor of its former type.
void QVUXGQueryDialog::assignRightDelegate(int row)
{
    rhsDelegate_->addDelegate(model()->index(row, rhsColumn()),
                              delegateForIndex(model()->index(row, rhsColumn())));
}

/// Writes the right value through its editor, which gives it the form of the row's test type.
void QVUXGQueryDialog::writeRightValue(int row, const QString &text)
{
    // The item has to exist before the delegate is assigned and the value set.
    getOrCreateModelItem(row, rhsColumn());
    assignRightDelegate(row);
    const QModelIndex cell = model()->index(row, rhsColumn());
    auto *editor = qobject_cast<QVUXParameterDelegate *>(delegateForIndex(cell));
    // Without a parameter to format the text, it is stored as it stands.
    if (!editor || !editor->parameter()) {
        model()->setData(cell, text, Qt::EditRole);
        return;
    }
    // Does what the view does when an editor closes: the value goes into the parameter, and the
    // delegate then writes it to the cell in the format of its type.
    editor->parameter()->setToValue(text);
    editor->parameter()->updateFromParameter();
    editor->setModelData(editor->parameter(), model(), cell);
}

/// An operator that compares with no right value leaves the cell empty and closed.
void QVUXGQueryDialog::setRightValueTaken(int row, bool taken)
{
    QStandardItem *item = getOrCreateModelItem(row, rhsColumn());
    item->setEnabled(taken);
    item->setEditable(taken);
    if (!taken) {
        item->setData(QString(), Qt::EditRole);
        // An empty cell that takes no value is not an error, so it is marked valid and a former
        // failure does not linger.
        item->setData(true, ItemRole::Valid);
    }
}

// Completes rows that come in without all their items. A blank row becomes a test of the geometry
// name on this part with the operator "string=", shown as "=". The base and the validator run
// last, when the row is filled.
void QVUXGQueryDialog::onRowsAdded(const QModelIndex &parent, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        for (int column = 0; column < model()->columnCount(); ++column) {
            // Existing items, such as those of appendRow(), are kept. The right cell gets no
            // default item; it only receives its delegate below.
            if (column == rhsColumn() || model()->item(row, column))
                continue;
            auto *item = new QStandardItem;
            if (column == 0) {
                item->setData(QString(), kComparisonOpRole);
                item->setText(Vocabulary::axisText({}));
            } else if (column == lhsColumn()) {
                item->setData(QString::fromLatin1(LhsType::kName), kComparisonOpRole);
                item->setText(Vocabulary::lhsTextForType(LhsType::kName, {}));
            } else if (column == opColumn()) {
                // testType() reads the left item from the model. Each item is stored at the end of
                // its pass, so the left value's column has to come before the operator's for the
                // default to be found.
                const QStringList &ops = Vocabulary::opChoiceValues(testType(row));
                if (!ops.isEmpty()) {
                    item->setData(ops.first(), kComparisonOpRole);
                    item->setText(Vocabulary::opDisplayText(ops.first()));
                }
            } else if (column == negateColumn()) {
                item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                item->setCheckState(Qt::Unchecked);
            }
            model()->setItem(row, column, item);
        }
        assignRightDelegate(row);
    }
    QVUXBaseTesterDialog::onRowsAdded(parent, start, end);
    validate();
    updatePreview();
}

void QVUXGQueryDialog::onRowsRemoved(const QModelIndex &parent, int start, int end)
{
    // The base goes first, so that the validation sees the state it leaves behind.
    QVUXBaseTesterDialog::onRowsRemoved(parent, start, end);
    validate();
}

void QVUXGQueryDialog::onTestModeChanged(const QString &value)
{
    QVUXBaseTesterDialog::onTestModeChanged(value);
    updatePreview();
}

/// The base gives operators right-value editors of its own; here the row's test type decides.
void QVUXGQueryDialog::onItemChanged(QStandardItem *) {}

// Brings a row back into agreement after one of its cells was edited. The order counts: a new left
// value may replace the operator, the operator then helps to decide the type of the right value,
// and the right value is rewritten for that type. Validation and preview come last and see the
// finished row.
void QVUXGQueryDialog::onModelSet(const QModelIndex &index, const QString &oldDisplayValue,
                                  const QString &newDisplayValue)
{
    QVUXBaseTesterDialog::onModelSet(index, oldDisplayValue, newDisplayValue);
    const QModelIndex cell = toBaseIndex(index);
    const int row = cell.isValid() ? cell.row() : index.row();
    const int column = cell.isValid() ? cell.column() : index.column();
    // Catches an index that belongs to no row, including the invalid index with row -1.
    if (row < 0 || row >= model()->rowCount())
        return;

    if (column == lhsColumn())
        verifyOpForRow(row);

    // An edited right value already has its form from its own editor; a change in another column
    // may call for a different one. With a trait, "trait=" and '12', a change to ">" makes the
    // test numeric, and the cell becomes 12.
    if (column != rhsColumn()) {
        const QStandardItem *right = model()->item(row, rhsColumn());
        QString text = right ? right->text() : QString();
        const bool quoted = Vocabulary::isQuotesNeededForTestType(
            Vocabulary::testTypeAdjustedForOperator(clauseOfRow(row)));
        // The length test keeps a single quote character from being taken as both the opening and
        // the closing one.
        if (!quoted && text.size() >= 2 && text.startsWith('\'') && text.endsWith('\''))
            text = text.mid(1, text.size() - 2);
        // A disabled cell belongs to an operator without a right value and stays empty here; if
        // the operator has just changed, the block below opens it again.
        if (!right || right->isEnabled())
            writeRightValue(row, text);
    }

    if (column == opColumn()) {
        const QString op = model()->item(row, opColumn())->data(kComparisonOpRole).toString();
        const QStandardItem *right = model()->item(row, rhsColumn());
        // From "=" to "Is Missing" the cell is emptied and closed. On the way back it is opened
        // and written with an empty value, since the earlier one was not kept. Between two
        // operators that both take a value the cell stays as it was rewritten above.
        if (Vocabulary::takesNoRightValue(op)) {
            setRightValueTaken(row, false);
        } else if (right && !right->isEnabled()) {
            setRightValueTaken(row, true);
            writeRightValue(row, {});
        }
    }

    validate();
    updatePreview();
}

// Replaces an operator that the new left value does not offer. A trait with ">" turned into a
// geometry name gets "string=". Even "trait=" is replaced there, though both are shown as "=".
void QVUXGQueryDialog::verifyOpForRow(int row)
{
    QStandardItem *op = getOrCreateModelItem(row, opColumn());
    getOrCreateModelItem(row, rhsColumn());
    const QStringList &offered = Vocabulary::opChoiceValues(testType(row));
    if (offered.isEmpty() || offered.contains(op->data(kComparisonOpRole).toString()))
        return;
    op->setData(offered.first(), kComparisonOpRole);
    op->setText(Vocabulary::opDisplayText(offered.first()));
    // The operator given up may have been one without a right value. The default takes one, so the
    // cell is opened again.
    setRightValueTaken(row, true);
}

namespace gquery {

// Runs the dialog modally and returns nothing when the user cancels, which the caller can tell
// from an accepted query that is empty.
std::optional<QString> editGeometryQuery(Parameter &parameter, const QString &query,
                                         QWidget *parent)
{
    QVUXGQueryDialog dialog(parameter, parent);
    // The parameter may belong to no form, and the dialog then runs unconnected. The forms are
    // connected before the query is loaded.
    if (Form *form = parameter.query())
        form->connectQueries(dialog.form());
    dialog.setValue(query);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.value();
}

} // namespace gquery
