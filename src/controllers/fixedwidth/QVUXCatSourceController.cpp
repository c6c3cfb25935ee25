/*
 * Keeps three forms of one layout in step: the column model behind the ruler, the field table,
 * whose row N describes column N, and the _SCHEMA text. Ruler edits change the column model, whose
 * signals add or drop table rows; table edits return to it through fieldPropsChanged(). Both paths
 * end in updateSchemaParameter(), which writes the text. A change of the text from elsewhere
 * enters through onSchemaReset(), which rebuilds the columns and rows. The busy_ flag holds back
 * writing during such rebuilding, and lastSchema_ lets the controller recognise its own writes.
 */
#include "controllers/fixedwidth/QVUXCatSourceController.h"

#include "controllers/fixedwidth/QVUXValidateStringLength.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FixedWidthLayout.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "platform/widgets/tables/QVUXCatHeaderView.h"
#include "platform/widgets/tables/QVUXCatModel.h"
#include "platform/widgets/tables/QVUXCatTableView.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>

using namespace ui::param;

namespace {

const QVUXControllerFactoryImp<QVUXCatSourceController> factory("cat_in");

constexpr int kLinesShown = 300;
constexpr int kNameColumnWidth = 120;
/// Room for a combo box's arrow and margins beside its text.
constexpr int kComboBoxPadding = 40;
constexpr int kFieldRowsAtLeast = 4;

/// Sets a flag for as long as it lives, and then gives it back the value it had.
class BusyScope
{
public:
    explicit BusyScope(bool &busy)
        : busy_(busy)
        , was_(std::exchange(busy, true))
    {}
    // Putting back was_ rather than false lets scopes nest: an inner one that ends leaves the flag
    // set for the outer one.
    ~BusyScope() { busy_ = was_; }

private:
    bool &busy_;
    const bool was_;
};

void hideWithLabel(QVUXParameter *widget)
{
    // Callers pass the result of a lookup straight in, so a parameter that the form lacks ends
    // here.
    if (!widget)
        return;
    widget->hide();
    if (widget->label())
        widget->label()->hide();
}

/// A plain value of the user's own, which the controller may replace.
bool isLiteral(const QVUXParameter *widget)
{
    // A null widget gives false, so callers use this as their null test as well.
    return widget && widget->parameter()->displayValueType() == model::ValueType::Literal;
}

} // namespace

QVUXCatSourceController::QVUXCatSourceController() = default;

QVUXCatSourceController::~QVUXCatSourceController() = default;

QStringList QVUXCatSourceController::fieldTypes()
{
    // These texts go into the layout setting, and validateCoordinateTypes() compares against them.
    // The order must match the translated labels in createFieldTable(), which are paired with them
    // by position.
    return {"Integer", "String", "Real", "X-Coordinate", "Y-Coordinate", "Z-Coordinate"};
}

void QVUXCatSourceController::initQueryView(QVUXQueryView *view)
{
    filterField_ = qobject_cast<QVUXParameterChoice *>(view->parameterNamed("_FILTER_FIELD"));
    filterValue_ = view->parameterNamed("_FILTER_VALUE_ENCODED");
    schema_ = view->parameterNamed("_SCHEMA");
    skipLines_ = view->parameterNamed("_SKIP_LINES");

    // The order of these steps matters. The models and views must exist before they are placed and
    // connected, and the signals must be connected before setInitialState() adds columns, because
    // catColumnsInserted() is what creates the table rows.
    createRuler(*view);
    createFieldTable(*view);
    placeWidgets(*view);
    if (filterValue_) {
        if (model::SingleStringValidator *literal = filterValue_->getLiteralValidator()) {
            auto check = std::make_unique<QVUXValidateStringLength>(-1);
            // The pointer is taken before the move gives the check away; updateFilterValueLimit()
            // later changes the limit through it. Until then -1 means no limit.
            valueLengthCheck_ = check.get();
            literal->setFunction(std::move(check));
        }
    }
    connectSignals(*view);
    setInitialState();
}

void QVUXCatSourceController::createRuler(QVUXQueryView &view)
{
    columnModel_ = new QVUXCatModel(this);
    columnModel_->setMaxLinesToRead(kLinesShown);
    rulerView_ = new QVUXCatTableView(&view);
    rulerView_->setModel(columnModel_);
    rulerView_->setAccessibleName(tr("File Contents"));
    rulerHeader_ = rulerView_->catHeaderView();
    rulerHeader_->setAccessibleName(tr("Column Ruler"));
}

