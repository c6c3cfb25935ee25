/*
 * Keeps one expression parameter in step with two editors, a table of typed parts and a code
 * editor. A table change is turned into text by parts_ and put in the code editor, whose
 * textChanged signal runs changeParameter() to write the parameter. In the other direction, a
 * change reported by the hidden expression field runs onExpressionChange(), which reloads the
 * editors. basic_ tells which editor supplies the expression, and loading_ keeps a reload from
 * being written back as an edit. Mode switches set basic_ before they touch the editor text,
 * because that signal reads it at once.
 */
#include "editors/expression/QVUXExpressionBuilder.h"

#include "editors/QVUXParameterEditor.h"
#include "editors/expression/ExpressionParts.h"
#include "editors/expression/QVUXValueDelegate.h"
#include "paramform/parameter/QVUXBuiltInMacros.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueText.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "util/Icons.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace ui::param;
using Spelling = ExpressionParts::Spelling;
using Image = ExpressionParts::Image;

namespace {

constexpr char kPreferAdvancedKey[] = "Prefer Advanced String Builder";
constexpr char kArithmeticParameter[] = "EXPRESSION";
constexpr char kStringParameter[] = "PARM_LINE";
constexpr char kAttributeTemplate[] = "@Value(%0)";

QIcon iconOf(Image image)
{
    using Icon = QVUXParameter::Icon;
    switch (image) {
    case Image::Attribute:
        return QVUXParameter::icon(Icon::AttributeValue);
    case Image::UserParameter:
        return QVUXParameter::icon(Icon::PublishedParameter);
    case Image::SystemParameter:
        return QVUXParameter::icon(Icon::PrivateParameter);
    case Image::Constant:
        return QVUXParameter::icon(Icon::Constant);
    case Image::MultiLine:
        return QVUXParameter::icon(Icon::TextEditor);
    case Image::NewLine:
        return getIcon(":/images/newline.png");
    }
    return {};
}

} // namespace

QVUXExpressionBuilder::QVUXExpressionBuilder(model::Form &form, bool isArithmetic, QWidget *parent)
    : QVUXQueryView(form, parent, nullptr, nullptr, Setup::Now)
    , arithmetic_(isArithmetic)
{
    title_ =
        arithmetic_ ? tr("ExpressionEvaluator Parameters") : tr("StringConcatenator Parameters");
    if (arithmetic_)
        setWindowIcon(QVUXParameter::icon(QVUXParameter::Icon::ArithmeticEditor));
    expressionWidget_ = parameterNamed(expressionParameterName());
    Q_ASSERT(expressionWidget_);
    setupBuilder();
}

// Defined here, where ExpressionParts is complete, since the header only declares it and the
// unique_ptr needs the full type to delete it.
QVUXExpressionBuilder::~QVUXExpressionBuilder() = default;

QString QVUXExpressionBuilder::expressionParameterName() const
{
    return QString::fromLatin1(arithmetic_ ? kArithmeticParameter : kStringParameter);
}

// The order matters. The type delegate needs the table, the grid and the options button need the
// expression group, and the signals need both delegates. The start text comes after
// createOptionsButton(), which sets the mode that opensAsTable() reads.
void QVUXExpressionBuilder::setupBuilder()
{
    createPartsTable();
    createTypeDelegate();
    createExpressionEditor();
    placeInGrid();
    createOptionsButton();
    connectSignals();
    showStartText();

    connect(expressionWidget_, &QVUXParameter::valueChanged, this,
            &QVUXExpressionBuilder::onExpressionChange);
    // Connected after the start text is shown. changeParameter() emits parameterChanged even while
    // loading, so an earlier connection would prompt about division for an expression that the
    // user has only opened.
    connect(this, &QVUXQueryView::parameterChanged, this, &QVUXExpressionBuilder::promptDivision);
    updateLimitHeight();
}

void QVUXExpressionBuilder::createPartsTable()
{
    partsModel_ = new QStandardItemModel(0, 2, this);
    partsModel_->setHorizontalHeaderLabels({tr("String Type"), tr("String Value")});
    // parts_ works on the model by reference. As a member it is destroyed before the widget's
    // children, so the model outlives it.
    parts_ = std::make_unique<ExpressionParts>(*partsModel_, *query(), iconOf);

    partsGroup_ = new QGroupBox(tr("String Parts"), this);
    partsTable_ = new QVUXTableWidget("partsTable", partsGroup_);
    partsTable_->setModel(partsModel_);
    partsTable_->setMoveButtonsVisible(true);
    partsTable_->setAddRemoveButtonsVisible(true);
    auto *layout = new QVBoxLayout(partsGroup_);
    layout->addWidget(partsTable_);

    QVUXTableView *view = partsTable_->tableView();
    view->horizontalHeader()->setSectionResizeMode(ExpressionParts::TypeColumn,
                                                   QHeaderView::Interactive);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);

    valueDelegate_ = new QVUXValueDelegate(partsModel_, expressionWidget_->parameter(), this);
    valueDelegate_->setEditable(false);
    view->setItemDelegateForColumn(ExpressionParts::ValueColumn, valueDelegate_);
}

