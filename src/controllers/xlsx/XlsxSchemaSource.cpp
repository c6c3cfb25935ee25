/*
 * Builds the sheet picker's controls, places them in the form and answers the user's edits. The
 * constructor makes the widgets, the schema objects and the validator, then holds the stored value
 * until the sheets are known; each show event reconnects the signals and starts the workbook read.
 * From then on an edit reaches a slot that rereads attributes, refills the attribute table or
 * publishes the value, as the edit requires. The counter quiet_ keeps the picker from answering
 * its own changes. Row numbers passed between the methods are those of sheetModel_, not of the
 * sorted view.
 */
#include "controllers/xlsx/XlsxSchemaSource.h"

#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/readerwriter/QVUXFormatDialog.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXDestroyReaderCommand.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/QVUXReadAttributesCommand.h"
#include "platform/core/Lists.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/QVUXSchema.h"
#include "platform/schema/VUXObjFormat.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXHeaderView.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace ui::param;
using workbook::CellRange;

namespace {

constexpr char kFormat[] = "XLSXR";
constexpr char kDataset[] = "DATASET";
constexpr char kSchema[] = "SCHEMA";
/// Settings whose change rereads the sheets' attributes; those typed wait for a pause.
constexpr char kExpandMerged[] = "EXPAND_MERGED_CELLS";
constexpr char kTrimWhitespace[] = "TRIM_ATTR_NAME_WHITESPACE";
constexpr char kTrimCharacters[] = "TRIM_ATTR_NAME_CHARACTERS";
constexpr char kRasterMode[] = "READ_RASTER_MODE";
constexpr char kApplyFilters[] = "APPLY_FILTERS";
constexpr char kScanLimit[] = "SCAN_MAX_FEATURES";
constexpr int kTypingPauseMs = 500;
constexpr int kNameColumn = XlsxSheetModel::NameColumn;
constexpr int kHeaderColumn = XlsxSheetModel::HeaderColumn;
constexpr int kRangeColumn = XlsxSheetModel::RangeColumn;
constexpr int kValueColumn = 5;
constexpr QVUXAttributeTable::Options kTableOptions{QVUXAttributeTable::FixedRows
                                                    | QVUXAttributeTable::NamesNeverEditable
                                                    | QVUXAttributeTable::AlwaysEditable};
// Limits that previewRange sets, so that a large sheet is not fetched whole for its preview.
constexpr int kPreviewRows = 101;
constexpr int kPreviewColumns = 1001;

/// The reader's format record, read once for the process.
QHash<QString, QString> &readerProperties()
{
    // Handed out by reference and kept for the process, so the key that createSchemaObjects
    // inserts is still there for the next picker.
    static QHash<QString, QString> properties = QVUXFormatProperties(kFormat);
    return properties;
}

} // namespace

XlsxSchemaSource::XlsxSchemaSource(QVUXQueryView *view)
    : QWidget(view)
    , view_(view)
{
    // The order matters: readDataset writes to sourceLabel_ or sheetsStack_, and
    // createSchemaObjects fills attributesStack_, which createWidgets makes.
    createWidgets();
    readDataset();
    createSchemaObjects();

    validator_ = new XlsxSchemaSourceValidator(this, view);
    view->injectWidget(kSchema, this, 0, 0, validator_);
    // Needs validator_, which gets the stored value to judge. The signal is connected only
    // afterwards, so one emitted in here does not reach onXlsxSchemaChanged.
    takeInitialValue();
    connect(this, &XlsxSchemaSource::xlsxSchemaChanged, this,
            &XlsxSchemaSource::onXlsxSchemaChanged);
}

XlsxSchemaSource::~XlsxSchemaSource()
{
    // Attribute and preview reads work on the open reader, so they are aborted before it is
    // destroyed. A null id means that there is no reader to destroy.
    workbookReads_.abortAll();
    schemaReads_.abortAll();
    previewReads_.abortAll();
    if (!readerId_.isNull()) {
        const auto destroy = QSharedPointer<QVUXDestroyReaderCommand>::create();
        destroy->setReaderId(readerId_);
        QVUXCommandDispatcher::instance()->postCommand(destroy, QUuid());
        readerId_ = QUuid();
    }
    // The table works on the schema and the format until it is gone.
    delete attributeTable_;
}