void QVUXCatSourceController::createFieldTable(QVUXQueryView &view)
{
    fieldTable_ = new QVUXTableView(&view);
    // The table starts without rows. They come from catColumnsInserted(), so that the rows follow
    // the columns of columnModel_.
    fieldModel_ = new QStandardItemModel(0, 3, this);
    fieldModel_->setHorizontalHeaderLabels({tr("Field Name"), tr("Field Type"), tr("Do Not Use")});
    fieldTable_->setModel(fieldModel_);

    typeDelegate_ = new QVUXChoiceDelegate(fieldTable_);
    typeDelegate_->setChoices(fieldTypes(),
                              {tr("Integer"), tr("String"), tr("Real"), tr("X-Coordinate"),
                               tr("Y-Coordinate"), tr("Z-Coordinate")});
    typeDelegate_->setEditable(false);
    fieldTable_->setItemDelegateForColumn(TypeColumn, typeDelegate_);
    fieldTable_->setItemDelegateForColumn(NameColumn, new QVUXStyledItemDelegate(fieldTable_));

    fieldTable_->setMinimumColumnSize(NameColumn, kNameColumnWidth);
    fieldTable_->setScaleMode(QVUXTableView::ScaleMode::StretchColumn);
    fieldTable_->setResizeMode(QVUXTableView::ResizeMode::FitToView);
    fieldTable_->setResizableColumns({NameColumn}, NameColumn);
    // The longest type shows whole, and a few fields without scrolling.
    const QFontMetrics metrics = fieldTable_->fontMetrics();
    // The translated text is measured, since that is what the cells show. If the widest type takes
    // 90 pixels, the column becomes 130 wide.
    int typeWidth = 0;
    for (const QString &type : typeDelegate_->choices())
        typeWidth =
            std::max(typeWidth, metrics.horizontalAdvance(typeDelegate_->displayText(type, {})));
    fieldTable_->setColumnWidth(TypeColumn, typeWidth + kComboBoxPadding);
    // Room for the header, four rows and the frame's two edges: with a header of 25, rows of 30
    // and a frame of 1, that is 25 + 120 + 2 = 147 pixels.
    fieldTable_->setMinimumHeight(fieldTable_->horizontalHeader()->sizeHint().height()
                                  + kFieldRowsAtLeast
                                        * fieldTable_->verticalHeader()->defaultSectionSize()
                                  + 2 * fieldTable_->frameWidth());
}

void QVUXCatSourceController::placeWidgets(QVUXQueryView &view)
{
    auto *instruction =
        new QLabel(tr("Click on the ruler to add, remove or move field boundaries."), &view);
    if (auto *group = qobject_cast<QVUXParameterGroup *>(view.parameterNamed("FIELD_BOUNDARY"))) {
        // The layout text is hidden only when the ruler takes its place; without the group it
        // stays visible.
        hideWithLabel(schema_);
        QGridLayout &grid = group->getGroupLayout();
        const int span = std::max(1, grid.columnCount());
        grid.addWidget(instruction, 1, 0, 1, span);
        grid.addWidget(rulerView_, 2, 0, 1, span);
        group->forceExpandable(true);
    } else {
        // Both widgets are already children of the view, so without a group to hold them they
        // would appear unplaced on top of it.
        instruction->hide();
        rulerView_->hide();
    }
    if (auto *group = qobject_cast<QVUXParameterGroup *>(view.parameterNamed("FIELD_PROPERTIES"))) {
        hideWithLabel(view.parameterNamed("DUMMY"));
        QGridLayout &grid = group->getGroupLayout();
        grid.addWidget(fieldTable_, 1, 0, 1, std::max(1, grid.columnCount()));
        group->forceExpandable(true);
    } else {
        fieldTable_->hide();
    }
}

