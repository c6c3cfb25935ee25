/*
 * Joins a row model, a filtering proxy, a table and a filter field with a Select All box into one
 * widget. The setup calls have an order: setModel() comes first, setupModel() then lays the proxy
 * over that model, and setTable() must precede setupFilter(), which puts its controls into the
 * table's button row. Typed text passes through a short timer to the proxy, after which the Select
 * All state is recounted from the rows still shown. Changes of data and of exposure both leave
 * through tableDataChanged(). view_ starts null and is not set here, so several methods test it
 * first.
 */
#include "featuretypes/attributes/QVUXAttributeTable.h"

#include "featuretypes/attributes/QVUXAttributeTableDelegate.h"
#include "featuretypes/attributes/QVUXAttributeTableModel.h"
#include "platform/schema/VUXFormat.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/models/QVUXCheckedItemProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QTimer>

namespace {

constexpr int kFilterDelayMs = 50;
constexpr int kFilterMinimumWidth = 200;

} // namespace

// A null format without AlwaysEditable gives a read-only table. The initializer of editable_ reads
// the parameter options, not options_, because options_ is declared after editable_ and is not yet
// initialized at that point.
QVUXAttributeTable::QVUXAttributeTable(const VUXFormat *format, VUXSchema *schema, TableType type,
                                       Options options, QWidget *parent)
    : QWidget(parent)
    , format_(format)
    , schema_(schema)
    , tableType_(type)
    , editable_(options.testFlag(AlwaysEditable)
                || (format && format->allowReaderFeatureTypeEditing()))
    , options_(options)
{
    // Installed on the application, not on this widget, so that eventFilter() also sees clicks on
    // widgets outside the table.
    qApp->installEventFilter(this);
}

QVUXAttributeTable::~QVUXAttributeTable()
{
    qApp->removeEventFilter(this);
}

// Swaps the pointer only. The model holds its own format pointer and is not told here; the result
// tells an override whether there is anything to rebuild.
bool QVUXAttributeTable::setFormat(const VUXFormat *format)
{
    if (!format || format == format_)
        return false;
    format_ = format;
    return true;
}

void QVUXAttributeTable::setFocusOnFilter()
{
    if (filter_)
        filter_->setFocus(Qt::OtherFocusReason);
}

// The old model is disconnected first, so that it can no longer raise tableDataChanged() once it
// is replaced. The new model must not be null.
void QVUXAttributeTable::setModel(QVUXAttributeTableModel *model)
{
    if (model_)
        disconnect(model_, &QAbstractItemModel::dataChanged, this,
                   &QVUXAttributeTable::tableDataChanged);
    model_ = model;
    connect(model_, &QAbstractItemModel::dataChanged, this, &QVUXAttributeTable::tableDataChanged);
    model_->setNamesNeverEditable(options_.testFlag(NamesNeverEditable));
}

void QVUXAttributeTable::setupModel()
{
    proxy_ = new QVUXCheckedItemProxyModel(this);
    proxy_->setSourceModel(model_);
    // Column -1 makes the filter text match against all columns instead of just the first.
    proxy_->setFilterKeyColumn(-1);
    // The model needs the proxy to know which rows are shown, since its check state and
    // selectAll() cover just those.
    model_->setProxyModel(proxy_);
}

void QVUXAttributeTable::setTable(QVUXTableWidget *table)
{
    table_ = table;
    updateButtons();
}

// Runs from both setTable() and setEditable(), so the buttons come out right whichever is called
// first. FixedRows hides them even in an editable table.
void QVUXAttributeTable::updateButtons()
{
    if (!table_)
        return;
    const bool changeable = editable_ && isRowsAddableAndReorderable();
    table_->setAddRemoveButtonsVisible(changeable);
    table_->setMoveButtonsVisible(changeable);
}

