/*
 * Builds the editable grid of a feature type's attributes from a model, a proxy over it, a view
 * and three item delegates that serve single columns. The main constructor runs the setup steps in
 * order, since the view needs the model and the delegates need both. After that, signals drive the
 * table: a committed name in the last row asks for another row, and moving onto the last row asks
 * for a type. A format change converts the model's rows first and then replaces the delegates,
 * which were built from the old format's types.
 */
#include "featuretypes/attributes/QVUXUserAttributeTable.h"

#include "featuretypes/attributes/QVUXAttributeTableDelegate.h"
#include "featuretypes/attributes/QVUXUserAttributeTableModel.h"
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXObjSchema.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/delegates/QVUXDelegate.h"
#include "platform/widgets/models/QVUXCheckedItemProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using Column = QVUXAttributeTableModel::Column;

// The definition from which the Value column's editor is built. Its closing words are the text
// that kReadableValue uses to size that column.
constexpr char kValueLine[] = "GUI OPTIONAL TEXT_EDIT_OR_NUM VALUE Enter expression";
// Factor on the measured minimum of the Width column: a combo box hint of 80 pixels becomes 88.
constexpr double kWidthColumnSlack = 1.1;
/// What the Value column shows at least, beside its editor's buttons.
constexpr char kReadableValue[] = "Enter expression";
// Pixels counted beside each of the value editor's two buttons.
constexpr int kEditorSpacing = 4;

} // namespace

QVUXUserAttributeTable::QVUXUserAttributeTable(const VUXFormat *format, VUXSchema *schema,
                                               ui::param::def::IUIContext *context,
                                               AttributeTypeEditContext editContext,
                                               const QList<int> &hiddenColumns, Options options,
                                               QWidget *parent)
    : QVUXAttributeTable(format, schema, UserAttributes, options, parent)
    , editContext_(editContext)
    , context_(context)
{
    setupModel();
    setupView();
    setupFilter();

    // A copy, because the caller's list is constant and one more column may join it.
    QList<int> hidden = hiddenColumns;
    // A writer exposes all its attributes, and so does a feature type that a host holds as a
    // feature; only a reader's own feature type lets the user choose.
    if (!format || !format->isSource() || dynamic_cast<VUXObjSchema *>(schema)) {
        if (!hidden.contains(Column::ExposedColumn))
            hidden << Column::ExposedColumn;
        // The select-all box acts on the Exposed column, so it disappears together with it.
        selectAllBox()->hide();
    }
    hideSections(hidden);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table());
}

// Only stores its arguments. The subclass runs the setup steps from its own constructor, since a
// virtual call made here would not reach its overrides.
QVUXUserAttributeTable::QVUXUserAttributeTable(const VUXFormat *format, VUXSchema *schema,
                                               ui::param::def::IUIContext *context, const QString &,
                                               AttributeTypeEditContext editContext,
                                               Options options, QWidget *parent)
    : QVUXAttributeTable(format, schema, UserAttributes, options, parent)
    , editContext_(editContext)
    , context_(context)
{}

QVUXUserAttributeTable::~QVUXUserAttributeTable()
{
    // The view is a child widget and still exists at this point, so the columns can be detached
    // from their delegates before the base destructors delete the children.
    deleteColumnDelegates();
}

void QVUXUserAttributeTable::setupModel()
{
    setModel(new QVUXUserAttributeTableModel(format(), schema(), editContext_, this));
    model()->setEditable(isEditable());
    QVUXAttributeTable::setupModel();
    // The blank row goes after the last one: with three rows present it becomes row 3. Read-only
    // and fixed tables get none, as nobody may fill it in.
    if (isEditable() && !options().testFlag(FixedRows))
        model()->insertRows(model()->rowCount(), 1);
}

