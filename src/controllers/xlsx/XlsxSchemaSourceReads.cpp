/*
 * Runs the picker's background reads and puts their results into the sheet model, the preview and
 * the attribute table. The workbook read leaves a reader open; loadSheetAttributes and loadPreview
 * reuse it through readerId_ and do nothing while that is null. Each read is registered under its
 * command's id, and its handler first asks the matching NewestReads for that id, so an aborted
 * read's result is dropped. Attributes arrive under names such as B;Price.formula, which are taken
 * apart into columns, and types edited in the table are written back to those columns.
 */
#include "controllers/xlsx/XlsxSchemaSource.h"

#include "featuretypes/attributes/AttributeTableRow.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXDestroyReaderCommand.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/QVUXReadAttributesCommand.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/QVUXSchema.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"

#include <QCheckBox>
#include <QFont>
#include <QStandardItemModel>
#include <QTableView>

using namespace ui::param;
using workbook::CellRange;
using workbook::columnIndex;
using workbook::columnLetters;

namespace {

constexpr char kFormat[] = "XLSXR";
constexpr char kScanLimit[] = "SCAN_MAX_FEATURES";
constexpr char kNetworkAuthentication[] = "NETWORK_AUTHENTICATION";
// The search types: this one for reads of sheets and their columns, the next for the cells of the
// preview.
constexpr char kAllSchemas[] = "vux_all_schemas";
constexpr char kAllFeatures[] = "vux_all_features";
// Holds a row number counted from 1; onPreviewLoaded subtracts 1 to compare it with a range.
constexpr char kRowId[] = "xlsx_row_id";
/// The workbook read leaves the field names row to the reader: the first used row.
constexpr int kFirstUsedRow = -1;
/// From so many columns on, reading a sheet may be slow.
constexpr int kManyColumns = 1000;
/// Under which the user may silence the warning of many columns.
constexpr char kManyColumnsWarning[] = "SheetsContainManyColumns";
/// The suffixes of derived attributes, in the order in which one is stripped.
const char *const kDerivedSuffixes[] = {".formula",         ".comment",      ".hyperlink",
                                        ".formatting",      ".raster_data",  ".raster_format",
                                        ".raster_location", ".raster_width", ".raster_height"};
// In the order in which onAllSchemasLoaded hands the sides to CellRange; a change of order here
// would swap them there.
const char *const kExtentNames[] = {"vux_start_attribute_index", "vux_start_feature_index",
                                    "vux_end_attribute_index", "vux_end_feature_index"};

/// Form settings that the reads pass on as constraints, and their constraint names.
const std::pair<const char *, const char *> kConstraintSettings[] = {
    {"EXPAND_MERGED_CELLS", "vux_expand_all_merged_cells"},
    {"TRIM_ATTR_NAME_WHITESPACE", "vux_trim_attr_name_whitespace"},
    {"TRIM_ATTR_NAME_CHARACTERS", "vux_trim_attr_name_characters"},
    {"READ_RASTER_MODE", "vux_read_raster_mode"},
    {"APPLY_FILTERS", "vux_apply_filters"},
};

void post(const QVUXCommandPtr &command)
{
    QVUXCommandDispatcher::instance()->postCommand(command, QUuid());
}

} // namespace