void QVUXExpressionBuilder::createTypeDelegate()
{
    const model::Parameter &parameter = *expressionWidget_->parameter();
    QStringList keys;
    if (parameter.supportsAttributeReference())
        keys << ExpressionParts::kAttribute;
    if (parameter.supportsValueType(def::SupportedValueType::UserParameter))
        keys << ExpressionParts::kUserParameter << ExpressionParts::kSystem;
    if (parameter.encodedOrPartsEncoded() || parameter.type().startsWith("TEXT_EDIT"))
        keys << ExpressionParts::kLineBreak;
    // Added without a condition, so the list of types has at least one entry whatever the
    // parameter supports.
    keys << ExpressionParts::kConstant;

    QStringList names;
    int widest = 0;
    const QFontMetrics metrics = partsTable_->tableView()->fontMetrics();
    for (const QString &key : std::as_const(keys)) {
        names << ExpressionParts::displayName(key);
        widest = std::max(widest, metrics.horizontalAdvance(names.last()));
    }

    QVUXTableView *view = partsTable_->tableView();
    typeDelegate_ = new QVUXChoiceDelegate(partsTable_);
    typeDelegate_->setEditable(false);
    // The cell keeps the key under this role, apart from the name it shows. QVUXValueDelegate
    // reads the same role to learn the type of a row, so the two must agree.
    typeDelegate_->setValueRole(ExpressionParts::TypeKey);
    typeDelegate_->setChoices(keys, names);
    view->setItemDelegateForColumn(ExpressionParts::TypeColumn, typeDelegate_);

    // Room for the longest name beside the arrow of the combo box.
    const int arrow = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    // With a widest name of 90 pixels and a scroll bar extent of 17, the column starts at 90 + 17
    // + 16 = 123 pixels, which is also its minimum.
    view->setMinimumColumnSize(ExpressionParts::TypeColumn, widest + arrow);
    view->horizontalHeader()->resizeSection(ExpressionParts::TypeColumn, widest + arrow);
}

void QVUXExpressionBuilder::createExpressionEditor()
{
    expressionGroup_ = new QGroupBox(this);
    codeEditor_ = new QVUXCodeEditor(QVUXCodeEditor::ContentsType::Expression, expressionGroup_);
    codeEditor_->setObjectName("expressionEditor");
    codeEditor_->setLineNumbersVisible(false);
    codeEditor_->setWordWrap(true);
    codeEditor_->textEdit()->setAccessibleName(tr("Expression"));
    auto *layout = new QVBoxLayout(expressionGroup_);
    layout->addWidget(codeEditor_);

    model::Parameter *parameter = expressionWidget_->parameter();
    if (QVUXLexerVUXExpression *lexer = codeEditor_->expressionLexer()) {
        lexer->setValidAttributes(query()->getAttributes());
        lexer->setValidGlobalParameters(query()->userParameterNames()
                                        + QVUXBuiltInMacros::instance().allMacroNames());
    }
    const auto kind = arithmetic_ ? QVUXParameterEditor::VuxParameterType::Float
                                  : QVUXParameterEditor::VuxParameterType::Text;
    QVUXParameterEditor::addAccordionItems(codeEditor_, parameter, kind, kAttributeTemplate);
}

void QVUXExpressionBuilder::placeInGrid()
{
    QGridLayout *grid = queryLayout();
    if (!grid)
        return;
    // Read before the widgets are added, as adding them makes the grid grow. With 5 rows in use,
    // the table goes to row 5 and the editor to row 6. Without a grid, tableRow_ stays -1 and the
    // mode switches leave the row stretch alone.
    tableRow_ = grid->rowCount();
    grid->addWidget(partsGroup_, tableRow_, 0, 1, -1);
    grid->setRowStretch(tableRow_, 1);
    grid->addWidget(expressionGroup_, tableRow_ + 1, 0, 1, -1);
    grid->setRowStretch(tableRow_ + 1, 1);
}

