/*
 * Stores attribute rows, each with an optional kept type, and translates between a row's type,
 * width and precision texts and the format's attribute types. setupModelData() builds the
 * dictionary of type templates that this translation searches, so it has to run before types are
 * matched. Structural changes go through the usual begin and end calls, while the row record
 * helpers change the storage silently and rely on their callers to announce it. A proxy, if set,
 * decides which rows count as shown for the check state and for selectAll(), and its order can be
 * made the stored order.
 */
#include "featuretypes/attributes/QVUXAttributeTableModel.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Strings.h"
#include "platform/schema/VUXDataTypeMgr.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"

#include <QSortFilterProxyModel>
#include <algorithm>

namespace {

constexpr int kStatusIconSize = 16;

// The status is an index into the list, so 3 gives connected.png. A status outside 0 to 3 gives a
// null icon, which data() turns into no decoration.
QIcon statusIcon(int status)
{
    static const QStringList resources{":/images/unknown.png", ":/images/no_output.png",
                                       ":/images/no_input.png", ":/images/connected.png"};
    if (status < 0 || status >= resources.size())
        return {};
    return QVUXResourceManager::getIcon(resources.at(status));
}

} // namespace

QVUXAttributeTableModel::QVUXAttributeTableModel(const VUXFormat *format, VUXSchema *schema,
                                                 AttributeTypeEditContext context, QObject *parent)
    : QAbstractTableModel(parent)
    , context_(context)
    , format_(format)
    , schema_(schema)
{
    // These connections are made before outside ones can be, and Qt runs slots in that order, so
    // other listeners already find checkState() up to date. A model reset is not covered;
    // setRowRecords() recounts by itself.
    connect(this, &QVUXAttributeTableModel::exposedChanged, this,
            &QVUXAttributeTableModel::updateCheckState);
    connect(this, &QAbstractItemModel::rowsInserted, this,
            &QVUXAttributeTableModel::updateCheckState);
    connect(this, &QAbstractItemModel::rowsRemoved, this,
            &QVUXAttributeTableModel::updateCheckState);
}

QVUXAttributeTableModel::~QVUXAttributeTableModel() = default;

int QVUXAttributeTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

// The number of header labels is the number of columns. Until labels are set there are none, and
// index() gives invalid indexes even for existing rows.
int QVUXAttributeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(horizontalLabels_.size());
}

QVariant QVUXAttributeTableModel::data(const QModelIndex &index, int role) const
{
    const AttributeTableRow *row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row)
        return {};
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    switch (index.column()) {
    case ExposedColumn:
        if (role == Qt::CheckStateRole || role == kCheckRole)
            return row->exposed ? Qt::Checked : Qt::Unchecked;
        break;
    case NameColumn:
        if (text)
            return row->name;
        if (role == Qt::DecorationRole) {
            const QIcon icon = statusIcon(row->connectionStatus);
            if (!icon.isNull())
                return icon.pixmap(kStatusIconSize);
        }
        break;
    case ValueColumn:
        if (text)
            return row->value;
        break;
    default:
        break;
    }
    return {};
}

QVariant QVUXAttributeTableModel::headerData(int section, Qt::Orientation orientation,
                                             int role) const
{
    if (section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section < horizontalLabels_.size())
            return horizontalLabels_.at(section);
        if (role == Qt::ToolTipRole && section < horizontalToolTips_.size())
            return horizontalToolTips_.at(section);
        return {};
    }
    // A vertical label serves as its own tool tip; the horizontal header has a separate list for
    // those.
    if ((role == Qt::DisplayRole || role == Qt::ToolTipRole) && section < verticalLabels_.size())
        return verticalLabels_.at(section);
    return {};
}

// A position past the end is accepted and means append. A default type is given at position 0 or
// past the end: with 3 rows, inserting at 5 appends at 3 with the default type, while inserting at
// 3 appends a row without it.
bool QVUXAttributeTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1)
        return false;
    // Has to be worked out before the next line clamps the position, after which it could no
    // longer be true.
    const bool beyondEnd = row > rowCount();
    row = std::min(row, rowCount());
    const bool withDefaultType = row == 0 || beyondEnd;
    const auto defaultType = withDefaultType && format_
                                 ? format_->getDataTypeMgr().defaultAttributeType()
                                 : std::nullopt;

    beginInsertRows({}, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        Entry entry{std::make_unique<AttributeTableRow>(), std::nullopt};
        if (withDefaultType)
            setAttributeTypeForRow(defaultType, entry.row.get());
        entries_.insert(entries_.begin() + row + i, std::move(entry));
    }
    endInsertRows();
    return true;
}