void QVUXAttributeTable::setupFilter()
{
    filter_ = new QVUXLineEdit("AttributeFilter", this);
    filter_->setMinimumWidth(kFilterMinimumWidth);
    filter_->setPlaceholderText(tr("Filter"));
    filter_->setAccessibleName(tr("Filter"));
    filter_->setIcon(QVUXResourceManager::getIcon(":/images/filter.png"));
    filter_->enableClearButton(true);
    filter_->setFocus(Qt::OtherFocusReason);

    selectAll_ = new QVUXCheckBox("SelectAll", tr("Select All"), this);
    selectAll_->setCheckState(model_->checkState());

    filterTimer_ = new QTimer(this);
    filterTimer_->setSingleShot(true);
    filterTimer_->setInterval(kFilterDelayMs);

    // Starting a running timer restarts it, so quick typing filters once: keys at 0, 30 and 60 ms
    // lead to a single applyFilter() at about 110 ms.
    connect(filter_, &QLineEdit::textChanged, filterTimer_, qOverload<>(&QTimer::start));
    connect(filterTimer_, &QTimer::timeout, this, &QVUXAttributeTable::applyFilter);
    // clicked comes from the user and not from setCheckState(), so updateSelectAll() can set the
    // box without triggering onSelectAll() again.
    connect(selectAll_, &QCheckBox::clicked, this, &QVUXAttributeTable::onSelectAll);
    // Qt calls slots in the order of connection. The box is therefore refreshed before listeners
    // of tableDataChanged() hear about the new exposure.
    connect(model_, &QVUXAttributeTableModel::exposedChanged, this,
            &QVUXAttributeTable::updateSelectAll);
    connect(model_, &QVUXAttributeTableModel::exposedChanged, this,
            &QVUXAttributeTable::tableDataChanged);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &QVUXAttributeTable::updateSelectAll);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &QVUXAttributeTable::updateSelectAll);
    connect(model_, &QAbstractItemModel::modelReset, this, &QVUXAttributeTable::updateSelectAll);
    connect(table_, &QVUXTableWidget::rowsRemoved, this, &QVUXAttributeTable::tableDataChanged);

    table_->addToButtonRow(filter_);
    table_->addToButtonRow(selectAll_);
}

// The check state counts shown rows only, so a new filter can change it although no row was
// edited: with one exposed and one hidden row, filtering out the hidden one turns a partial mark
// into a full one.
void QVUXAttributeTable::applyFilter()
{
    proxy_->setFilterFixedString(filter_->text());
    model_->updateCheckState();
    updateSelectAll();
}

// The box is set again from the model afterwards, because its own click cycle may stop at a
// partial mark or the filter may show no rows at all.
void QVUXAttributeTable::onSelectAll(bool checked)
{
    model_->selectAll(checked);
    updateSelectAll();
}

void QVUXAttributeTable::updateSelectAll()
{
    if (!selectAll_)
        return;
    model_->updateCheckState();
    selectAll_->setCheckState(model_->checkState());
}