void QVUXCatSourceController::connectSignals(QVUXQueryView &view)
{
    const auto onValue = [&](const QString &name, void (QVUXCatSourceController::*slot)()) {
        // Parameters that the form lacks are skipped, so the other connections still work without
        // them.
        if (QVUXParameter *widget = view.parameterNamed(name))
            connect(widget, &QVUXParameter::valueChanged, this, slot);
    };
    onValue("_SKIP_LINES", &QVUXCatSourceController::updateLinesToSkip);
    onValue("ROW_WITH_FIELD_NAMES", &QVUXCatSourceController::populateFieldNames);
    onValue("FIELD_NAMES_IN_FILE", &QVUXCatSourceController::populateFieldNames);
    onValue("_FILTER_FIELD", &QVUXCatSourceController::filterFieldNameChanged);
    onValue("ENCODING", &QVUXCatSourceController::updateSourceEncoding);
    onValue("_FILTER_VALUE_ENCODED", &QVUXCatSourceController::updatePreviewFilter);
    // Connected apart from the others because its slot needs the new text, to tell an outside
    // change from the controller's own write.
    if (schema_)
        connect(schema_, &QVUXParameter::valueChanged, this,
                &QVUXCatSourceController::onSchemaReset);

    // The ruler talks to the column model only. The table learns of new and removed columns from
    // that model's signals, which keeps one path for user edits and for parsed layouts.
    connect(rulerHeader_, &QVUXCatHeaderView::addMarker, columnModel_, &QVUXCatModel::addSplit);
    connect(rulerHeader_, &QVUXCatHeaderView::removeMarker, columnModel_,
            &QVUXCatModel::removeSplit);
    connect(rulerHeader_, &QVUXCatHeaderView::moveMarker, columnModel_, &QVUXCatModel::moveSplit);
    connect(rulerHeader_, &QHeaderView::sectionClicked, this,
            &QVUXCatSourceController::headerSectionPressed);
    connect(columnModel_, &QAbstractItemModel::columnsInserted, this,
            &QVUXCatSourceController::catColumnsInserted);
    connect(columnModel_, &QAbstractItemModel::modelReset, this,
            &QVUXCatSourceController::updateFilterValueLimit);
    connect(columnModel_, &QAbstractItemModel::columnsRemoved, this,
            &QVUXCatSourceController::catColumnsRemoved);
    connect(columnModel_, &QAbstractItemModel::headerDataChanged, this,
            &QVUXCatSourceController::updateColumnNames);
    connect(fieldTable_, &QAbstractItemView::clicked, this,
            &QVUXCatSourceController::fieldPropsActivated);
    // This fires for the validity marks too, not only for the user's edits, so code that sets
    // those marks has to hold busy_.
    connect(fieldModel_, &QAbstractItemModel::dataChanged, this,
            &QVUXCatSourceController::fieldPropsChanged);
}

void QVUXCatSourceController::setInitialState()
{
    {
        // Without this, the steps below would write a half-built layout over the stored one before
        // it had been read completely.
        const BusyScope busy(busy_);
        if (view()->parameterNamed("ENCODING"))
            columnModel_->setFileEncoding(formValue("ENCODING"));
        updateFilePath();
        parseSchemaValue(formValue("_SCHEMA"));
        updateColumnNames();
        bool isNumber = false;
        if (const int skip = formValue("_SKIP_LINES").toInt(&isNumber); isNumber && skip >= 0)
            columnModel_->setLinesToSkip(skip);
        populateFieldNames();
    }
    // This and updateSchemaParameter() return early while busy_ is set, so the calls made inside
    // the scope had no effect there and are repeated once it has ended.
    filterFieldNameChanged();
    updateSchemaParameter();
    view()->updateLimitHeight();
}

QString QVUXCatSourceController::formValue(const QString &name) const
{
    // A name that is not in the dictionary reads as empty text, which toInt() reports as no
    // number.
    return form()->toDict(model::Form::DisabledValues::Inactive).value(name);
}

bool QVUXCatSourceController::namesInFile() const
{
    return formValue("FIELD_NAMES_IN_FILE") == "YES";
}

void QVUXCatSourceController::updateFilePath()
{
    // Only the first dataset is previewed. With none, value(0) is empty and the model keeps the
    // path it has.
    const QString path = QVUXPathSplitter(formValue("DATASET")).value(0);
    if (!path.isEmpty())
        columnModel_->setFilePath(path);
}