// A range that reaches past the end is refused as a whole. Removal destroys the row objects, so
// pointers handed out for them must not be used afterwards.
bool QVUXAttributeTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    removeRowRecords(row, count);
    endRemoveRows();
    return true;
}

// destinationChild counts rows as they are before the move. A destination inside or right at the
// edge of the moved block is refused, because nothing would move and beginMoveRows() does not
// allow it.
bool QVUXAttributeTableModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                       const QModelIndex &destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || sourceRow < 0 || count < 1
        || sourceRow + count > rowCount() || destinationChild < 0 || destinationChild > rowCount()
        || (destinationChild >= sourceRow && destinationChild <= sourceRow + count))
        return false;
    beginMoveRows({}, sourceRow, sourceRow + count - 1, {}, destinationChild);
    // Entries own their rows and cannot be copied, so they are moved out first and the emptied
    // slots are erased afterwards.
    std::vector<Entry> moved(std::make_move_iterator(entries_.begin() + sourceRow),
                             std::make_move_iterator(entries_.begin() + sourceRow + count));
    entries_.erase(entries_.begin() + sourceRow, entries_.begin() + sourceRow + count);
    // Erasing the block shifts later rows up by count. Moving rows 1 and 2 of 0 to 4 before row 4
    // gives target 4 - 2 = 2, and the order becomes 0, 3, 1, 2, 4.
    const int target = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    entries_.insert(entries_.begin() + target, std::make_move_iterator(moved.begin()),
                    std::make_move_iterator(moved.end()));
    endMoveRows();
    return true;
}

// Remembers the former format but leaves the type dictionary as it was; setupModelData() has to
// run for the new format's types to appear.
bool QVUXAttributeTableModel::setFormat(const VUXFormat *format)
{
    if (!format || format == format_)
        return false;
    previousFormat_ = format_;
    format_ = format;
    return true;
}

// Gives the rows that the proxy lets through, in its order. The proxy must sit directly on this
// model, since its source rows are used as positions in the storage.
QList<AttributeTableRow *> QVUXAttributeTableModel::data(const QSortFilterProxyModel *proxy) const
{
    QList<AttributeTableRow *> rows;
    if (!proxy)
        return rows;
    for (int i = 0; i < proxy->rowCount(); ++i) {
        const QModelIndex source = proxy->mapToSource(proxy->index(i, ExposedColumn));
        if (source.isValid())
            rows << rowAt(source.row());
    }
    return rows;
}

// Copies the row contents, so later edits in the model do not alter the records.
QList<QVUXAttributeTableModel::RowRecord> QVUXAttributeTableModel::rowRecords() const
{
    QList<RowRecord> records;
    for (const Entry &entry : entries_)
        records.append({*entry.row, entry.type});
    return records;
}

// Replaces all rows with copies of the records. The old rows go through removeRows() first, so
// listeners of rowsRemoved hear of it; the new ones are announced by the reset alone.
void QVUXAttributeTableModel::setRowRecords(const QList<RowRecord> &records)
{
    if (rowCount() > 0)
        removeRows(0, rowCount());
    beginResetModel();
    attributeNames_.clear();
    for (const RowRecord &record : records) {
        appendRowRecord(record.row, record.type);
        if (!record.row.name.isEmpty())
            attributeNames_ << record.row.name;
    }
    endResetModel();
    // The constructor connects no recount to a reset, so the check state would still describe the
    // removed rows without this call.
    updateCheckState();
}

// Rows in stored order, regardless of proxy and filter. The model keeps ownership; inserting or
// reordering other rows does not move the row objects, so the pointers last until their row is
// removed.
QList<AttributeTableRow *> QVUXAttributeTableModel::unsortedData() const
{
    QList<AttributeTableRow *> rows;
    for (const Entry &entry : entries_)
        rows << entry.row.get();
    return rows;
}

// Duplicate names fall together, and a row without a name contributes the empty string.
QSet<QString> QVUXAttributeTableModel::attributeNamesSet() const
{
    QSet<QString> names;
    for (const Entry &entry : entries_)
        names.insert(entry.row->name);
    return names;
}

const AttributeTypeArgument *
QVUXAttributeTableModel::attributeTypeArgument(const QModelIndex &index, int typeColumn,
                                               int number) const
{
    if (!index.isValid())
        return nullptr;
    const QString type =
        index.model()->index(index.row(), typeColumn, index.parent()).data(Qt::EditRole).toString();
    const auto found = types_.constFind(type);
    return found == types_.constEnd() ? nullptr : found->argument(number);
}