// Ends a cell edit when the user clicks or moves focus outside the view. The event itself is never
// consumed for this; it goes on to the base class and its target.
bool QVUXAttributeTable::eventFilter(QObject *watched, QEvent *event)
{
    const bool outsideClick =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn;
    if (outsideClick && editable_ && view_ && view_->isEnabled() && view_->isActiveWindow()) {
        // Events also arrive for objects that are not widgets, such as windows; the cast gives
        // null for them and the editor stays open.
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        const bool editorOpen = focus && focus != view_ && isChildWidget(view_, focus);
        if (widget && editorOpen && widget != view_ && !isChildWidget(view_, widget)) {
            // Disabling the view for a moment commits and closes the open cell editor.
            view_->setEnabled(false);
            view_->setEnabled(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The new row goes at the end of the model, whatever the view's sorting. The model owns it, so the
// pointer is good until the row is removed.
AttributeTableRow *QVUXAttributeTable::addRow()
{
    const int row = model_->rowCount();
    model_->insertRows(row, 1);
    return model_->unsortedData().value(row);
}

QList<AttributeTableRow *> QVUXAttributeTable::rows(bool inViewOrder) const
{
    if (!inViewOrder)
        return model_->unsortedData();
    // The proxy lists only rows that pass its filter, so the filter string has to go before the
    // rows are read. The view changes with it, although the method is const.
    proxy_->setFilterFixedString(QString());
    return model_->data(proxy_);
}

QList<QVUXAttributeTableModel::RowRecord> QVUXAttributeTable::rowRecords() const
{
    return model_->rowRecords();
}

void QVUXAttributeTable::setRowRecords(const QList<QVUXAttributeTableModel::RowRecord> &records)
{
    model_->setRowRecords(records);
}

QList<AttributeTableRow *> QVUXAttributeTable::unsortedRows() const
{
    return model_->unsortedData();
}

int QVUXAttributeTable::rowCount() const
{
    return model_->rowCount();
}

std::optional<AttributeType>
QVUXAttributeTable::createAttributeTypeFromRow(const AttributeTableRow *row) const
{
    return format_ ? model_->attributeTypeFromRow(row, &format_->getDataTypeMgr()) : std::nullopt;
}

QString QVUXAttributeTable::attributeTypeStringFromRow(const AttributeTableRow *row) const
{
    return model_->getAttributeTypeStringFromRow(row);
}

// Takes the first row with this name, compared case-sensitively. Nothing happens if no row matches
// or names cannot be edited.
void QVUXAttributeTable::editAttribute(const QString &name)
{
    if (!editable_ || model_->isNamesNeverEditable() || name.isEmpty() || !view_)
        return;
    const QList<AttributeTableRow *> all = model_->unsortedData();
    for (int row = 0; row < all.size(); ++row) {
        if (all[row]->name != name)
            continue;
        const QModelIndex index =
            proxy_->mapFromSource(model_->index(row, QVUXAttributeTableModel::NameColumn));
        // A row that the filter hides has no index in the proxy, so there is no cell to edit.
        if (!index.isValid())
            return;
        // QVUXAttributeTableDelegate writes an edit to the selected cells of the same column too.
        // Where it serves this column, a selection left over from before would be renamed along
        // with this row.
        view_->selectionModel()->clearSelection();
        view_->selectionModel()->select(index, QItemSelectionModel::Select);
        view_->setCurrentIndex(index);
        view_->edit(index);
        view_->scrollTo(index);
        return;
    }
}

bool QVUXAttributeTable::valid(QString &message) const
{
    return model_->valid(message);
}

// Looks at the typed text, not at the proxy, so it is already true during the delay before
// applyFilter() runs.
bool QVUXAttributeTable::filtering() const
{
    return filter_ && !filter_->text().isEmpty();
}

void QVUXAttributeTable::hideSections(const QList<int> &columns)
{
    for (const int column : columns)
        view_->horizontalHeader()->hideSection(column);
}

void QVUXAttributeTable::setHorizontalHeaderLabels(const QStringList &labels)
{
    model_->setHorizontalHeaderLabels(labels);
}

QStringList QVUXAttributeTable::horizontalHeaderLabels() const
{
    return model_->horizontalHeaderLabels();
}

// Needs view_ to be set, because labels also make the vertical header visible.
void QVUXAttributeTable::setVerticalHeaderLabels(const QStringList &labels)
{
    model_->setVerticalHeaderLabels(labels);
    view_->verticalHeader()->show();
}

QStringList QVUXAttributeTable::verticalHeaderLabels() const
{
    return model_->verticalHeaderLabels();
}

// Needs a model. The model resets itself on this call, so attached views drop their selection and
// read the cells again.
void QVUXAttributeTable::setEditable(bool editable)
{
    editable_ = editable;
    model_->setEditable(editable);
    if (view_) {
        // The delegate opens argument dialogs by itself from mouse and key events, so it has to be
        // told separately that the table is read-only. A delegate of another class is left alone.
        if (auto *delegate = qobject_cast<QVUXAttributeTableDelegate *>(
                view_->itemDelegateForColumn(QVUXAttributeTableModel::TypeColumn)))
            delegate->setSuppressEditorEvent(!editable);
    }
    updateButtons();
}

bool QVUXAttributeTable::isNamesEditable() const
{
    return editable_ && !model_->isNamesNeverEditable();
}

void QVUXAttributeTable::setSelectionEditable(bool editable)
{
    model_->setSelectionEditable(editable);
}

bool QVUXAttributeTable::isSelectionEditable() const
{
    return model_->isSelectionEditable();
}

// Schedules a repaint without a model signal, so tableDataChanged() is not raised.
void QVUXAttributeTable::refreshView()
{
    if (view_)
        view_->viewport()->update();
}

void QVUXAttributeTable::removeAllRows()
{
    if (model_->rowCount() > 0)
        model_->removeRows(0, model_->rowCount());
}
