/*
 * Holds one record per attribute and shows it as table cells, splitting a type text into a type
 * name, a width and a precision. Records come from the schema's own attributes or from those
 * arriving at its port, and both ways go through rowFor. Edits enter at setData, which sends names
 * on to renameRow and the format's naming rules. A format change takes two steps that share saved
 * type texts: setFormat stores them while the old format's type names still apply, and update
 * converts them and gathers the failures for conversionReport. Messages about bad names and types
 * are kept apart from the records, under each record's address.
 */
#include "featuretypes/attributes/QVUXUserAttributeTableModel.h"

#include "platform/core/QVUXLocalizer.h"
#include "platform/formats/FormatProperties.h"
#include "platform/schema/VUXDataTypeMgr.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

namespace {

// The encoding for converting types between formats, matching input types and wording the report.
// Type texts stored in a schema are read in the format's own encoding instead.
constexpr auto kTypeEncoding = AttributeType::Encoding::Qapt;
constexpr char kSeparatorLine[] =
    "-------------------------------------------------------------------------------\n";
constexpr char kColumnsParameter[] = "USER_ATTRIBUTES_COLUMNS";
constexpr char kInvalidEncodingSuffix[] = "__invalid__";

struct BuiltInColumn
{
    // Both texts are kept untranslated here; setupHeader translates them when it builds the
    // header.
    const char *title;
    const char *toolTip;
};

// The order must follow Column, because setupHeader uses a position in this array as the column
// number.
constexpr BuiltInColumn kColumns[] = {
    {QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Exposed"),
     QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Select or deselect all attributes")},
    {QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Name"),
     QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Attribute Name")},
    {QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Type"),
     QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Attribute Type")},
    {QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Width"),
     QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Width")},
    {QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Precision"),
     QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Precision")},
    {QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Value"),
     QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Attribute Value")},
    {QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Index"),
     QT_TRANSLATE_NOOP("QVUXUserAttributeTableModel", "Indexing Type")},
};

// Steps over a high and low surrogate pair as one character, so only a half without its partner
// counts. D83D DE00 passes; D83D before a plain letter or at the end of the text, or DE00 on its
// own, is reported.
bool hasLoneSurrogate(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

} // namespace

QVUXUserAttributeTableModel::QVUXUserAttributeTableModel(const VUXFormat *format, VUXSchema *schema,
                                                         AttributeTypeEditContext context,
                                                         QObject *parent)
    : QVUXAttributeTableModel(format, schema, context, parent)
{
    attributeNames_ = schema ? schema->getAttrList(true, false) : QStringList();
    // The base constructor cannot reach this class's overrides, so the header and the rows are
    // built here.
    setupHeader();
    QVUXAttributeTableModel::setupModelData();
    insertAttributesIntoModel();
    updateCheckState();
}

// Builds the header alone. No attribute names are read and no rows are added; that is left to the
// subclass.
QVUXUserAttributeTableModel::QVUXUserAttributeTableModel(const VUXFormat *format, VUXSchema *schema,
                                                         const QString &,
                                                         AttributeTypeEditContext context,
                                                         QObject *parent)
    : QVUXAttributeTableModel(format, schema, context, parent)
{
    setupHeader();
}

void QVUXUserAttributeTableModel::setupHeader()
{
    QStringList titles;
    QStringList toolTips;
    for (const BuiltInColumn &column : kColumns) {
        titles << QString::fromLatin1(column.title);
        toolTips << QString::fromLatin1(column.toolTip);
    }
    // Marks the columns whose texts come from the format, since those are translated by
    // QVUXLocalizer and the built-in ones by tr().
    QVector<bool> renamed(titles.size(), false);

    const QString renames =
        format() ? QVUXFormatMetafileParameter(format()->format(), kColumnsParameter,
                                               format()->isSource() ? FormatDirection::Reader
                                                                    : FormatDirection::Writer)
                 : QString();
    // Entries are separated by percent signs, each holding the old title, the new title and an
    // optional tooltip. "Width,Length,Field length%Index,Key" turns Width into Length with the
    // tooltip "Field length", and Index into Key with the tooltip "Key". An entry without a comma
    // is skipped.
    if (!renames.isEmpty()) {
        for (const QString &part : renames.split('%')) {
            const QStringList pieces = part.split(',');
            if (pieces.size() < 2)
                continue;
            for (int column = 0; column < titles.size(); ++column) {
                // Compares with the titles as they stand, so entries can build on earlier ones:
                // "Width,Length%Length,Size" ends as Size.
                if (titles[column] != pieces[0])
                    continue;
                titles[column] = pieces[1];
                toolTips[column] = pieces.size() > 2 ? pieces[2] : pieces[1];
                renamed[column] = true;
            }
        }
    }
    // Translation waits until all entries are applied, because they name the untranslated titles.
    for (int column = 0; column < titles.size(); ++column) {
        titles[column] =
            renamed[column] ? QVUXLocalizer::localize(titles[column]) : tr(kColumns[column].title);
        toolTips[column] = renamed[column] ? QVUXLocalizer::localize(toolTips[column])
                                           : tr(kColumns[column].toolTip);
    }
    horizontalToolTips_ = toolTips;
    setHorizontalHeaderLabels(titles);
}

void QVUXUserAttributeTableModel::setupModelData()
{
    QVUXAttributeTableModel::setupModelData();
    insertAttributesIntoModel();
    updateCheckState();
}

void QVUXUserAttributeTableModel::insertAttributesIntoModel()
{
    // Types are read from the schema and parsed by the format, so without either of them there are
    // no rows to make.
    if (!schema() || !format())
        return;
    for (const QString &name : std::as_const(attributeNames_)) {
        const QString text = schema()->getAttrType(name);
        // The parse may yield no type; addAttribute then still makes a row.
        addAttribute(name, text,
                     format()->getDataTypeMgr().createAttributeTypeFromString(
                         text, format()->getAttrTypeEncoding()));
    }
}

AttributeTableRow QVUXUserAttributeTableModel::rowFor(const QString &name,
                                                      const AttributeType &type,
                                                      const QString &typeName) const
{
    AttributeTableRow row;
    // Without a schema these fields keep the defaults of a new record.
    if (schema()) {
        row.exposed = schema()->attributeExposed(name);
        row.connectionStatus =
            schema()->attributeConnectionStatus(schema()->portName(), name, true);
        row.value = schema()->attributeValue(name);
    }
    row.listElementCount = listElementCount(schema(), name);
    row.name = name;
    row.type = typeName;
    // Argument 0 is the width and argument 1 the precision; a type that lacks one leaves that cell
    // empty.
    row.width = type.getArgument(0).value_or(QString());
    row.precision = type.getArgument(1).value_or(QString());
    row.indexType = type.getIndexType();
    return row;
}

void QVUXUserAttributeTableModel::noteWidth(const AttributeTableRow &row)
{
    // Length is counted in characters, not by value: "1000" replaces "999", while "998" does not.
    // Types without a width argument are passed over.
    const AttributeTypeArgument *argument = rowArgument(&row, 0);
    if (argument && argument->isInline() && row.width.size() > longestWidth_.size())
        longestWidth_ = row.width;
}

void QVUXUserAttributeTableModel::addAttribute(const QString &name, const QString &typeText,
                                               const std::optional<AttributeType> &type)
{
    const QString typeName = findMatchingAttributeTypeName(typeText);
    // Both tests are needed: the type's name must be in this format's list, and its text must have
    // parsed.
    if (!typeName.isEmpty() && type) {
        noteWidth(*appendRowRecord(rowFor(name, *type, typeName), type));
        return;
    }
    // A stored type that this format cannot read keeps its row and its text, so that the
    // attribute is neither hidden nor lost; the Type cell says what is wrong.
    AttributeTableRow row = rowFor(name, AttributeType(QString()), QString());
    // rowFor was given an empty type, so width and precision start blank and the whole stored text
    // stands in the Type cell.
    row.type = typeText;
    const AttributeTableRow *kept = appendRowRecord(row, std::nullopt);
    // The key is the record's address, so the entry must go when the type is changed or the row is
    // removed.
    unreadableTypes_.insert(kept, tr("\"%1\" is not a type of %2; the attribute keeps it as it is.")
                                      .arg(typeText, format() ? format()->format() : QString()));
}

QVariant QVUXUserAttributeTableModel::data(const QModelIndex &index, int role) const
{
    const AttributeTableRow *row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row)
        return {};
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    const int column = index.column();
    if (text) {
        switch (column) {
        case TypeColumn:
            return row->type;
        case WidthColumn:
            return row->width;
        case PrecisionColumn:
            return row->precision;
        case IndexColumn:
            return row->indexType;
        default:
            break;
        }
    }
    // Subtracting WidthColumn turns the column into an argument number, 0 for width and 1 for
    // precision. A cell whose argument the type lacks takes the window colour, and flags()
    // disables it by the same test.
    if ((column == WidthColumn || column == PrecisionColumn) && role == Qt::BackgroundRole
        && !rowArgument(row, column - WidthColumn))
        return QBrush(QApplication::palette().color(QPalette::Window));
    if (role == Qt::ToolTipRole && column == NameColumn && refusedNames_.contains(row))
        return refusedNames_.value(row);
    if (role == Qt::ToolTipRole && column == WidthColumn)
        return widthToolTip(row);
    if (role == Qt::ToolTipRole && column == TypeColumn && unreadableTypes_.contains(row))
        return unreadableTypes_.value(row);
    return QVUXAttributeTableModel::data(index, role);
}

QString QVUXUserAttributeTableModel::widthToolTip(const AttributeTableRow *row) const
{
    const AttributeTypeArgument *argument = rowArgument(row, 0);
    QString message;
    // A row without a name gives no message, so the blank last row does not complain before it is
    // used.
    if (row->name.isEmpty() || !argument || argument->validate(row->width, row->name, &message))
        return {};
    return message;
}

Qt::ItemFlags QVUXUserAttributeTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags; // the item model tester asks for none
    const Qt::ItemFlags editable = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    switch (index.column()) {
    case ExposedColumn:
        // Without ItemIsEnabled the check box is still drawn but cannot be clicked.
        return isSelectionEditable()
                   ? Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                   : Qt::ItemFlags(Qt::ItemIsUserCheckable);
    case NameColumn:
        if (!isEditable())
            return Qt::NoItemFlags;
        // Locked names can still be selected, so whole rows stay selectable.
        return isNamesNeverEditable() ? editable & ~Qt::ItemIsEditable : editable;
    case TypeColumn:
    case IndexColumn:
        return isEditable() ? editable : Qt::NoItemFlags;
    case WidthColumn:
    case PrecisionColumn:
        if (!isEditable() || !rowArgument(rowAt(index.row()), index.column() - WidthColumn))
            return Qt::NoItemFlags;
        return editable;
    // Does not depend on isEditable(): values can be entered even where names and types are
    // read-only.
    case ValueColumn:
        return editable;
    default:
        return Qt::NoItemFlags;
    }
}

bool QVUXUserAttributeTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    AttributeTableRow *row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row)
        return false;
    // Other roles, such as a delegate's validity mark, never become an attribute's text.
    const bool textRole = role == Qt::EditRole || role == Qt::DisplayRole;
    if (index.column() != ExposedColumn && !textRole)
        return false;
    const QString text = value.toString();
    switch (index.column()) {
    case ExposedColumn:
        if (role == Qt::CheckStateRole) {
            row->exposed = value.toInt() == Qt::Checked;
            emit exposedChanged(row->exposed);
        }
        break;
    case NameColumn:
        // The new name may be refused. The change is signalled all the same, so the cell shows the
        // kept name again and its tooltip gives the reason.
        renameRow(row, text);
        break;
    case TypeColumn:
        row->type = text;
        unreadableTypes_.remove(row);
        // The new type may take other arguments, so the Width and Precision cells must be redrawn
        // as well.
        emit dataChanged(index, this->index(index.row(), PrecisionColumn));
        break;
    case WidthColumn:
    case PrecisionColumn: {
        const AttributeTypeArgument *argument = rowArgument(row, index.column() - WidthColumn);
        // Clearing the cell brings back the argument's default; a type without that argument
        // stores the empty text.
        const QString stored = text.isEmpty() && argument ? argument->defaultText() : text;
        (index.column() == WidthColumn ? row->width : row->precision) = stored;
        break;
    }
    case ValueColumn:
        row->value = text;
        // A typed value replaces whatever arrives at the port, so the connection no longer
        // applies. Clearing it looks the name up again: Connected if an input attribute has that
        // name, NoInput otherwise.
        if (!text.isEmpty())
            row->connectionStatus = VUXSchema::Unknown;
        else
            row->connectionStatus = schema() && schema()->inputAttributeExists(row->name)
                                        ? VUXSchema::Connected
                                        : VUXSchema::NoInput;
        break;
    case IndexColumn:
        row->indexType = text;
        break;
    default:
        break;
    }
    emit dataChanged(index, index);
    return true;
}

bool QVUXUserAttributeTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // The addresses are copied before the base class removes the rows. Afterwards they serve only
    // as keys and must not be dereferenced.
    const QList<AttributeTableRow *> rows = unsortedData();
    if (!QVUXAttributeTableModel::removeRows(row, count, parent))
        return false;
    for (int i = row; i < row + count; ++i) {
        // A later record could be given the same address and would otherwise show this row's old
        // message.
        refusedNames_.remove(rows.at(i));
        unreadableTypes_.remove(rows.at(i));
    }
    return true;
}

void QVUXUserAttributeTableModel::renameRow(AttributeTableRow *row, const QString &typed)
{
    // Taken are the names of all rows and those the format supplies itself, less the row's own
    // name; without that exception, confirming a name unchanged would clash with itself.
    QSet<QString> inUse = attributeNamesSet();
    if (format()) {
        const QStringList formatNames = format()->formatAttrs();
        inUse.unite(QSet<QString>(formatNames.begin(), formatNames.end()));
    }
    inUse.remove(row->name);
    const QString legal = makeLegalAttributeName(format(), typed, inUse);
    // An empty result for a typed name means that the rules found no legal form. An empty typed
    // name is no refusal and clears the cell.
    if (legal.isEmpty() && !typed.isEmpty()) {
        refusedNames_.insert(row, tr("\"%1\" cannot be made a name that this format holds; the "
                                     "attribute keeps its name.")
                                      .arg(typed));
        return;
    }
    refusedNames_.remove(row);
    row->name = legal;
    // The connection belongs to the name, so it is looked up again under the new one.
    if (schema())
        row->connectionStatus =
            schema()->attributeConnectionStatus(schema()->portName(), legal, true);
}

QString QVUXUserAttributeTableModel::makeLegalAttributeName(const VUXFormat *format,
                                                            const QString &name,
                                                            const QSet<QString> &namesInUse)
{
    if (name.isEmpty() || !format)
        return name;
    // Works on a copy of the format's rules, so clearing its lists and filling in the names in use
    // leaves the format as it was.
    AttributeNameLegalizer rules = format->attributeNameValidator();
    rules.usedNames.clear();
    rules.legalizedNames.clear();
    // Where case does not count, names are compared folded, so "ROAD" is taken once "Road" is in
    // use.
    for (const QString &used : namesInUse)
        rules.usedNames.insert(rules.caseSensitive ? used : AttributeNameLegalizer::fold(used));
    QString requested = name;
    // The trip through UTF-8 removes the broken half character, and the suffix marks the name as
    // altered.
    if (hasLoneSurrogate(name))
        requested = QString::fromUtf8(name.toUtf8()) + kInvalidEncodingSuffix;
    return rules.legalize(requested, AttributeNameLegalizer::RuleAll);
}

// Works in two passes, so that a name which is already legal keeps its form wherever it stands in
// the list. Suppose a format turns spaces into underscores: for "a b" and "a_b", the second stays
// and the first must become something other than "a_b".
QHash<QString, QString> QVUXUserAttributeTableModel::makeLegalAttributeNames(
    const VUXFormat *format, const QStringList &names, const QSet<QString> &namesInUse,
    bool excludeOwnName)
{
    QSet<QString> legal;
    for (const QString &name : names) {
        QSet<QString> avoid = namesInUse;
        // For callers whose names in use include the very names being checked, each of which would
        // otherwise clash with itself.
        if (excludeOwnName)
            avoid.remove(name);
        if (makeLegalAttributeName(format, name, avoid) == name)
            legal.insert(name);
    }
    // The names in use stay taken in the second pass too, or a new name could equal one.
    QSet<QString> taken = namesInUse;
    taken.unite(QSet<QString>(names.begin(), names.end()));
    QHash<QString, QString> mapping;
    for (const QString &name : names) {
        if (legal.contains(name)) {
            mapping.insert(name, name);
            continue;
        }
        const QString newName = makeLegalAttributeName(format, name, taken);
        mapping.insert(name, newName);
        // Each new name is taken from now on, so two illegal names cannot end up the same.
        taken.insert(newName);
    }
    return mapping;
}

void QVUXUserAttributeTableModel::setRequireOneExposedAttribute(bool require)
{
    requireOneExposed_ = require;
    // No data changed, but whoever watches the Exposed column is told to look again. An empty
    // model has no last row to signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, ExposedColumn), index(rowCount() - 1, ExposedColumn));
}

void QVUXUserAttributeTableModel::appendRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // A row still without a name gets no successor, so blank rows do not pile up.
    if (this->index(index.row(), NameColumn).data(Qt::EditRole).toString().isEmpty())
        return;
    insertRows(index.row() + 1, 1);
}

bool QVUXUserAttributeTableModel::setFormat(const VUXFormat *format)
{
    // The rows' type names belong to the old format's dictionary, so their types are read
    // before it is replaced.
    QStringList typeTexts;
    for (const AttributeTableRow *row : unsortedData())
        typeTexts << getAttributeTypeStringFromRow(row);
    if (!QVUXAttributeTableModel::setFormat(format))
        return false;
    previousTypeTexts_ = typeTexts;
    // Calls the base version by name, because this class's override would also insert the schema's
    // attributes next to the rows awaiting conversion.
    QVUXAttributeTableModel::setupModelData();
    return true;
}

void QVUXUserAttributeTableModel::update()
{
    conversionFailures_.clear();
    if (!previousFormat_ || !format()) {
        previousFormat_ = nullptr;
        return;
    }
    const VUXDataTypeMgr &from = previousFormat_->getDataTypeMgr();
    const VUXDataTypeMgr &to = format()->getDataTypeMgr();
    beginResetModel();
    longestWidth_.clear();
    for (int i = 0; i < rowCount(); ++i) {
        AttributeTableRow *row = rowAt(i);
        // Uses the text saved by setFormat. Only a row without a saved text has its type read now.
        const QString text = previousTypeTexts_.value(i, getAttributeTypeStringFromRow(row));
        const auto type = from.createAttributeTypeFromString(text, kTypeEncoding);
        auto converted = type ? from.convert(*type, to) : std::nullopt;
        const QString typeName =
            converted ? findMatchingAttributeTypeName(converted->getAsString(kTypeEncoding))
                      : QString();
        // The name is empty if the old text could not be parsed, if it has no counterpart in the
        // new format, or if the counterpart is not in the new format's list. All three lead to the
        // default type.
        if (typeName.isEmpty()) {
            // The blank last row is converted too but never reported. A failed attribute "road" of
            // type "blob" is listed as "- road [blob]".
            if (!row->name.isEmpty())
                conversionFailures_ << QString("- %1 [%2]").arg(row->name, text);
            converted = to.defaultAttributeType();
            row->width.clear();
            row->precision.clear();
            setAttributeTypeForRow(converted, row);
        } else {
            row->type = typeName;
            row->width = converted->getArgument(0).value_or(QString());
            row->precision = converted->getArgument(1).value_or(QString());
        }
        setKeptType(i, converted);
        // The longest width was cleared before the loop, so widths from the old format no longer
        // count.
        noteWidth(*row);
    }
    endResetModel();
    updateCheckState();
    // The saved state serves one conversion; another update() without a new format returns at the
    // top.
    previousFormat_ = nullptr;
    previousTypeTexts_.clear();
}

QStringList QVUXUserAttributeTableModel::conversionReport(const VUXFormat &from,
                                                          const VUXFormat &to,
                                                          const QStringList &failures)
{
    // An empty list leaves the caller nothing to log. Otherwise there are five entries, the last
    // of which holds all failures, one to a line.
    if (failures.isEmpty())
        return {};
    const auto fallback = to.getDataTypeMgr().defaultAttributeType();
    return {kSeparatorLine,
            tr("List of \"%1\" attributes that failed conversion to \"%2\" attributes")
                .arg(from.format(), to.format()),
            tr("A default type of \"%1\" was used type conversion failed")
                .arg(fallback ? fallback->getAsString(kTypeEncoding) : QString()),
            kSeparatorLine, failures.join('\n')};
}

void QVUXUserAttributeTableModel::updateFromInputSchema()
{
    // The rows go even if nothing arrives at the port. removeRows sends its own signals, so it
    // runs before the model reset begins.
    if (rowCount() > 0)
        removeRows(0, rowCount());
    if (!schema() || !format())
        return;
    const QList<vxw::AttributeDef> inputs =
        schema()->inputAttributes(schema()->portName(), format()->getDataTypeMgr());
    if (inputs.isEmpty())
        return;

    beginResetModel();
    attributeNames_.clear();
    const QStringList formatNames = format()->formatAttrs();
    QStringList names;
    for (const vxw::AttributeDef &input : inputs) {
        // Attributes that the format supplies itself are not the user's and get no row here.
        if (!formatNames.contains(input.name))
            names << input.name;
    }
    const QHash<QString, QString> legal = makeLegalAttributeNames(format(), names, {}, false);
    for (const QString &name : std::as_const(names)) {
        const QString mapped = legal.value(name);
        // The port knows the attribute by its original name, while the row carries the legal one.
        // An input without a readable type gets the format's default.
        auto type = schema()->inputAttributeType(schema()->portName(), name);
        if (!type)
            type = format()->getDataTypeMgr().defaultAttributeType();
        const QString typeName =
            type ? findMatchingAttributeTypeName(type->getAsString(kTypeEncoding)) : QString();
        if (!typeName.isEmpty())
            noteWidth(*appendRowRecord(rowFor(mapped, *type, typeName), type));
        attributeNames_ << mapped;
    }
    endResetModel();
    updateCheckState();
}

void QVUXUserAttributeTableModel::updateFromSchema()
{
    if (rowCount() > 0)
        removeRows(0, rowCount());
    // Names are read afresh, since the schema may have gained or lost attributes since the last
    // load.
    attributeNames_ = schema() ? schema()->getAttrList(true, false) : QStringList();
    if (attributeNames_.isEmpty())
        return;
    beginResetModel();
    insertAttributesIntoModel();
    endResetModel();
    updateCheckState();
}

bool QVUXUserAttributeTableModel::valid(QString &message) const
{
    if (!QVUXAttributeTableModel::valid(message))
        return false;
    if (!requireOneExposed_)
        return true;
    bool named = false;
    for (const AttributeTableRow *row : unsortedData()) {
        if (row->name.isEmpty())
            continue;
        // One exposed attribute with a name is enough. Blank rows are skipped, so an exposed blank
        // row does not satisfy the rule.
        if (row->exposed)
            return true;
        named = true;
    }
    // A table without a single named attribute has nothing to expose and passes.
    if (!named)
        return true;
    message = tr("At least one attribute must be exposed");
    return false;
}