const AttributeTypeArgument *QVUXAttributeTableModel::rowArgument(const AttributeTableRow *row,
                                                                  int number) const
{
    const auto found = types_.constFind(row->type);
    return found == types_.constEnd() ? nullptr : found->argument(number);
}

// The types passed in take precedence over those of the format; with neither there is no result.
// The row is turned into text and parsed again, so an unreadable type also ends without a value.
std::optional<AttributeType>
QVUXAttributeTableModel::attributeTypeFromRow(const AttributeTableRow *row,
                                              const VUXDataTypeMgr *types) const
{
    if (!row || (!types && !format_))
        return std::nullopt;
    const VUXDataTypeMgr &manager = types ? *types : format_->getDataTypeMgr();
    return manager.createAttributeTypeFromString(getAttributeTypeStringFromRow(row),
                                                 AttributeType::Encoding::Qapt);
}

// The dictionary name may be a whole template such as number(18,0), so the base name is taken from
// the template and the arguments from the row. A type outside the dictionary is used as written.
QString QVUXAttributeTableModel::getAttributeTypeStringFromRow(const AttributeTableRow *row) const
{
    const auto found = types_.constFind(row->type);
    const QString baseName = found == types_.constEnd() ? row->type : found->baseName();
    QStringList arguments;
    // Precision is the second argument and cannot stand alone. Width 10 and precision 2 give two
    // arguments, but an empty width drops the precision too.
    if (!row->width.isEmpty()) {
        arguments << row->width;
        if (!row->precision.isEmpty())
            arguments << row->precision;
    }
    return AttributeType::createAttributeString(baseName, arguments, row->indexType,
                                                AttributeType::Encoding::Qapt);
}

QString QVUXAttributeTableModel::findMatchingAttributeTypeName(const QString &typeText) const
{
    // A template whose arguments are all fixed is the closer match: number(18,0) over
    // number(width,decimal).
    for (const QString &name : typeOrder_) {
        const AttributeTypeTemplate &pattern = *types_.find(name);
        // A null argument marks a fixed one. A template without arguments counts as fixed as well,
        // since the loop then has nothing to rule it out.
        bool fixed = true;
        for (int i = 0; i < pattern.argumentCount(); ++i)
            fixed = fixed && !pattern.argument(i);
        if (fixed && pattern.attrStringMatches(typeText, false))
            return name;
    }
    // All names are tried strictly before any is tried loosely, so a loose match early in the list
    // cannot win over an exact one further down. Within a pass the format's order decides.
    for (const bool loose : {false, true}) {
        for (const QString &name : typeOrder_) {
            if (types_.find(name)->attrStringMatches(typeText, loose))
                return name;
        }
    }
    return {};
}

// Writes straight into the row and sends no signal. insertRows() calls it before the row is in the
// model, and setAttributeTypeFromPreviousRow() announces the change itself.
void QVUXAttributeTableModel::setAttributeTypeForRow(const std::optional<AttributeType> &type,
                                                     AttributeTableRow *row)
{
    if (!type || !row)
        return;
    // A type of the dictionary keeps its own arguments under its dictionary name, so that a
    // default such as char(80) does not show as another template's type.
    const QString name =
        findMatchingAttributeTypeName(type->getAsString(AttributeType::Encoding::Qapt));
    std::optional<AttributeType> source = type;
    // A base name unknown to the dictionary takes its arguments from the format's any type. If the
    // format has none, the row stays untouched.
    if (name.isEmpty() && !typeList_.contains(type->baseName()) && format_)
        source = format_->getDataTypeMgr().createAnyAttributeType();
    if (!source)
        return;
    row->type = name.isEmpty() ? type->baseName() : name;
    if (const auto width = source->getArgument(0))
        row->width = *width;
    if (const auto precision = source->getArgument(1))
        row->precision = *precision;
}

// Acts only on the last row, and only while its type is empty, so a type already chosen is not
// overwritten. In a table of 3 rows, row 2 takes the type, width and precision of row 1. The index
// must belong to this model and not to the proxy.
void QVUXAttributeTableModel::setAttributeTypeFromPreviousRow(const QModelIndex &index)
{
    if (!index.isValid() || index.row() == 0 || index.row() != rowCount() - 1 || !format_)
        return;
    AttributeTableRow *row = rowAt(index.row());
    if (!row->type.isEmpty())
        return;
    const auto type = format_->getDataTypeMgr().createAttributeTypeFromString(
        getAttributeTypeStringFromRow(rowAt(index.row() - 1)), AttributeType::Encoding::Qapt);
    if (!type)
        return;
    setAttributeTypeForRow(type, row);
    // Type, width and precision may all have changed, so the whole row is reported.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
}