void XlsxSchemaSource::createWidgets()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createSheetsGroup());
    layout->addWidget(createPreviewGroup());
    layout->addWidget(createAttributesGroup());
}

QWidget *XlsxSchemaSource::createSheetsGroup()
{
    sheetModel_ = new XlsxSheetModel(this);

    sheetTable_ = new QVUXTableWidget("sheetTable", this);
    sheetView_ = sheetTable_->tableView();
    sheetHeader_ = sheetView_->headerView();
    sheetHeader_->setDefaultAlignment(Qt::AlignCenter);
    sheetHeader_->setSectionsClickable(true);
    // A view does not own its delegates, hence the parent.
    sheetView_->setItemDelegateForColumn(kRangeColumn, new QVUXStyledItemDelegate(this));
    sheetTable_->setMoveButtonsVisible(false);
    sheetTable_->setAddRemoveButtonsVisible(false);

    sheetProxy_ = new QVUXNaturalSortProxyModel(this);
    sheetProxy_->setSourceModel(sheetModel_);
    // The table gets both models: the proxy orders what is shown, while the picker reads and
    // writes the source.
    sheetTable_->setModel(sheetModel_, sheetProxy_);
    sheetView_->setAlternatingRowColors(true);
    sheetView_->setScaleMode(QVUXTableView::ScaleMode::StretchColumn);
    sheetView_->setResizeMode(QVUXTableView::ResizeMode::FitToView);
    sheetView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sheetView_->setSelectionMode(QAbstractItemView::SingleSelection);
    sheetHeader_->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    // The row and range columns are as wide as their headings, which say what to type.
    sheetHeader_->setSectionResizeMode(kHeaderColumn, QHeaderView::ResizeToContents);
    sheetHeader_->setSectionResizeMode(kRangeColumn, QHeaderView::ResizeToContents);

    auto *menu = new QMenu(this);
    menu->addAction(tr("Sheets Only"), this, &XlsxSchemaSource::onCheckSheetsOnly);
    menu->addAction(tr("Named Ranges Only"), this, &XlsxSchemaSource::onCheckNamedRangesOnly);
    menu->addAction(tr("All"), this, &XlsxSchemaSource::onCheckAll);
    menu->addAction(tr("None"), this, &XlsxSchemaSource::onCheckNone);
    auto *select = new QVUXPushButton("Select", tr("&Select"), this);
    select->setMenu(menu);
    sheetTable_->addButton(select);

    sheetsStack_ = new QVUXLoadingStackWidget(this);
    sheetsStack_->setLoadingWidget(sheetTable_);
    sourceLabel_ = new QVUXLabel("Sheet Source", QString(), this);
    sourceLabel_->hide();

    auto *group = new QGroupBox(tr("Sheets to Read"), this);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(sheetsStack_);
    layout->addWidget(sourceLabel_);
    return group;
}

QWidget *XlsxSchemaSource::createPreviewGroup()
{
    previewModel_ = new QStandardItemModel(this);
    previewView_ = new QTableView(this);
    previewView_->setObjectName("tblVPreviewView");
    previewView_->setAccessibleName(tr("Preview"));
    previewView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    previewView_->horizontalHeader()->setSectionsMovable(true);
    previewView_->setModel(previewModel_);
    previewView_->setAlternatingRowColors(true);
    previewView_->verticalHeader()->show();
    previewView_->setSelectionMode(QAbstractItemView::NoSelection);
    previewView_->verticalHeader()->setDefaultSectionSize(
        previewView_->verticalHeader()->minimumSectionSize());
    previewStack_ = new QVUXLoadingStackWidget(this);
    previewStack_->setLoadingWidget(previewView_);
    // Nothing is being read yet, so the empty view counts as loaded until loadPreview starts a
    // wait.
    previewStack_->dataLoaded();

    auto *group = new QGroupBox(tr("Preview"), this);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(previewStack_);
    return group;
}