void QVUXUserAttributeTable::setupView()
{
    auto *widget = new QVUXTableWidget("Userattributes", this);
    widget->setModel(model(), proxy());
    setTable(widget);
    view_ = widget->tableView();
    view_->setAccessibleName(tr("User Attributes"));
    view_->setAlternatingRowColors(false);
    // Column -1 stands for no sorting, so rows keep the model's order until the user clicks a
    // header. This precedes setSortingEnabled, which sorts at once by the header's current
    // section.
    view_->sortByColumn(-1, Qt::AscendingOrder);
    view_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setTabKeyNavigation(true);
    setupColumnDelegates();

    if (!options().testFlag(FixedRows)) {
        view_->setSortingEnabled(true);
        // This is the view's general delegate, which serves the columns that have none of their
        // own. Name is such a column, so committing a name can bring the next blank row.
        connect(view_->itemDelegate(), &QAbstractItemDelegate::commitData, this,
                &QVUXUserAttributeTable::possiblyAppendRow);
    } else {
        view_->setSortingEnabled(false);
    }
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QVUXUserAttributeTable::possiblySetAttributeType);
    // A renamed attribute is shown whole.
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // The changed range must span the Name column; a change reported for Type to
                // Precision does not, and costs no resize.
                if (topLeft.column() <= Column::NameColumn
                    && Column::NameColumn <= bottomRight.column())
                    resizeColumnsToContents();
            });

    QHeaderView *rows = view_->verticalHeader();
    rows->setDefaultSectionSize(QFontMetrics(rows->font()).boundingRect("EDIT").height()
                                + style()->pixelMetric(QStyle::PM_ButtonMargin));
    rows->hide();
    showIndexColumn();
    resizeColumnsToContents();
}

void QVUXUserAttributeTable::setupColumnDelegates()
{
    checkDelegate_ = new QVUXDelegate(view_);
    view_->setItemDelegateForColumn(Column::ExposedColumn, checkDelegate_);

    auto *model = static_cast<QVUXUserAttributeTableModel *>(this->model());
    typeDelegate_ = new QVUXAttributeTableDelegate(
        model->dataTypeList(), model->attributeTemplateTypeDict(), format(), schema(), view_);
    typeDelegate_->setSuppressEditorEvent(!isEditable());
    // The range runs over the Value column too, so the value delegate has to be set after this
    // loop to replace the type delegate there.
    for (int column = Column::TypeColumn; column <= Column::IndexColumn; ++column)
        view_->setItemDelegateForColumn(column, typeDelegate_);

    QVUXParameterDelegate::Options valueOptions;
    valueOptions.valueTypes = ui::param::def::SupportedValueTypes(0xf);
    valueDelegate_ =
        QVUXParameterDelegate::createParameterDelegate(context_, kValueLine, valueOptions, view_);
    valueDelegate_->showUnusedOnDisabled(false);
    view_->setItemDelegateForColumn(Column::ValueColumn, valueDelegate_);
}

void QVUXUserAttributeTable::deleteColumnDelegates()
{
    if (!view_)
        return;
    // A view does not own its column delegates, so each column lets go of its delegate before that
    // is deleted. Name is left out because setupColumnDelegates gives it none.
    for (int column = Column::ExposedColumn; column <= Column::IndexColumn; ++column) {
        if (column != Column::NameColumn)
            view_->setItemDelegateForColumn(column, nullptr);
    }
    delete typeDelegate_;
    delete valueDelegate_;
    delete checkDelegate_;
    // With the pointers cleared, a second call deletes nothing twice.
    typeDelegate_ = nullptr;
    valueDelegate_ = nullptr;
    checkDelegate_ = nullptr;
}

void QVUXUserAttributeTable::showIndexColumn()
{
    const bool none = !format() || format()->attributeIndexTypes().isEmpty();
    view_->setColumnHidden(Column::IndexColumn, none);
    if (!none)
        view_->resizeColumnToContents(Column::IndexColumn);
}

// Asks the type delegate for column widths, so the delegates must exist first; setupView creates
// them before it calls this.
void QVUXUserAttributeTable::resizeColumnsToContents()
{
    view_->setResizableColumns({Column::NameColumn, Column::ValueColumn}, -1);
    view_->setMinimumColumnSize(Column::TypeColumn,
                                typeDelegate_->minimumColumnWidth(Column::TypeColumn));
    // A combo box that is never shown measures the longest width text together with the frame and
    // arrow that an editor adds.
    QComboBox widest;
    widest.addItem(model()->longestItemInWidthColumn());
    view_->setMinimumColumnSize(Column::WidthColumn,
                                int(widest.minimumSizeHint().width() * kWidthColumnSlack));
    view_->setMinimumColumnSize(Column::IndexColumn,
                                typeDelegate_->minimumColumnWidth(Column::IndexColumn));
    // Names are never cut short to fit the view; it scrolls instead.
    view_->resizeColumnToContents(Column::NameColumn);
    // Takes over the width that the line above has just fitted to the names, so the order of the
    // two matters.
    view_->setMinimumColumnSize(Column::NameColumn, view_->columnWidth(Column::NameColumn));
    // The value's editor puts two buttons beside its text, which must stay readable.
    const int buttons = 2 * (view_->verticalHeader()->defaultSectionSize() + kEditorSpacing);
    // With rows 24 pixels high, the buttons take 2 * (24 + 4) = 56 pixels on top of the sample
    // text.
    view_->setMinimumColumnSize(Column::ValueColumn,
                                view_->fontMetrics().horizontalAdvance(kReadableValue) + buttons);
    view_->resizeColumnsToContents({Column::NameColumn, Column::ValueColumn});
}