void QVUXCatSourceController::parseSchemaValue(const QString &text)
{
    columnModel_->resetColumns();
    // A layout that is no list of triples, or that has a width that does not move its boundary
    // on, would put names on the wrong columns: it leaves the single column.
    const auto fields = fixedwidth::parseLayout(text);
    if (!fields)
        return;
    int position = 0;
    for (int k = 0; k < fields->size(); ++k) {
        const fixedwidth::Field &field = fields->at(k);
        // A boundary is the running sum of the widths: 5, 3 and 7 give splits at 5 and 8. The last
        // field needs no boundary after it.
        if (k + 1 < fields->size()) {
            position += field.width;
            // The split has to come first: it makes the model insert a column, and
            // catColumnsInserted() then adds the table row that the next pass fills in.
            columnModel_->addSplit(position);
        }
        // Setting the items raises dataChanged, through which fieldPropsChanged() copies the name
        // and the ignored state to the column model. Callers hold busy_ meanwhile, so no partial
        // layout is written.
        fieldModel_->item(k, NameColumn)->setText(field.name);
        fieldModel_->item(k, IgnoredColumn)
            ->setCheckState(field.ignored ? Qt::Checked : Qt::Unchecked);
        fieldModel_->item(k, TypeColumn)->setText(field.type);
    }
}

void QVUXCatSourceController::updateSchemaParameter()
{
    if (busy_)
        return;
    // If either check below fails, this stays empty and an empty layout is written, so an invalid
    // table does not leave the previous valid layout in the setting.
    lastSchema_.clear();
    if (validateCoordinateTypes() && validateUniqueFieldNames()) {
        QStringList pieces;
        for (int column = 0; column < columnModel_->columnCount(); ++column) {
            const bool ignored =
                fieldModel_->item(column, IgnoredColumn)->checkState() == Qt::Checked;
            // Each column adds three pieces: a String field "ID" of width 5 gives "ID,String,5".
            // The name is encoded so that a comma in it is not taken for a separator. For an
            // ignored field, the ignored marker replaces the chosen type.
            pieces << QVUXQaptEncode(fieldModel_->item(column, NameColumn)->text())
                   << (ignored ? QString(fixedwidth::kIgnoredType)
                               : fieldModel_->item(column, TypeColumn)->text())
                   << QString::number(columnModel_->columnWidth(column));
        }
        lastSchema_ = pieces.join(',');
    }
    if (schema_) {
        // lastSchema_ must already hold the new text here: onSchemaReset() compares against it and
        // returns, instead of rebuilding the columns in the middle of an edit.
        schema_->changeParameterValueFromUserInput(lastSchema_);
        schema_->updateFromParameter();
    }
}

bool QVUXCatSourceController::validateCoordinateTypes()
{
    int x = 0;
    int y = 0;
    int z = 0;
    for (int row = 0; row < fieldModel_->rowCount(); ++row) {
        const QString type = fieldModel_->item(row, TypeColumn)->text();
        x += type == "X-Coordinate";
        y += type == "Y-Coordinate";
        z += type == "Z-Coordinate";
    }
    // Either there are no coordinates, or exactly one X and one Y with at most one Z. X with Y
    // passes; X alone, Z alone, or X with two Ys fails.
    const bool valid = (x == 0 && y == 0 && z == 0) || (x == 1 && y == 1 && z <= 1);
    // setData() below raises dataChanged, which leads through fieldPropsChanged() back to
    // updateSchemaParameter(). The flag stops that recursion.
    const BusyScope busy(busy_);
    for (int row = 0; row < fieldModel_->rowCount(); ++row) {
        QStandardItem *item = fieldModel_->item(row, TypeColumn);
        const bool isCoordinate = item->text().endsWith("-Coordinate");
        // On failure the mark goes on every coordinate row, since the fault lies in their
        // combination; other types stay valid.
        item->setData(valid || !isCoordinate, ItemRole::Valid);
    }
    return valid;
}

bool QVUXCatSourceController::validateUniqueFieldNames()
{
    QVector<bool> duplicate(fieldModel_->rowCount(), false);
    for (int row = 0; row < fieldModel_->rowCount(); ++row) {
        const QList<QStandardItem *> same = fieldModel_->findItems(
            fieldModel_->item(row, NameColumn)->text(), Qt::MatchExactly, NameColumn);
        // The search finds the row itself, so one hit means a unique name. The comparison is
        // case-sensitive: "Id" and "ID" may stand together, while two empty names are duplicates.
        if (same.size() < 2)
            continue;
        for (const QStandardItem *item : same)
            duplicate[item->row()] = true;
    }
    const BusyScope busy(busy_);
    for (int row = 0; row < fieldModel_->rowCount(); ++row)
        fieldModel_->item(row, NameColumn)->setData(!duplicate[row], ItemRole::Valid);
    return !duplicate.contains(true);
}