// A row without a name passes, whatever its type holds. Just the first argument is checked, and a
// type without one passes too. The message is written only on failure.
bool QVUXAttributeTableModel::isRowValid(const AttributeTableRow *row, QString &message) const
{
    if (row->name.isEmpty())
        return true;
    const AttributeTypeArgument *argument = rowArgument(row, 0);
    if (!argument || argument->validate(row->width, row->name))
        return true;
    message = tr("Invalid argument specification for attribute <b>%1</b>").arg(row->name);
    return false;
}

// Stops at the first bad row, so the message names that one even if others follow.
bool QVUXAttributeTableModel::valid(QString &message) const
{
    for (const Entry &entry : entries_) {
        if (!isRowValid(entry.row.get(), message))
            return false;
    }
    return true;
}

// Gives stored row numbers, not proxy rows, in the order in which the proxy shows them. Without a
// proxy all rows count as shown.
QList<int> QVUXAttributeTableModel::visibleRows() const
{
    QList<int> rows;
    if (!proxy_) {
        for (int i = 0; i < rowCount(); ++i)
            rows << i;
        return rows;
    }
    for (int i = 0; i < proxy_->rowCount(); ++i) {
        const QModelIndex source = proxy_->mapToSource(proxy_->index(i, ExposedColumn));
        if (source.isValid())
            rows << source.row();
    }
    return rows;
}

// Counts shown rows only: two exposed out of three give a partial mark, and no shown rows give
// Unchecked.
void QVUXAttributeTableModel::updateCheckState()
{
    bool someExposed = false;
    bool someHidden = false;
    for (const int row : visibleRows())
        (rowAt(row)->exposed ? someExposed : someHidden) = true;
    const Qt::CheckState state = !someExposed ? Qt::Unchecked
                                 : someHidden ? Qt::PartiallyChecked
                                              : Qt::Checked;
    if (state == checkState_)
        return;
    const Qt::CheckState old = checkState_;
    // Stored before the hook runs, so an override that asks for checkState() gets the new value.
    // The hook is not called when nothing changed.
    checkState_ = state;
    onCheckStateChanged(old, state);
}

void QVUXAttributeTableModel::onCheckStateChanged(Qt::CheckState, Qt::CheckState) {}

// Changes the shown rows and leaves those hidden by the filter as they were.
void QVUXAttributeTableModel::selectAll(bool exposed)
{
    {
        const QSignalBlocker blocker(this);
        for (const int row : visibleRows())
            rowAt(row)->exposed = exposed;
    }
    // Set before the signal so that slots read the new state. The signal also triggers a recount,
    // which returns the state to Unchecked if the filter shows no rows.
    checkState_ = exposed ? Qt::Checked : Qt::Unchecked;
    emit exposedChanged(exposed);
    // The changed rows may lie scattered among hidden ones, so the range runs over the whole
    // column. An empty model has no valid index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, ExposedColumn), index(rowCount() - 1, ExposedColumn));
}

void QVUXAttributeTableModel::setProxyModel(QSortFilterProxyModel *proxy)
{
    proxy_ = proxy;
}

