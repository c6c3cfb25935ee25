// Keeps the table and the parameter in step. The columns, the headings and importing each have a
// file of their own.

#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXGuiLineTableDlg.h"
#include "paramwidgets/tables/QVUXValidateTable.h"
#include "platform/core/QVUXCore.h"
#include "platform/parammodel/validatefuncs/MultiStringValidateFunc.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/tables/QVUXHeaderView.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "util/Icons.h"

#include <QEvent>
#include <QMenu>
#include <QStandardItemModel>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterGuiLineTable> registration{
    "GUI_LINE_TABLE", "HTTPMULTIPART_TABLE", "JOIN_KEYS_TABLE",
    "RASTERSELECTOR", "USER_DEFINED_ARRAY",  "USER_DEFINED_LIST"};

QList<QStringList> rowsInDisplayOrder(const def::TableSettings &settings, const QString &value)
{
    QList<QStringList> rows;
    const int width = settings.columns.size();
    const QStringList parts = settings.getValueParts(value);
    for (int first = 0; width > 0 && first < parts.size(); first += width) {
        QStringList cells;
        for (const int definitionColumn : settings.columnDisplayOrder)
            cells.append(parts.value(first + definitionColumn));
        rows.append(cells);
    }
    return rows;
}

QString rowsText(const model::Parameter &parameter)
{
    return parameter.value() == QVUXCore::kInactiveString ? QString() : parameter.value();
}

} // namespace