void QVUXCatSourceController::catColumnsInserted(const QModelIndex &, int start, int end)
{
    const bool editable = !namesInFile();
    // Both ends are inclusive, and inserting in rising order keeps each row's number equal to its
    // column's. A new field starts as an unnamed String that is in use; updateColumnNames()
    // supplies its name from the header.
    for (int row = start; row <= end; ++row) {
        auto *name = new QStandardItem;
        name->setEditable(editable);
        auto *ignored = new QStandardItem;
        ignored->setCheckable(true);
        ignored->setEditable(false);
        ignored->setCheckState(Qt::Unchecked);
        fieldModel_->insertRow(row, {name, new QStandardItem("String"), ignored});
    }
    updateSchemaParameter();
}

void QVUXCatSourceController::catColumnsRemoved(const QModelIndex &, int start, int end)
{
    // The end is inclusive: removing columns 2 to 3 removes two rows.
    fieldModel_->removeRows(start, end - start + 1);
    updateSchemaParameter();
}

void QVUXCatSourceController::fieldPropsChanged(const QModelIndex &topLeft,
                                                const QModelIndex &bottomRight)
{
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (topLeft.column() <= NameColumn && NameColumn <= bottomRight.column()) {
            const QString name = fieldModel_->item(row, NameColumn)->text();
            // Writing only a changed name ends the round trip between the models: a header change
            // calls updateColumnNames(), which sets the item and so comes back here.
            if (name != columnModel_->headerData(row, Qt::Horizontal, ItemRole::HeaderName))
                columnModel_->setHorizontalHeaderName(row, name);
        }
        // The check box says "Do Not Use", so a checked box disables the column. A change to the
        // type alone skips both blocks and only rewrites the layout.
        if (topLeft.column() <= IgnoredColumn && IgnoredColumn <= bottomRight.column())
            columnModel_->setColumnEnabled(row, fieldModel_->item(row, IgnoredColumn)->checkState()
                                                    != Qt::Checked);
    }
    updateSchemaParameter();
}

void QVUXCatSourceController::updateColumnNames()
{
    const bool fromFile = namesInFile();
    QStringList choices;
    for (int column = 0; column < columnModel_->columnCount(); ++column) {
        QString name =
            columnModel_->headerData(column, Qt::Horizontal, ItemRole::HeaderName).toString();
        // Names cut from a fixed-width line carry the padding of their column.
        if (fromFile)
            name = name.trimmed();
        // Items that already hold the name are left alone, since setting them would raise
        // dataChanged and start another round.
        if (QStandardItem *item = fieldModel_->item(column, NameColumn);
            item && item->text() != name)
            item->setText(name);
        // Each choice pairs the encoded name with the column number: columns "ID" and "Name" give
        // "ID,0%Name,1". The filter setting holds that number, which filterFieldNameChanged()
        // reads back.
        choices << QVUXQaptEncode(name) + ',' + QString::number(column);
    }
    if (filterField_) {
        filterField_->parameter()->setConfigString(choices.join('%'));
        filterField_->updateFromParameterConfig();
    }
    filterFieldNameChanged();
    updateSchemaParameter();
}

void QVUXCatSourceController::filterFieldNameChanged()
{
    if (busy_ || !filterField_)
        return;
    int column = -1;
    // A value that is not literal is left as it is, since replacing it would discard the user's
    // expression.
    if (isLiteral(filterField_)) {
        bool isNumber = false;
        column = filterField_->parameter()->value().toInt(&isNumber);
        // Whatever names no column, a negative number or a word too, means the first.
        if (!isNumber || column < 0 || column >= columnModel_->columnCount()) {
            // With five columns, for example, a stored 7 becomes 0.
            column = 0;
            filterField_->parameter()->setValue("0");
            filterField_->updateFromParameter();
        }
    }
    updateFilterValueLimit();
    updatePreviewFilter();
}