QWidget *XlsxSchemaSource::createAttributesGroup()
{
    attributesStack_ = new QVUXLoadingStackWidget(this);
    const auto makeCheck = [](const char *name, const QString &text) {
        auto *check = new QVUXCheckBox(QString::fromLatin1(name), text);
        // The options stay disabled until onAllSchemasLoaded has sheets to apply them to.
        check->setEnabled(false);
        return check;
    };
    formulasCheck_ = makeCheck("Formulas", tr("Read formulas (.formula)"));
    commentsCheck_ = makeCheck("Comments", tr("Read comments (.comment)"));
    hyperlinksCheck_ = makeCheck("Hyperlinks", tr("Read hyperlinks (.hyperlink)"));
    formattingCheck_ = makeCheck("Formatting", tr("Read formatting (.formatting)"));
    commentsCheck_->hide();

    auto *group = new QGroupBox(tr("Attributes"), this);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(attributesStack_);
    // The check boxes were made without a parent; the group's layout gives them one.
    for (QCheckBox *check : {formulasCheck_, commentsCheck_, hyperlinksCheck_, formattingCheck_})
        layout->addWidget(check);
    return group;
}

void XlsxSchemaSource::readDataset()
{
    const model::Form &form = *view_->query();
    const QStringList files = QVUXPathSplitter(form.unpackValue(form.toDict().value(kDataset)));
    // Only the first file is read for sheets, and the label names it when there are more. Without
    // a file workbook_ stays empty, and loadWorkbook then stops before it posts a read.
    if (!files.isEmpty() && !files.first().isEmpty()) {
        workbook_ = files.first();
        if (files.size() > 1) {
            sourceLabel_->setText(tr("Sheets read from '%1'").arg(workbook_));
            sourceLabel_->show();
        }
    } else {
        sheetsStack_->noDataLoaded(tr("No dataset specified."));
    }
}

void XlsxSchemaSource::createSchemaObjects()
{
    QHash<QString, QString> &properties = readerProperties();
    properties.insert(VUXObjFormat::kSourceKey, "yes");
    // The format must exist before the schema, and both before the table, as each takes raw
    // pointers to what was made earlier.
    format_ = std::make_unique<VUXObjFormat>(properties);
    schema_ = std::make_unique<QVUXSchema>(QStringList(), format_.get());
    attributeTable_ = new QVUXUserAttributeTable(
        format_.get(), schema_.get(), view_->query()->uiContext(), AttributeTypeEditContext::Table,
        {kValueColumn}, kTableOptions, this);
    if (QLayout *layout = attributeTable_->layout())
        layout->setContentsMargins(0, 0, 0, 0);
    attributesStack_->setLoadingWidget(attributeTable_);
    attributesStack_->dataLoaded();
}

void XlsxSchemaSource::takeInitialValue()
{
    QVUXParameter *schemaWidget = view_->parameterNamed(kSchema);
    if (!schemaWidget)
        return;
    if (QVUXFormatPrompt *prompt = schemaWidget->findFormatPrompt()) {
        // In a dialog in update dataset mode the stored value is neither held for the sheets nor
        // handed to the validator.
        const auto *dialog = qobject_cast<QVUXFormatDialog *>(prompt->parentWidget());
        if (dialog && dialog->updateDatasetMode())
            return;
    }
    const QString stored = schemaWidget->parameter()->value();
    if (stored == schemaValue())
        return;
    if (schemasLoaded_) {
        setSchemaValue(stored);
        return;
    }
    // The sheets are not known yet, so the value waits for onAllSchemasLoaded. The validator gets
    // its own copy and can judge it before anything is read.
    pendingValue_ = stored;
    validator_->setPendingValue(stored);
    validator_->validate();
}

bool XlsxSchemaSource::event(QEvent *event)
{
    // Every show event comes here, so hiding the picker and showing it again reads the workbook
    // anew.
    if (event->type() == QEvent::Show)
        onShown();
    return QWidget::event(event);
}

void XlsxSchemaSource::onShown()
{
    connectSignals();
    // Wide enough for the headings, which say what each column takes.
    int headings = sheetView_->verticalHeader()->sizeHint().width() + 2 * sheetView_->frameWidth();
    for (int section = 0; section < sheetModel_->columnCount(); ++section)
        headings += sheetHeader_->minimumSizeForSection(section);
    sheetTable_->setMinimumWidth(headings);
    sheetTable_->setMinimumHeight(sheetTable_->sizeHint().height());
    previewView_->setMinimumHeight(previewView_->sizeHint().height());
    attributeTable_->setMinimumHeight(attributeTable_->sizeHint().height());
    loadWorkbook();
}