QVUXParameterGuiLineTable::QVUXParameterGuiLineTable(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , inline_(settings().inlineTable)
    , cellValueTypes_(parameter.valueTypes())
    , cellsCreateUserParameters_(parameter.allowCreateUserParameter())
    , table_(new ParameterTableWidget(parameter.name(), this))
    , handler_(new ParameterTableDataHandler(this))
{
    if (!isInline())
        table_->hide();
    else if (!isVerticallyExpandable())
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    updateTableFromConfigString();
    connectTable();
    setupUi();
}

QVUXParameterGuiLineTable::~QVUXParameterGuiLineTable()
{
    // The view needs the handler and the delegates to the last, and may still commit an edit.
    handler_->disconnect(this);
    delete table_;
}

void QVUXParameterGuiLineTable::connectTable()
{
    using Self = QVUXParameterGuiLineTable;
    connect(handler_, &ParameterTableDataHandler::dataChanged, this,
            &Self::updateParameterFromTable);
    connect(handler_, &ParameterTableDataHandler::rowCreated, this, &Self::disableDisclosureCell);

    const QVUXTableWidget *rows = table_->tableWidget();
    connect(rows, &QVUXTableWidget::beginMoveRows, this, &Self::suspendUpdates);
    connect(rows, &QVUXTableWidget::endMoveRows, this, &Self::resumeUpdates);
    connect(rows, &QVUXTableWidget::beginPasteRows, this, &Self::suspendUpdates);
    connect(rows, &QVUXTableWidget::endPasteRows, this, [this] {
        // Pasted rows bring the numbers that they had where they were copied.
        table_->setAutoNumColumns(autoNumberColumns());
        resumeUpdates();
    });

    connect(header(), &QVUXHeaderView::checkBoxClicked, this, &Self::onHeaderCheckBoxClicked);
    connect(header(), &QVUXHeaderView::disclosureStateChanged, this,
            &Self::onHeaderDisclosureChanged);
}

const def::TableSettings &QVUXParameterGuiLineTable::settings() const
{
    // The parameter may be given another type while the widget lives.
    static const def::TableSettings none;
    const auto *table = definition().settingsIf<def::TableSettings>();
    return table ? *table : none;
}

ParameterTableWidget *QVUXParameterGuiLineTable::parameterTableWidget() const
{
    return isInline() ? table_ : nullptr;
}

QWidget *QVUXParameterGuiLineTable::getCustomValueEntryWidget(bool &)
{
    return parameterTableWidget();
}

void QVUXParameterGuiLineTable::addValidationFunctions(model::MultiStringValidateFunc *functions)
{
    functions->addValidator(std::make_unique<QVUXValidateTable>(*handler_));
}

QString QVUXParameterGuiLineTable::value() const
{
    const QList<int> &order = settings().columnDisplayOrder;
    QStringList cells;
    for (int row = 0; row < handler_->rowCount(); ++row) {
        for (int definitionColumn = 0; definitionColumn < dataColumnCount(); ++definitionColumn)
            cells.append(handler_->data(row, order.indexOf(definitionColumn)));
    }
    return settings().getValueFromParts(cells);
}

void QVUXParameterGuiLineTable::setTableValue(const QString &value, bool given)
{
    suspendUpdates();
    handler_->setRows(rowsInDisplayOrder(settings(), value));
    if (readOnly_)
        applyReadOnly();
    setShowDisclosedColumns(false);
    // A value that was given stays as it was written until a cell changes: the rows would spell
    // it in their own way.
    // Only where the rows hold just what it says: a password given in the clear, for one, is
    // written back encrypted.
    const QString rewritten = this->value();
    given = given && settings().getValueFromParts(settings().getValueParts(value)) == rewritten;
    givenRows_ = given ? value : QString();
    if (given)
        storedRows_ = rewritten;
    else
        storedRows_.reset();
    resumeUpdates();
}

void QVUXParameterGuiLineTable::resumeUpdates()
{
    --suspensions_;
    updateParameterFromTable();
}

void QVUXParameterGuiLineTable::updateParameterFromTable()
{
    if (suspensions_ > 0)
        return;

    model::NamedStringValidator *validator = getNamedStringValidator();
    const bool wasValid = validator->isValid();
    const QString before = parameter()->value();

    // Rows that did not change must not replace a special value that took their place.
    if (const QString rows = value(); rows != storedRows_) {
        storedRows_ = rows;
        givenRows_.clear();
        parameter()->setValue(rows);
    }
    updateHeaderCheckBoxes();
    validator->setString(parameter()->displayValueString());

    if (parameter()->value() != before || validator->isValid() != wasValid)
        emit valueChanged(parameter()->value());
}

void QVUXParameterGuiLineTable::updateFromParameter()
{
    // A disabled table goes on showing its rows.
    if (isInline() && !parameter()->enabled())
        updateFromLiteralParameterValue();
    QVUXParameter::updateFromParameter();
}

void QVUXParameterGuiLineTable::updateFromLiteralParameterValue()
{
    const QString rows = rowsText(*parameter());
    const bool differs = rows != value() && (givenRows_.isEmpty() || rows != givenRows_);
    if (differs)
        setTableValue(rows, true);
    else if (rows == value())
        storedRows_ = rows;

    if (!isInline()) {
        const QString shown = settings().toDisplayString(rowsText(*parameter()));
        if (shown != lineEdit()->text())
            setLineEdit(shown);
    }
    getNamedStringValidator()->setString(rowsText(*parameter()));
    if (differs)
        emit valueChanged(parameter()->value());
}

void QVUXParameterGuiLineTable::updateFromUserInputLiteralValue(const QString &text)
{
    const bool insideQuotes = text.count(u'"') % 2 != 0;
    if (isInline() || insideQuotes)
        return;
    if (const QString rows = settings().fromDisplayString(text); rows != parameter()->value())
        setTableValue(rows);
}

QString QVUXParameterGuiLineTable::localizedDisplayText(const QString &text) const
{
    const bool literal = parameter()->displayValueType() == ValueType::Literal;
    return literal ? settings().toDisplayString(text) : text;
}

void QVUXParameterGuiLineTable::updateFromParameterConfig()
{
    // Other columns read the value anew.
    givenRows_.clear();
    updateTableFromConfigString();
    QVUXParameter::updateFromParameterConfig();
    updateFromParameter();
}

void QVUXParameterGuiLineTable::enableParameterPart(const QString &part, bool enable,
                                                    const QString &disabledToolTip)
{
    const QStringList pieces = part.split(u'/');
    suspendUpdates();
    table_->enableColumn(pieces.first(), enable, disabledToolTip,
                         pieces.size() > 1 ? pieces.at(1).toInt() : -1);
    resumeUpdates();
}

void QVUXParameterGuiLineTable::setReadOnly()
{
    setReadOnly(true);
}

void QVUXParameterGuiLineTable::setReadOnly(bool readOnly)
{
    if (std::exchange(readOnly_, readOnly) == readOnly)
        return;
    if (!isInline())
        setLineEditReadOnly(readOnly);
    suspendUpdates();
    applyReadOnly();
    resumeUpdates();
}

void QVUXParameterGuiLineTable::applyReadOnly()
{
    const QMap<int, int> numbered = autoNumberColumns();
    for (int row = 0; row < handler_->rowCount(); ++row) {
        for (int column = 0; column < dataColumnCount(); ++column) {
            QStandardItem *item = handler_->model()->item(row, column);
            item->setEditable(!readOnly_ && !numbered.contains(column));
            item->setSelectable(!readOnly_);
        }
    }
    if (table_->blankRowModel())
        table_->tableView()->setRowHidden(handler_->rowCount(), readOnly_);
    showRowButtons();
}

void QVUXParameterGuiLineTable::setInitialRowsToDisplay(int rows)
{
    initialRows_ = rows;
    updateGeometry();
}

QSize QVUXParameterGuiLineTable::sizeHint() const
{
    QSize size = QVUXParameter::sizeHint();
    if (!isInline() || initialRowsToDisplay() <= 0)
        return size;

    const QVUXTableView *view = table_->tableView();
    const int headings = constHeader()->isHidden() ? 0 : constHeader()->sizeHint().height();
    const int rows = initialRowsToDisplay() * view->verticalHeader()->defaultSectionSize();
    size.rheight() += headings + rows + 2 * view->frameWidth() - view->sizeHint().height();
    return size.expandedTo(minimumSizeHint());
}

void QVUXParameterGuiLineTable::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!isInline() && menu)
        menu->addAction(getIcon(":/images/edit_list.png"), tr("Edit Values..."), this,
                        [this] { doEditDialog(this); });
}

bool QVUXParameterGuiLineTable::doEditDialog(QWidget *)
{
    if (isInline())
        return false;
    if (!dialog_)
        dialog_ = new QVUXGuiLineTableDlg(*table_, *parameter(), this);

    const QPointer self(this);
    const bool accepted = dialog_->exec() == QDialog::Accepted;
    if (self)
        updateFromParameter();
    return accepted;
}

bool QVUXParameterGuiLineTable::eventFilter(QObject *watched, QEvent *event)
{
    if (!isInline() && watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        event->accept();
        doBrowseButton();
        return true;
    }
    return QVUXParameter::eventFilter(watched, event);
}