void QVUXCatSourceController::updateFilterValueLimit()
{
    if (!valueLengthCheck_ || !filterValue_ || !filterField_)
        return;
    bool isNumber = false;
    const int column = filterField_->parameter()->value().toInt(&isNumber);
    // A width not yet known, such as the last column's before the lines arrive, is no limit.
    const int maximum = isLiteral(filterField_) && isNumber ? columnModel_->widthLimit(column) : -1;
    // An unchanged limit cannot alter the verdict on the value, so validation is not run again.
    if (maximum == valueLengthCheck_->maximum())
        return;
    valueLengthCheck_->setMaximum(maximum);
    // The value may become invalid without being edited: six characters pass a limit of 8 but not
    // one of 5.
    if (model::SingleStringValidator *literal = filterValue_->getLiteralValidator())
        literal->validate();
}

void QVUXCatSourceController::updatePreviewFilter()
{
    // A value that is known only when the reader runs filters nothing here.
    if (!isLiteral(filterField_) || !isLiteral(filterValue_)) {
        // Column -1 with an empty text turns the filter off.
        columnModel_->setFilter(-1, {});
        return;
    }
    // The setting holds the value encoded, while the lines of the file are plain text, so it is
    // decoded before it is compared.
    columnModel_->setFilter(filterField_->parameter()->value().toInt(),
                            QVUXQaptDecode(filterValue_->parameter()->value()));
}

void QVUXCatSourceController::populateFieldNames()
{
    const bool fromFile = namesInFile();
    int line = -1;
    const model::Parameter *row = form()->parameterByName("ROW_WITH_FIELD_NAMES");
    if (fromFile && row && row->enabled()) {
        const int n = row->displayValueString().toInt();
        line = n >= 1 ? n - 1 : -1;
    }
    // Before the view has been shown, the stored number of skipped lines is kept;
    // setInitialState() runs this method too and would otherwise overwrite it.
    if (view()->hasBeenShown() && isLiteral(skipLines_)) {
        // Data starts after the names: with names in row 3, line is 2 and 3 lines are skipped.
        // Without a names line, the result is 0.
        skipLines_->parameter()->setValue(QString::number(line + 1));
        skipLines_->updateFromParameter();
        updateLinesToSkip();
    }
    for (int r = 0; r < fieldModel_->rowCount(); ++r)
        fieldModel_->item(r, NameColumn)->setEditable(!fromFile);
    rulerHeader_->setFieldNamesFromFile(fromFile);
    columnModel_->setFieldNamesLine(line);
}

void QVUXCatSourceController::updateLinesToSkip()
{
    bool isNumber = false;
    const int skip = formValue("_SKIP_LINES").toInt(&isNumber);
    // Text that is no number, or a negative one, leaves the model's previous count in force.
    if (isNumber && skip >= 0)
        columnModel_->setLinesToSkip(skip);
}

void QVUXCatSourceController::updateSourceEncoding()
{
    columnModel_->setFileEncoding(formValue("ENCODING"));
}

void QVUXCatSourceController::onSchemaReset(const QString &newSchema)
{
    // The controller's own write comes back as a change too; rebuilding for it would reset the
    // columns that the user is working on.
    if (newSchema == lastSchema_)
        return;
    {
        // The layout is written once it is whole, not after each of its boundaries.
        const BusyScope busy(busy_);
        parseSchemaValue(newSchema);
    }
    // Called after the scope has ended, because the layout and the filter are not updated while
    // busy_ is set. A text that could not be parsed is replaced here by the layout of the single
    // column left.
    updateColumnNames();
}

void QVUXCatSourceController::fieldPropsActivated(const QModelIndex &index)
{
    if (!index.isValid() || columnModel_->rowCount() == 0)
        return;
    QScrollBar *vertical = rulerView_->verticalScrollBar();
    const int kept = vertical->value();
    // rowAt() gives -1 when no row lies at the top edge, and row 0 then serves.
    const int top = std::max(rulerView_->rowAt(0), 0);
    // A row of the table is a column of the ruler. Centring also moves the view vertically, so the
    // old position is put back afterwards.
    rulerView_->scrollTo(columnModel_->index(top, index.row()),
                         QAbstractItemView::PositionAtCenter);
    vertical->setValue(kept);
}

void QVUXCatSourceController::headerSectionPressed(int logicalIndex)
{
    const QModelIndex name = fieldModel_->index(logicalIndex, NameColumn);
    if (!name.isValid())
        return;
    fieldTable_->setCurrentIndex(name);
    // When names come from the file the item is not editable, so the cell is selected but no
    // editor opens.
    fieldTable_->edit(name);
}