void XlsxSchemaSource::loadWorkbook()
{
    // Rows that are shown are the user's choice: a reread keeps it.
    if (sheetModel_->rowCount() > 0 && pendingValue_.isEmpty())
        pendingValue_ = schemaValue();
    // From here on the old rows go, which is why the value was composed first.
    previewModel_->clear();
    sheetModel_->removeAllSheets();
    attributeTable_->removeAllRows();
    // Reads are aborted before their reader is destroyed below. Until the new workbook read
    // delivers one, readerId_ stays null and no sheet read can start.
    previewReads_.abortAll();
    schemaReads_.abortAll();
    workbookReads_.abortAll();
    if (!readerId_.isNull()) {
        const auto destroy = QSharedPointer<QVUXDestroyReaderCommand>::create();
        destroy->setReaderId(readerId_);
        post(destroy);
        readerId_ = QUuid();
    }
    // What was shown is cleared even when there is no workbook to read in its place.
    if (workbook_.isEmpty())
        return;

    // A flat list in which each name is followed by its value. The scan limit falls back to 1000
    // when the form has no such setting.
    QStringList parameters{kScanLimit};
    parameters << (view_->parameterNamed(kScanLimit) ? widgetValue(kScanLimit) : QString("1000"));
    parameters << QStringList{"RETRIEVE_FEATURETYPE_EXTENTS",
                              "YES",
                              "OUTPUT_FORMULAS",
                              "YES",
                              "EXCEL_COL_NAMES",
                              "YES",
                              "FORCE_DATETIME",
                              "NO",
                              "OUTPUT_LINKS",
                              "YES",
                              "OUTPUT_FORMATTING",
                              "YES",
                              "CASE_SENSITIVE_FEATURE_TYPES",
                              "YES",
                              "ALLOW_DOLLAR_SIGNS",
                              "YES",
                              "STRIP_SHEETNAME_SPACES",
                              "YES",
                              "READ_RASTER_MODE",
                              "Attribute"};
    // A setting missing from the form is left out, rather than sent as the empty text that
    // widgetValue would give.
    for (const char *name :
         {"TRIM_ATTR_NAME_WHITESPACE", "TRIM_ATTR_NAME_CHARACTERS", kNetworkAuthentication}) {
        if (view_->parameterNamed(QString::fromLatin1(name)))
            parameters << QString::fromLatin1(name) << widgetValue(QString::fromLatin1(name));
    }
    parameters << "RETRIEVE_ALL_SCHEMAS"
               << "YES";
    // Changed authentication reads the workbook again. As this method runs at each showing,
    // connecting without UniqueConnection would add one more reread per change each time.
    if (QVUXParameter *authentication = view_->parameterNamed(kNetworkAuthentication))
        connect(authentication, &QVUXParameter::valueChanged, this, &XlsxSchemaSource::loadWorkbook,
                Qt::UniqueConnection);

    const auto command =
        QSharedPointer<QVUXReadAllSchemaCommand>::create(QVUXReadAllSchemaCommand::AttributeTypes);
    command->setFormat(kFormat);
    command->setDataset(workbook_);
    command->setParameters(parameters);
    // The later sheet reads refer to this open reader by the id that onAllSchemasLoaded stores.
    command->setKeepsReaderOpen(true);
    setReaderConstraints(*command, kAllSchemas, kFirstUsedRow, QString(), {});
    const QString id = command->id().toString();
    // Queued, so the handler runs from the event loop, when the read has been registered below.
    connect(
        command.data(), &QVUXCommand::finished, this,
        [this, id](VUX_Status, const QUuid &finished) {
            if (finished.toString() != id)
                return;
            // Only the newest read counts; an earlier one was aborted.
            if (const auto request = workbookReads_.finish(id)) {
                // The slot takes no arguments, so the command reaches it through this field, which
                // is set only for the length of the call.
                finishedWorkbookRead_ = request->command;
                onAllSchemasLoaded();
                finishedWorkbookRead_.reset();
            }
        },
        Qt::QueuedConnection);
    sheetsStack_->loadStarted(tr("Loading workbook..."));
    workbookReads_.start({}, id, {command});
    post(command);
}

void XlsxSchemaSource::setReaderConstraints(QVUXReaderCommand &command, const QString &searchType,
                                            int header, const QString &featureType,
                                            const CellRange &range) const
{
    QHash<QString, QString> constraints{{"vux_search_type", searchType}};
    const std::pair<int, const char *> sides[] = {{range.startColumn, "vux_start_attribute_index"},
                                                  {range.endColumn, "vux_end_attribute_index"},
                                                  {range.startRow, "vux_start_feature_index"},
                                                  {range.endRow, "vux_end_feature_index"}};
    for (const auto &[index, name] : sides) {
        // A negative index is an open side and is not sent, while 0 is a real first row or column.
        // Columns 1 to 3 from row 2 with an open end give three constraints.
        if (index >= 0)
            constraints.insert(QString::fromLatin1(name), QString::number(index));
    }
    // Sent even when negative, unlike the sides above.
    constraints.insert("vux_header_row", QString::number(header));
    const model::Form &form = *view_->query();
    for (const auto &[setting, name] : kConstraintSettings) {
        if (const model::Parameter *parameter = form.parameterByName(QString::fromLatin1(setting)))
            constraints.insert(QString::fromLatin1(name), parameter->value());
    }
    QHash<QString, QStringList> lists;
    // The workbook read passes no sheet name and so gets no such list.
    if (!featureType.isEmpty())
        lists.insert("vux_feature_type", {featureType});
    command.setConstraints(constraints, lists);
}