void QVUXExpressionBuilder::createOptionsButton()
{
    const model::Parameter &parameter = *expressionWidget_->parameter();
    // A parameter that takes literal values and nothing else shares the text-only mode of
    // arithmetic expressions. No button is made then, which is why the mode switches test
    // optionsButton_ for null.
    if (arithmetic_ || parameter.supportedValueTypes() == def::Parameter::kLiteralValueType) {
        mode_ = AdvancedOnly;
        basic_ = false;
        return;
    }
    mode_ = Switchable;
    basic_ = true;
    optionsButton_ = new QVUXPushButton("optionsButton", tr("Advanced"), expressionGroup_);
    optionsButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(optionsButton_);
    // The cast relies on createExpressionEditor() having given the group a QVBoxLayout.
    static_cast<QVBoxLayout *>(expressionGroup_->layout())->addLayout(row);
}

void QVUXExpressionBuilder::connectSignals()
{
    connect(partsModel_, &QStandardItemModel::rowsInserted, this,
            &QVUXExpressionBuilder::onRowAdded);
    // Removing or moving rows changes the expression at once. An inserted row is only given its
    // items, and reaches the text when a cell is set.
    connect(partsModel_, &QStandardItemModel::rowsRemoved, this,
            &QVUXExpressionBuilder::updateEditorFromTable);
    connect(partsTable_, &QVUXTableWidget::endMoveRows, this,
            &QVUXExpressionBuilder::updateEditorFromTable);
    connect(codeEditor_, &QVUXCodeEditor::textChanged, this,
            &QVUXExpressionBuilder::changeParameter);
    QVUXTableView *view = partsTable_->tableView();
    connect(view, &QAbstractItemView::clicked, view,
            [view](const QModelIndex &index) { view->edit(index); });
    connect(typeDelegate_, &QVUXChoiceDelegate::modelSet, this,
            &QVUXExpressionBuilder::onModelIndexDelegateChange);
    connect(valueDelegate_, &QVUXValueDelegate::modelSet, this,
            &QVUXExpressionBuilder::onModelIndexDelegateChange);

    expressionWidget_->hide();
    if (QWidget *label = expressionWidget_->label())
        label->hide();
}

QString QVUXExpressionBuilder::startText() const
{
    const model::Parameter &parameter = *expressionWidget_->parameter();
    // An attribute is held by its bare name, which would read as literal text. Written as a
    // reference, it can be shown and compared as an expression.
    if (parameter.displayValueType() == model::ValueType::Attribute)
        return model::attributeReference(parameter.displayValueString());
    return parameter.displayValueString();
}

void QVUXExpressionBuilder::showStartText()
{
    setExpressionString(startText());
}

// The user's preference counts only when an expression is loaded. setToBasic(), reached from the
// menu, tests just whether the text can be shown as a table.
bool QVUXExpressionBuilder::opensAsTable(const QString &text) const
{
    return mode_ != AdvancedOnly && !getPreferAdvanced()
           && ExpressionParts::canShowInBasicMode(text);
}

void QVUXExpressionBuilder::setExpressionString(const QString &expression)
{
    // Setting the editor text fires changeParameter() while the table may still hold the rows of
    // the earlier expression. Without the flag, those rows would be stored over the new value. The
    // rollback restores the former state on leaving the scope.
    const QScopedValueRollback loading(loading_, true);
    if (opensAsTable(expression)) {
        codeEditor_->setText(expression);
        setToBasic();
    } else {
        // The order is the reverse of the branch above. setToBasic() reads the editor, so the text
        // goes in first; setToAdvanced() fills the editor from the table, so the new expression
        // must replace that text afterwards.
        setToAdvanced();
        codeEditor_->setText(model::Parameter::stripUIStringPrefix(expression));
    }
}

QString QVUXExpressionBuilder::getExpressionString() const
{
    // In basic mode the code editor shows the Plain spelling while the Basic spelling is what gets
    // stored, so the table is asked and not the editor.
    return basic_ ? parts_->generateEditorStringFromTable(Spelling::Basic) : codeEditor_->text();
}