void XlsxSchemaSource::connectSignals()
{
    // Without this a second showing would connect each control twice, and one change would be
    // answered twice.
    for (const QMetaObject::Connection &connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();

    connections_ << connect(sheetHeader_, &QVUXHeaderView::checkBoxClicked, this,
                            [this](int section, bool checked) {
                                if (!quiet_)
                                    onHeaderCheckBoxClicked(section, checked);
                            });
    for (QCheckBox *check : {commentsCheck_, formulasCheck_, hyperlinksCheck_, formattingCheck_})
        connections_ << connect(check, &QCheckBox::stateChanged, this, [this] {
            if (!quiet_)
                onSchemaOptionChanged();
        });
    // The timers outlast a showing, so they are made once and their own connections stay out of
    // connections_.
    if (!trimCharactersTimer_) {
        const auto makeTimer = [this] {
            auto *timer = new QTimer(this);
            timer->setSingleShot(true);
            timer->setInterval(kTypingPauseMs);
            connect(timer, &QTimer::timeout, this, &XlsxSchemaSource::onSchemaChanged);
            return timer;
        };
        trimCharactersTimer_ = makeTimer();
        scanLimitTimer_ = makeTimer();
    }
    // A setting that the form lacks is passed over. The reaction is copied into the connection, as
    // it runs long after this call has returned.
    const auto onChange = [&](const char *name, auto react) {
        if (QVUXParameter *widget = view_->parameterNamed(QString::fromLatin1(name)))
            connections_ << connect(widget, &QVUXParameter::valueChanged, this, [this, react] {
                if (!quiet_)
                    react();
            });
    };
    onChange(kExpandMerged, [this] { onSchemaChanged(); });
    onChange(kTrimWhitespace, [this] { onSchemaChanged(); });
    // Starting a running timer begins the pause again: keys typed at 0, 200 and 400 ms lead to one
    // reread at about 900 ms.
    onChange(kTrimCharacters, [this] { trimCharactersTimer_->start(); });
    // Refills the table from the columns at hand, while the other settings here lead to a reread.
    onChange(kRasterMode, [this] { onSchemaOptionChanged(); });
    onChange(kApplyFilters, [this] { onSchemaChanged(); });
    onChange(kScanLimit, [this] { scanLimitTimer_->start(); });
    // The signal also comes for items that the picker writes, which is why checkRows and
    // updateCellRangeState change the model under a Quiet.
    connections_ << connect(sheetModel_, &QStandardItemModel::itemChanged, this,
                            [this](QStandardItem *item) {
                                if (!quiet_)
                                    onSheetItemChanged(item);
                            });
    // The table tells of a change later; one that the picker made itself is not heard at all.
    connections_ << connect(attributeTable_, &QVUXAttributeTable::tableDataChanged, this, [this] {
        // Tested as the signal comes: by the time the queued call runs, the Quiet that covered the
        // change is gone.
        if (!quiet_)
            QMetaObject::invokeMethod(this, &XlsxSchemaSource::onAttributeTableChanged,
                                      Qt::QueuedConnection);
    });
}

// Serves the four entries of the Select menu. The rows change under a Quiet, so that checking a
// hundred of them publishes the value once and not a hundred times.
void XlsxSchemaSource::checkRows(const std::function<bool(const QString &name)> &isChecked)
{
    {
        const Quiet quiet(quiet_);
        sheetModel_->checkRows(isChecked);
    }
    updateCellRangeState();
}

void XlsxSchemaSource::onCheckAll()
{
    checkRows([](const QString &) { return true; });
}

void XlsxSchemaSource::onCheckNone()
{
    checkRows([](const QString &) { return false; });
}

void XlsxSchemaSource::onCheckSheetsOnly()
{
    // This filter and the next tell named ranges from sheets by the slash in their names.
    checkRows([](const QString &name) { return !name.contains('/'); });
}

void XlsxSchemaSource::onCheckNamedRangesOnly()
{
    checkRows([](const QString &name) { return name.contains('/'); });
}

void XlsxSchemaSource::onHeaderCheckBoxClicked(int, bool checked)
{
    {
        // Keeps the rows' changes unheard, so that the value is published once, below.
        const Quiet quiet(quiet_);
        sheetModel_->setAllChecked(checked);
    }
    publishSchemaValue();
}

void XlsxSchemaSource::onSheetItemChanged(QStandardItem *item)
{
    const int row = currentRow();
    // A preview of the rows or columns as they were would show cells that are no longer chosen.
    if (item->column() == kHeaderColumn || item->column() == kRangeColumn)
        abortPreviews();
    switch (item->column()) {
    case kNameColumn:
        // One row's box can decide whether all are checked, so the heading's box follows it.
        sheetModel_->updateHeaderCheckState();
        updateCellRangeState();
        break;
    case kHeaderColumn: {
        const int header = sheetModel_->headerRow(row);
        const CellRange extent = sheetModel_->extent(row);
        // Data starts right below the field names: header 0 gives start row 1. A negative header
        // opens the start with -1. Where the header is the last row of a known extent, say 9 of 9,
        // nothing lies below it and the range stays as it is.
        if (row >= 0 && (extent.endRow < 0 || header + 1 <= extent.endRow)) {
            CellRange range = sheetModel_->userRange(row);
            range.startRow = header < 0 ? -1 : header + 1;
            // Writing the range changes another item, which would come back here as an edit and
            // start a second reread of the sheet.
            const Quiet quiet(quiet_);
            sheetModel_->setRangeText(row, range.toA1());
        }
        loadSheetAttributes(row);
        // The reread only refreshes the columns: the edit counts at once, as OK may come first.
        updateCellRangeState();
        break;
    }
    case kRangeColumn:
        loadSheetAttributes(row);
        updateCellRangeState();
        break;
    default:
        break;
    }
}

void XlsxSchemaSource::onSheetIndexChanged(const QModelIndex &current, const QModelIndex &previous)
{
    const int row = current.isValid() ? sheetProxy_->mapToSource(current).row() : -1;
    const int before = previous.isValid() ? sheetProxy_->mapToSource(previous).row() : -1;
    // Moving between the columns of one row gives the same row twice and needs no refill; -1 means
    // that no row is current.
    if (row == before || row == -1)
        return;
    // The table is filled from columns already read; only the preview needs a new read.
    fillAttributeTable();
    loadPreview(row);
}

void XlsxSchemaSource::onAttributeTableChanged()
{
    // The types go into the model first, so that they are in place when the value is published.
    storeAttributeTable(currentRow());
    updateCellRangeState();
}

void XlsxSchemaSource::onSchemaOptionChanged()
{
    fillAttributeTable();
    updateCellRangeState();
}

void XlsxSchemaSource::onSchemaChanged()
{
    // Starts one read per sheet; onSchemaLoaded refreshes the table and the preview when the last
    // of them is in. Without an open reader each call returns at once.
    for (int row = 0; row < sheetModel_->rowCount(); ++row)
        loadSheetAttributes(row);
}

void XlsxSchemaSource::updateCellRangeState()
{
    // Published before the Quiet begins. The marking changes items, which must not be taken for
    // edits.
    publishSchemaValue();
    const Quiet quiet(quiet_);
    sheetModel_->markRangeValidity();
}

int XlsxSchemaSource::currentRow() const
{
    // The current index belongs to the sorted view and is mapped to the model's row. Without one
    // the result is -1, which the read methods turn away.
    const QModelIndex current = sheetView_->currentIndex();
    return current.isValid() ? sheetProxy_->mapToSource(current).row() : -1;
}

CellRange XlsxSchemaSource::effectiveRange(int row) const
{
    return sheetModel_->userRange(row).clippedTo(sheetModel_->extent(row));
}

CellRange XlsxSchemaSource::previewRange(int row) const
{
    return effectiveRange(row).boundedTo(kPreviewRows, kPreviewColumns);
}

QString XlsxSchemaSource::widgetValue(const QString &name) const
{
    const QVUXParameter *widget = view_->parameterNamed(name);
    return widget ? widget->parameter()->value() : QString();
}

bool XlsxSchemaSource::readsRasterAttributes() const
{
    // Also false when the form has no such setting, as widgetValue then gives an empty text.
    return widgetValue(kRasterMode) == "Attribute";
}