void XlsxSchemaSource::onAllSchemasLoaded()
{
    const QSharedPointer<QVUXReadAllSchemaCommand> command = finishedWorkbookRead_;
    if (!command)
        return;
    // No rows are added and pendingValue_ is kept, so a later read can still apply it. With
    // readerId_ still null no sheet read starts either.
    if (command->status() != kStatusSuccess || command->schemas().isEmpty()) {
        sheetsStack_->noDataLoaded(tr("Could not find sheets."));
        schemasLoaded_ = true;
        return;
    }
    for (const QVUXReadAllSchemaCommandSchema &schema : command->schemas()) {
        const QString &name = schema.name;
        int sides[std::size(kExtentNames)];
        for (size_t i = 0; i < std::size(kExtentNames); ++i) {
            bool isNumber = false;
            const int side =
                schema.attributeTypes.value(QString::fromLatin1(kExtentNames[i])).toInt(&isNumber);
            // A missing entry, a text that is no number and a negative number all become -1, the
            // open side: 12 stays 12, -3 becomes -1.
            sides[i] = isNumber && side >= 0 ? side : -1;
        }
        const CellRange extent{sides[0], sides[1], sides[2], sides[3]};
        sheetModel_->appendSheet(name, extent, columnsFromSchema(schema));
    }
    sheetModel_->horizontalHeaderItem(0)->setCheckState(Qt::Checked);
    for (QCheckBox *check : {formulasCheck_, commentsCheck_, hyperlinksCheck_, formattingCheck_})
        check->setEnabled(true);
    schemasLoaded_ = true;
    // The value applies to loaded sheets, so it has to wait for the rows above. It is cleared once
    // applied, so that the next showing keeps the user's choice of that time instead.
    if (!pendingValue_.isEmpty()) {
        setSchemaValue(pendingValue_);
        pendingValue_.clear();
    }

    sheetModel_->updateHeaderCheckState();
    // Stored only now: while it was null, item changes made on the way here could not start a
    // sheet read.
    readerId_ = command->readerId();
    // Connected on the first successful load only, as a second connection would answer each move
    // twice.
    if (!currentRowConnection_)
        currentRowConnection_ =
            connect(sheetView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    &XlsxSchemaSource::onSheetIndexChanged);
    // Goes to the first row as sorted. Through onSheetIndexChanged this fills the attribute table
    // and loads the preview, so it needs both the reader id and the connection above.
    sheetView_->setCurrentIndex(sheetProxy_->index(0, 0));
    sheetsStack_->dataLoaded();
    warnOfWideSheets();
    updateCellRangeState();
}

void XlsxSchemaSource::warnOfWideSheets()
{
    QStringList wide;
    for (int row = 0; row < sheetModel_->rowCount(); ++row) {
        // The names go into an HTML list, hence the escaping.
        if (sheetModel_->columns(row).size() >= kManyColumns)
            wide << sheetModel_->name(row).toHtmlEscaped();
    }
    // A read can end after the picker was hidden, and then no message box appears.
    if (wide.isEmpty() || !isVisible())
        return;
    wide.sort();
    QVUXMessageBox::showWarning(
        this, tr("Some sheets contain a large number of columns"),
        tr("There may be a performance impact when adding the following "
           "sheets:<ul><li>%1</li></ul>If the extents of the sheets are incorrect, they can be "
           "adjusted by editing the Excel document, or setting the Cell Range for the sheet in "
           "the Sheets to Read table.")
            .arg(wide.join("</li><li>")),
        QString(), kManyColumnsWarning);
}