void QVUXExpressionBuilder::setToBasic()
{
    // The text may be the user's own when the call comes from the menu. A refusal returns before
    // anything has changed, and the builder stays in its mode.
    if (!ExpressionParts::canShowInBasicMode(codeEditor_->text())) {
        QVUXMessageBox::showInformation(
            this, tr("Unable to switch to basic mode."),
            tr("Basic mode can not properly display a string containing nested function calls or "
               "functions other than @Value()."));
        return;
    }

    // Must be true before initializeTableFromString() sets the editor text. changeParameter()
    // would otherwise take the Plain spelling from the editor.
    basic_ = true;
    if (QGridLayout *grid = queryLayout(); grid && tableRow_ >= 0)
        grid->setRowStretch(tableRow_, 1);
    expressionGroup_->setTitle(tr("Concatenated Result"));
    partsGroup_->show();

    codeEditor_->setReadOnly(true);
    codeEditor_->textEdit()->setFocusPolicy(Qt::NoFocus);
    codeEditor_->setLineNumbersVisible(false);
    codeEditor_->setAccordionVisible(false);

    initializeTableFromString(codeEditor_->text());
    setWindowTitle(title_ + tr(" - Basic"));

    // setToBasic() also runs on reloads in basic mode. The flag keeps the slot from being
    // connected twice, which would ask the user twice for one click.
    if (optionsButton_ && !switchConnected_) {
        optionsButton_->setText(tr("Switch To Advanced"));
        optionsButton_->setMenu(nullptr);
        connect(optionsButton_, &QPushButton::clicked, this,
                &QVUXExpressionBuilder::setToAdvancedPressed);
        switchConnected_ = true;
    }
}

void QVUXExpressionBuilder::setToAdvanced()
{
    // Cleared first, so that the setText() below makes changeParameter() read the editor and not
    // the table.
    basic_ = false;
    partsGroup_->hide();
    codeEditor_->setReadOnly(false);
    codeEditor_->setAccordionVisible(true);
    codeEditor_->textEdit()->setFocusPolicy(Qt::WheelFocus);

    codeEditor_->setText(parts_->generateEditorStringFromTable(Spelling::Plain));
    // A hidden table keeps its grid row, so the stretch is taken away to leave the space to the
    // editor.
    if (QGridLayout *grid = queryLayout(); grid && tableRow_ >= 0)
        grid->setRowStretch(tableRow_, 0);

    if (arithmetic_) {
        expressionGroup_->setTitle(tr("Arithmetic Expression"));
        setWindowTitle(title_);
    } else {
        expressionGroup_->setTitle(tr("String Expression"));
        setWindowTitle(title_ + tr(" - Advanced"));
    }

    if (optionsButton_) {
        disconnect(optionsButton_, &QPushButton::clicked, this,
                   &QVUXExpressionBuilder::setToAdvancedPressed);
        switchConnected_ = false;
        createOptionsMenu();
        optionsButton_->setText(tr("&Options"));
        optionsButton_->setMenu(optionsMenu_);
    }
}

void QVUXExpressionBuilder::createOptionsMenu()
{
    // Rebuilt when advanced mode is entered, so that the check mark shows the present preference.
    // deleteLater() keeps the old menu alive until control returns to the event loop.
    if (optionsMenu_)
        optionsMenu_->deleteLater();
    optionsMenu_ = new QMenu(this);
    optionsMenu_->setObjectName("optionsMenu");
    codeEditor_->populateMenu(optionsMenu_);
    if (arithmetic_)
        return;
    optionsMenu_->addSeparator();
    optionsMenu_->addAction(tr("&Switch To Basic"), this, &QVUXExpressionBuilder::setToBasic);
    QAction *prefer = optionsMenu_->addAction(tr("&Default To Advanced Editor"));
    prefer->setCheckable(true);
    // Set before toggled is connected, so that showing the stored preference does not write it
    // again.
    prefer->setChecked(getPreferAdvanced());
    connect(prefer, &QAction::toggled, this, &QVUXExpressionBuilder::setPreferAdvanced);
}

void QVUXExpressionBuilder::setToAdvancedPressed()
{
    const QVUXMessageBox::Options warning{
        .icon = QMessageBox::Warning,
        .title = tr("Advanced Mode"),
        .text = tr("Formatting may be affected when switching modes."),
        .informativeText = tr("Switching back to basic from advanced mode can cause the table "
                              "formatting to be changed."),
        .buttons = QMessageBox::Ok | QMessageBox::Cancel,
        .defaultButton = QMessageBox::Ok};
    // The message box runs its own event loop, in which the builder may be deleted. The pointer is
    // then null, and members must not be touched.
    const QPointer guard(this);
    const bool confirmed = QVUXMessageBox::showMessageBox(this, warning) == QMessageBox::Ok;
    if (guard && confirmed)
        setToAdvanced();
}

void QVUXExpressionBuilder::initializeTableFromString(const QString &text)
{
    parts_->load(text);
    partsTable_->tableView()->setCurrentIndex(partsModel_->index(0, 0));
    codeEditor_->setText(parts_->generateEditorStringFromTable(Spelling::Plain));
}