bool QVUXUserAttributeTable::setFormat(const VUXFormat *newFormat)
{
    // Read before the base class takes the new format, because the conversion report names both.
    const VUXFormat *oldFormat = format();
    if (!QVUXAttributeTable::setFormat(newFormat))
        return false;
    auto *model = static_cast<QVUXUserAttributeTableModel *>(this->model());
    view_->reset();
    // The model's setFormat saves each row's type as text and update converts those texts, so
    // neither call works without the other, nor in reverse order. The failures can be read only
    // after update.
    model->setFormat(newFormat);
    model->update();
    if (context_ && oldFormat) {
        for (const QString &line : QVUXUserAttributeTableModel::conversionReport(
                 *oldFormat, *newFormat, model->conversionFailures()))
            context_->logMessage(line, int(QVUXLogLevel::Warning));
    }
    deleteColumnDelegates();
    setupColumnDelegates();
    if (!options().testFlag(FixedRows))
        connect(typeDelegate_, &QVUXAttributeTableDelegate::editingLastRow, model,
                &QVUXUserAttributeTableModel::appendRow);
    showIndexColumn();
    return true;
}

void QVUXUserAttributeTable::updateFromSchema()
{
    // A subclass may install another kind of model; the cast then gives null and the call does
    // nothing.
    if (auto *model = qobject_cast<QVUXUserAttributeTableModel *>(this->model()))
        model->updateFromSchema();
}

void QVUXUserAttributeTable::updateFromInputSchema()
{
    if (auto *model = qobject_cast<QVUXUserAttributeTableModel *>(this->model()))
        model->updateFromInputSchema();
}

void QVUXUserAttributeTable::setRequireOneExposedAttribute(bool require)
{
    if (auto *model = qobject_cast<QVUXUserAttributeTableModel *>(this->model()))
        model->setRequireOneExposedAttribute(require);
}

bool QVUXUserAttributeTable::requireOneExposedAttribute() const
{
    auto *model = qobject_cast<QVUXUserAttributeTableModel *>(this->model());
    return model && model->requireOneExposedAttribute();
}

void QVUXUserAttributeTable::possiblyAppendRow()
{
    const QModelIndex current = view_->currentIndex();
    // Rows are counted as the view shows them: of five, only row 4 asks for a successor. Under a
    // filter the last visible row need not be the table's last, so nothing is added.
    if (!current.isValid() || filtering() || current.row() != view_->model()->rowCount() - 1)
        return;
    if (auto *model = qobject_cast<QVUXUserAttributeTableModel *>(this->model()))
        model->appendRow(proxy()->mapToSource(current));
}

void QVUXUserAttributeTable::possiblySetAttributeType(const QModelIndex &current,
                                                      const QModelIndex &)
{
    const QModelIndex source = proxy()->mapToSource(current);
    // The type comes from the row above, so a lone first row is left alone even though it is also
    // the last.
    if (source.isValid() && source.row() > 0 && source.row() == model()->rowCount() - 1)
        model()->setAttributeTypeFromPreviousRow(source);
}

void QVUXUserAttributeTable::showEvent(QShowEvent *event)
{
    QVUXAttributeTable::showEvent(event);
    if (!firstShow_)
        return;
    firstShow_ = false;
    // Taken from the proxy, so it is the first row in the order shown. An empty table gives an
    // invalid index and keeps no current cell.
    const QModelIndex first = proxy()->index(0, Column::ExposedColumn);
    if (first.isValid())
        view_->setCurrentIndex(first);
}