XlsxSchemaSource::Columns
XlsxSchemaSource::columnsFromSchema(const QVUXReadAllSchemaCommandSchema &schema)
{
    Columns columns;
    for (const QString &attribute : schema.attributeNames) {
        // Names with this prefix, such as those of the extent's sides, belong to no column.
        if (attribute.startsWith("vux_"))
            continue;
        const QString base = withoutSuffix(attribute);
        // B;Price.formula has the base B;Price, which gives column B and the name Price. Only the
        // first semicolon splits, so a heading may contain others. Names without one share the
        // entry of column -1.
        const int separator = int(base.indexOf(';'));
        const int column = separator >= 0 ? columnIndex(base.left(separator)) : -1;
        // The plain attribute and its derived ones meet in one entry, which the first of them
        // creates.
        ColumnInfo &info = columns[column];
        info.column = column;
        info.name = separator >= 0 ? base.mid(separator + 1) : QString();
        typeOf(info, attribute) = schema.attributeTypes.value(attribute);
    }
    return columns;
}

QString XlsxSchemaSource::withoutSuffix(const QString &name)
{
    // At most one suffix goes: Cost.comment.formula becomes Cost.comment.
    for (const char *suffix : kDerivedSuffixes) {
        if (name.endsWith(QLatin1String(suffix)))
            return name.chopped(int(qstrlen(suffix)));
    }
    return name;
}

// Returns a reference into info, so that columnsFromSchema and storeAttributeTable can assign the
// type through it.
QString &XlsxSchemaSource::typeOf(ColumnInfo &info, const QString &name)
{
    if (name.endsWith(".formula"))
        return info.formulaType;
    if (name.endsWith(".comment"))
        return info.commentType;
    if (name.endsWith(".hyperlink"))
        return info.hyperlinkType;
    if (name.endsWith(".formatting"))
        return info.formattingType;
    // Has to come before isRasterAttribute, which accepts this suffix as well.
    if (name.endsWith(".raster_data"))
        return info.rasterDataType;
    // The other four raster suffixes share this one type.
    if (isRasterAttribute(name))
        return info.rasterInfoType;
    return info.type;
}