void QVUXExpressionBuilder::onExpressionChange(const QString &)
{
    // The widget reports an attribute by its name alone.
    const QString expression = startText();
    // Ends the loop that storeExpression() could start: it refreshes the field, whose valueChanged
    // may lead back here with the expression that is already shown. A reload then would rebuild
    // the table during an edit.
    if (expression != getExpressionString())
        setExpressionString(expression);
}

void QVUXExpressionBuilder::onRowAdded(const QModelIndex &, int start, int end)
{
    // Rows may be inserted without items, and later code looks for one in both columns. The range
    // includes its end, so start 2 and end 4 fill three rows. Setting items in existing rows
    // inserts none, so the slot does not trigger itself.
    for (int row = start; row <= end; ++row) {
        const QStandardItem *type = partsModel_->item(row, ExpressionParts::TypeColumn);
        if (!type || type->text().isEmpty())
            partsModel_->setItem(row, ExpressionParts::TypeColumn, new QStandardItem);
        if (!partsModel_->item(row, ExpressionParts::ValueColumn))
            partsModel_->setItem(row, ExpressionParts::ValueColumn, new QStandardItem);
    }
}

// Offers a blank row for the next part once the last one is used. In a table of 3 rows, a change
// in row 2 appends a row and a change in row 1 does not.
void QVUXExpressionBuilder::onModelIndexDelegateChange(const QModelIndex &index,
                                                       const QString &oldDisplayValue,
                                                       const QString &newDisplayValue)
{
    // Added to the model, not through the table: the table would first commit the open editor,
    // which is the one reporting this change.
    if (index.row() == partsModel_->rowCount() - 1)
        parts_->appendBlankRow();
    onModelIndexChange(index, oldDisplayValue, newDisplayValue);
}

void QVUXExpressionBuilder::onModelIndexChange(const QModelIndex &index,
                                               const QString &oldDisplayValue,
                                               const QString &newDisplayValue)
{
    const int row = index.row();
    const QString key = parts_->typeKey(row);
    QStandardItem *value = partsModel_->item(row, ExpressionParts::ValueColumn);
    if (!value)
        return;
    // A value chosen for one type means nothing under another, so a real change of type empties
    // it. Picking the same type again keeps it.
    if (index.column() == ExpressionParts::TypeColumn && oldDisplayValue != newDisplayValue)
        value->setText({});
    parts_->setItemForValueType(key, *value);
    codeEditor_->setText(parts_->generateEditorStringFromTable(Spelling::Plain));
}

void QVUXExpressionBuilder::updateEditorFromTable()
{
    codeEditor_->setText(parts_->generateEditorStringFromTable(Spelling::Plain));
}

void QVUXExpressionBuilder::changeParameter()
{
    // The parameter follows the user's edits at once, so that the form's validity does too.
    const QString expression = getExpressionString();
    if (!loading_)
        storeExpression(expression);
    emit parameterChanged(expressionParameterName(), expression);
}

void QVUXExpressionBuilder::storeExpression(const QString &expression) const
{
    model::Parameter *parameter = expressionWidget_->parameter();
    // The type is compared too. If attribute ROAD is replaced by the literal text ROAD, the
    // strings are equal and the value must still be written. With both equal, nothing is stored
    // and the field is not refreshed.
    if (parameter->displayValueString() == expression
        && parameter->displayValueType() == model::ValueType::Literal)
        return;
    parameter->setDisplayValue(expression, model::ValueType::Literal);
    expressionWidget_->updateFromParameter();
}

void QVUXExpressionBuilder::promptDivision()
{
    if (arithmetic_)
        QVUXParameterEditor::promptFloatDivision(this, getExpressionString());
}

void QVUXExpressionBuilder::commitViewChanges()
{
    promptDivision();
    QVUXQueryView::commitViewChanges();
}

void QVUXExpressionBuilder::queryValues(Values &values, Values &extraValues,
                                        bool keepDisabled) const
{
    // loading_ kept a loaded expression from being stored, so one that was opened and not edited
    // is written here, before the base class collects the values.
    storeExpression(getExpressionString());
    QVUXQueryView::queryValues(values, extraValues, keepDisabled);
}

void QVUXExpressionBuilder::updateLimitHeight()
{
    setLimitHeight(false);
    setMaximumHeight(QWIDGETSIZE_MAX);
}

bool QVUXExpressionBuilder::getPreferAdvanced()
{
    return QVUXSettingsMgr::GetSettingBool(kPreferAdvancedKey, false);
}

// Takes effect the next time an expression is loaded; the mode in use does not change.
void QVUXExpressionBuilder::setPreferAdvanced(bool preference)
{
    QVUXSettingsMgr::setValue(kPreferAdvancedKey, preference);
}