// Makes the proxy's order the stored order. Rows that the filter hides go to the end in their
// former order: if the proxy shows 2 and 0 out of four rows, the result is 2, 0, 1, 3.
void QVUXAttributeTableModel::onSortingChanged()
{
    if (!proxy_)
        return;
    // Taken before anything moves, because the proxy's mapping still refers to the old positions.
    // Each row must occur exactly once, since its entry is moved from below.
    QList<int> order = visibleRows();
    for (int i = 0; i < rowCount(); ++i) {
        if (!order.contains(i))
            order << i;
    }
    emit layoutAboutToBeChanged();
    std::vector<Entry> sorted;
    sorted.reserve(entries_.size());
    QVector<int> newRow(rowCount());
    for (int i = 0; i < order.size(); ++i) {
        newRow[order[i]] = i;
        sorted.push_back(std::move(entries_[order[i]]));
    }
    entries_ = std::move(sorted);
    // These indexes still carry old row numbers, which newRow translates. Skipping this would
    // leave selections and other persistent indexes pointing at whichever row now holds the old
    // position.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &index : before)
        after << this->index(newRow[index.row()], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

// The reset makes views ask for everything again, including what can be edited; they also lose
// their selection and any open editor.
void QVUXAttributeTableModel::setEditable(bool editable)
{
    beginResetModel();
    editable_ = editable;
    endResetModel();
}

void QVUXAttributeTableModel::setHorizontalHeaderLabels(const QStringList &labels)
{
    horizontalLabels_ = labels;
    // An empty list has no last section to report, as the range would end at -1.
    if (!labels.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(labels.size()) - 1);
}

void QVUXAttributeTableModel::setVerticalHeaderLabels(const QStringList &labels)
{
    verticalLabels_ = labels;
    if (!labels.isEmpty())
        emit headerDataChanged(Qt::Vertical, 0, int(labels.size()) - 1);
}

// The three containers must be emptied together: findMatchingAttributeTypeName() looks up each
// name of typeOrder_ in types_ without testing whether it is there.
void QVUXAttributeTableModel::clearTypeDictionary()
{
    types_.clear();
    typeOrder_.clear();
    typeList_.clear();
}

// Builds the dictionary in two passes, the first counting templates per base name and the second
// naming them. Without a format it stays empty.
void QVUXAttributeTableModel::setupModelData()
{
    clearTypeDictionary();
    if (!format_)
        return;
    const auto mappings = format_->getDataTypeMgr().getAttributeTypeTemplateMappings();
    // Keeps a template that occurs in several mappings from being counted twice, which would make
    // its base name look ambiguous.
    QSet<QString> seen;
    QHash<QString, int> perBaseName;
    for (const auto &mapping : mappings) {
        const AttributeTypeTemplate &pattern = mapping.formatTemplate;
        const QString full = pattern.getAsString(AttributeType::Encoding::Qapt);
        if (seen.contains(full) || !pattern.isAvailable(context_))
            continue;
        seen.insert(full);
        ++perBaseName[pattern.baseName()];
    }
    for (const auto &mapping : mappings) {
        const AttributeTypeTemplate &pattern = mapping.formatTemplate;
        if (!pattern.isAvailable(AttributeTypeEditContext::Table)
            || !perBaseName.contains(pattern.baseName()))
            continue;
        // A base name with a single template is shown bare, as char. With two, such as
        // number(18,0) and number(width,decimal), both need their full text to be told apart.
        const QString name = perBaseName.value(pattern.baseName()) == 1
                                 ? pattern.baseName()
                                 : pattern.getAsString(AttributeType::Encoding::Qapt);
        if (types_.contains(name))
            continue;
        types_.insert(name, pattern);
        typeOrder_ << name;
        typeList_ << name;
    }
    // Only the list for display is sorted. typeOrder_ keeps the format's order, on which the
    // choice of a matching template depends.
    QVUXSortStringList(typeList_, QVUXSortOrder::Natural);
}

// Null for a row out of range, so callers that pass an unchecked number must test the result.
AttributeTableRow *QVUXAttributeTableModel::rowAt(int row) const
{
    return row >= 0 && row < rowCount() ? entries_[size_t(row)].row.get() : nullptr;
}

std::optional<AttributeType> QVUXAttributeTableModel::keptType(int row) const
{
    return row >= 0 && row < rowCount() ? entries_[size_t(row)].type : std::nullopt;
}

void QVUXAttributeTableModel::setKeptType(int row, const std::optional<AttributeType> &type)
{
    if (row >= 0 && row < rowCount())
        entries_[size_t(row)].type = type;
}

// Copies the row into a new entry without any signal. The caller has to wrap it in a reset or an
// insertion, as setRowRecords() does.
AttributeTableRow *
QVUXAttributeTableModel::appendRowRecord(const AttributeTableRow &row,
                                         const std::optional<AttributeType> &type)
{
    entries_.push_back({std::make_unique<AttributeTableRow>(row), type});
    return entries_.back().row.get();
}

// Overwrites the contents of the existing row object, so pointers handed out earlier stay valid
// and see the new values. No signal is sent.
void QVUXAttributeTableModel::replaceRowRecord(int row, const AttributeTableRow &record,
                                               const std::optional<AttributeType> &type)
{
    if (row < 0 || row >= rowCount())
        return;
    *entries_[size_t(row)].row = record;
    entries_[size_t(row)].type = type;
}

// Does not check the range and sends no signal; removeRows() does both around it.
void QVUXAttributeTableModel::removeRowRecords(int first, int count)
{
    entries_.erase(entries_.begin() + first, entries_.begin() + first + count);
}