bool XlsxSchemaSource::isRasterAttribute(const QString &name)
{
    for (const char *suffix : {".raster_data", ".raster_format", ".raster_location",
                               ".raster_height", ".raster_width"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return true;
    }
    return false;
}

void XlsxSchemaSource::loadSheetAttributes(int row)
{
    if (readerId_.isNull() || row < 0)
        return;
    const QString sheet = sheetModel_->name(row);
    // Only the newest read of a sheet counts: an older one would overwrite its columns, and is
    // aborted as this one starts.

    const auto command =
        QSharedPointer<QVUXReadAllSchemaCommand>::create(QVUXReadAllSchemaCommand::AttributeTypes);
    command->setReaderId(readerId_);
    setReaderConstraints(*command, kAllSchemas, sheetModel_->headerRow(row), sheet,
                         sheetModel_->userRange(row));
    const QString id = command->id().toString();
    connect(
        command.data(), &QVUXReaderCommand::readFinished, this, [this, id] { onSchemaLoaded(id); },
        Qt::QueuedConnection);
    // Asked before this read is registered, so that a batch over several sheets starts the wait
    // once.
    if (schemaReads_.isEmpty())
        attributesStack_->loadStarted(tr("Fetching attribute definitions..."));
    // The sheet's name is the key, so reads of different sheets run side by side.
    schemaReads_.start(sheet, id, {command, row});
    post(command);
}

void XlsxSchemaSource::onSchemaLoaded(const QString &commandId)
{
    // Takes the read out of the list, so that the size below counts the reads still under way.
    const std::optional<SchemaRequest> finished = schemaReads_.finish(commandId);
    if (!finished)
        return;
    const SchemaRequest &request = *finished;
    const qsizetype pending = schemaReads_.size();
    if (request.command->status() == kStatusSuccess && !request.command->schemas().isEmpty()) {
        for (const QVUXReadAllSchemaCommandSchema &schema : request.command->schemas()) {
            const int sheet = sheetModel_->rowOf(schema.name);
            const Columns columns = columnsFromSchema(schema);
            sheetModel_->setColumns(sheet, columns);
            // The map is sorted by column, so its last key is the rightmost one. An extent that
            // ends at 3 grows to 5 when column 5 turns up; it is not made smaller here.
            const int widest = columns.isEmpty() ? -1 : columns.lastKey();
            CellRange extent = sheetModel_->extent(sheet);
            if (extent.endColumn < widest) {
                extent.endColumn = widest;
                sheetModel_->setExtent(sheet, extent);
            }
        }
        // When three sheets are reread, the first two results find 2 and 1 pending, and only the
        // third refreshes the table and the preview.
        if (pending == 0) {
            attributesStack_->dataLoaded();
            fillAttributeTable();
            loadPreview(currentRow());
        }
        updateCellRangeState();
    } else if (pending == 0) {
        // The reason goes below, as the read gave it; a read that found nothing names no
        // error, and then the sheet is gone from the workbook.
        QString reason = request.command->firstError();
        if (reason.isEmpty() && request.command->status() == kStatusSuccess)
            reason =
                tr("The workbook has no sheet named '%1'.").arg(sheetModel_->name(request.row));
        attributesStack_->noDataLoaded(tr("Could not update sheet attributes.")
                                       + (reason.isEmpty() ? QString() : '\n' + reason));
        // An edit dropped the preview that was loading, and none follows.
        if (previewReads_.isEmpty() && previewStack_->isBusy())
            previewStack_->noDataLoaded(tr("Could not load preview data."));
    }
}

void XlsxSchemaSource::abortPreviews()
{
    previewReads_.abortAll();
}

void XlsxSchemaSource::loadPreview(int row)
{
    if (readerId_.isNull() || row < 0)
        return;
    // The preview shows one sheet: an older read would show another one's cells, and is aborted
    // as this one starts.
    const CellRange range = previewRange(row);
    const auto command = QSharedPointer<QVUXReadAttributesCommand>::create();
    command->setReaderId(readerId_);
    setReaderConstraints(*command, kAllFeatures, sheetModel_->headerRow(row),
                         sheetModel_->name(row), range);
    const QString id = command->id().toString();
    connect(
        command.data(), &QVUXReaderCommand::readFinished, this, [this, id] { onPreviewLoaded(id); },
        Qt::QueuedConnection);
    previewStack_->loadStarted(tr("Loading preview..."));
    // The empty key makes one slot for all sheets. Both ranges travel with the read, because
    // onPreviewLoaded filters by one and places the cells by the other.
    previewReads_.start({}, id, {command, range, sheetModel_->userRange(row), row});
    post(command);
}

void XlsxSchemaSource::onPreviewLoaded(const QString &commandId)
{
    const std::optional<PreviewRequest> finished = previewReads_.finish(commandId);
    if (!finished)
        return;
    const PreviewRequest &request = *finished;
    const QList<QVUXReadFeatureCommand::Feature> features = request.command->features();
    if (request.command->status() != kStatusSuccess || features.isEmpty()) {
        previewStack_->noDataLoaded(tr("Could not load preview data."));
        return;
    }

    previewModel_->clear();
    // An open side counts as the sheet's first row or column.
    const int c0 = std::max(request.range.startColumn, 0);
    const int r1 = std::max(request.range.endRow, 0);
    const int c1 = std::max(request.range.endColumn, 0);
    const int uc = std::max(request.userRange.startColumn, 0);
    const int ur = std::max(request.userRange.startRow, 0);
    const int header = sheetModel_->headerRow(request.row);

    QList<QStandardItem *> headings;
    QStringList columnLabels;
    // Headings start at the user's first column, even where the sheet's cells begin further right.
    // For C to F, uc is 2 and c1 is 5: four headings, with column D at 3 - 2 = 1.
    for (int c = uc; c <= c1; ++c) {
        headings << new QStandardItem;
        columnLabels << columnLetters(c);
    }
    previewModel_->setColumnCount(int(headings.size()));

    QStringList rowLabels;
    bool isFirstColumn = true;
    QFont bold = font();
    bold.setBold(true);
    for (const ColumnInfo &info : sheetModel_->columns(request.row)) {
        // This also drops the entry of column -1, as c0 is at least 0.
        if (info.column < c0 || info.column > c1 || info.column < uc
            || info.column - uc >= headings.size())
            continue;
        QStandardItem *heading = headings[info.column - uc];
        heading->setText(info.name);
        heading->setEditable(false);
        heading->setFont(bold);
        // Puts together again the name that columnsFromSchema took apart, as the read delivers the
        // cells under it.
        const QString attribute = columnLetters(info.column) + ';' + info.name;
        // Rows follow one another as read, however far down the sheet the first one lies.
        int placed = 0;
        for (int i = 0; i < features.size(); ++i) {
            const int sheetRow = features[i].value(kRowId).toInt() - 1;
            // A row number that cannot be read gives -1 and is kept. An open end also counts as 0,
            // so the end is tested only above 0. With ur 2 and r1 4, the row numbers 3 to 5 pass.
            if ((sheetRow >= 0 && sheetRow < ur) || (sheetRow > r1 && r1 > 0))
                continue;
            auto *cell = new QStandardItem(features[i].value(attribute));
            cell->setEditable(false);
            previewModel_->setItem(placed, info.column - uc, cell);
            // The row test does not depend on the column, so the first column placed supplies the
            // labels and the row count for all.
            if (isFirstColumn)
                rowLabels << features[i].value(kRowId);
            ++placed;
        }
        if (isFirstColumn)
            previewModel_->setRowCount(placed);
        isFirstColumn = false;
    }
    if (header >= 0) {
        // The model takes over the headings with the row. Without a field names row nothing does,
        // so the other branch deletes them.
        previewModel_->insertRow(0, headings);
        rowLabels.prepend(QString::number(header + 1));
    } else {
        qDeleteAll(headings);
    }
    // Set after the field names row went in on top, so that labels and rows line up.
    previewModel_->setVerticalHeaderLabels(rowLabels);
    previewModel_->setHorizontalHeaderLabels(columnLabels);
    previewView_->resizeColumnsToContents();
    previewStack_->dataLoaded();
}

void XlsxSchemaSource::fillAttributeTable()
{
    const int row = currentRow();
    if (row < 0)
        return;
    {
        // Keeps this filling from queuing onAttributeTableChanged as if the user had edited the
        // table.
        const Quiet quiet(quiet_);
        QStringList namesAndTypes;
        QStringList labels;
        for (const Attribute &attribute : attributesOf(row)) {
            // Names and types alternate in one flat list, while labels get one entry per
            // attribute. By that label storeAttributeTable finds the column again.
            namesAndTypes << attribute.name << attribute.type;
            labels << columnLetters(attribute.column);
        }
        schema_->setAttrs(namesAndTypes);
        attributeTable_->updateFromSchema();
        attributeTable_->setVerticalHeaderLabels(labels);
        attributeTable_->resizeColumnsToContents();
    }
    // Writes the types back as the table now gives them, so that the columns agree with what is
    // shown.
    storeAttributeTable(row);
}

void XlsxSchemaSource::storeAttributeTable(int row)
{
    if (row < 0)
        return;
    // Works on a copy that is put back whole at the end. The table has to show the sheet of this
    // row when the method is called.
    Columns columns = sheetModel_->columns(row);
    const QStringList labels = attributeTable_->verticalHeaderLabels();
    const QList<AttributeTableRow *> rows = attributeTable_->rows(false);
    for (int i = 0; i < rows.size(); ++i) {
        const int column = columnIndex(labels.value(i));
        // A table row whose label matches no column of the sheet is passed over.
        if (!columns.contains(column))
            continue;
        const auto type = attributeTable_->createAttributeTypeFromRow(rows[i]);
        // Where the table row yields no type, the stored one stays.
        if (!type)
            continue;
        // Several table rows can share a column, as Price and Price.formula do; the suffix decides
        // which of its types is set.
        typeOf(columns[column], rows[i]->name) = type->getAsString(AttributeType::Encoding::Qapt);
    }
    sheetModel_->setColumns(row, columns);
}
