/*
 * Lists the attributes that a format supplies, one row each, and keeps a tick for whether each is
 * exposed. Rows are built from the format's names and types, with ticks read from the schema.
 * setFormat() renews the type dictionary but leaves the rows, so update() must follow to rebuild
 * them. updateFromInputSchema() instead sets the ticks of the existing rows from the input
 * attributes.
 */
#include "featuretypes/attributes/QVUXFormatAttributeTableModel.h"

#include "platform/core/Strings.h"
#include "platform/schema/VUXDataTypeMgr.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"

QVUXFormatAttributeTableModel::QVUXFormatAttributeTableModel(const VUXFormat *format,
                                                             VUXSchema *schema, QObject *parent)
    : QVUXAttributeTableModel(format, schema, AttributeTypeEditContext::Table, parent)
{
    if (format) {
        attributeNames_ = format->formatAttrs();
        QVUXSortStringList(attributeNames_, QVUXSortOrder::Natural);
    }
    // Both are pure virtual in the base class, so its constructor cannot run them for this model.
    setupHeader();
    setupModelData();
}

void QVUXFormatAttributeTableModel::setupHeader()
{
    horizontalToolTips_ = QStringList{tr("Select or deselect all attributes"), tr("Attribute Name"),
                                      tr("Attribute Type")};
    // The labels stand at positions 0, 1 and 2 and must keep the order of ExposedColumn,
    // NameColumn and TypeColumn.
    setHorizontalHeaderLabels(QStringList{tr("Exposed"), tr("Name"), tr("Type")});
}

void QVUXFormatAttributeTableModel::setupModelData()
{
    const QStringList exposed = schema() ? schema()->getAttrList(false, true) : QStringList();
    // Rows are appended without notice to views, so the reset covers the whole loop. Nothing is
    // cleared here: a caller that rebuilds must remove the old rows first, as update() does.
    beginResetModel();
    for (const QString &name : std::as_const(attributeNames_)) {
        const auto type = format() ? format()->getDataTypeMgr().createAttributeTypeFromString(
                              format()->formatAttrType(name), format()->getAttrTypeEncoding())
                                   : std::nullopt;
        // An attribute whose type cannot be parsed gets no row, so a row number is not an index
        // into attributeNames_.
        if (!type)
            continue;
        AttributeTableRow row;
        row.exposed = exposed.contains(name);
        row.connectionStatus =
            schema() ? schema()->attributeConnectionStatus(schema()->portName(), name, false) : 0;
        row.name = name;
        row.type = type->baseName();
        row.width = type->getArgument(0).value_or(QString());
        row.precision = type->getArgument(1).value_or(QString());
        row.indexType = type->getIndexType();
        row.listElementCount = listElementCount(schema(), name);
        appendRowRecord(row, type);
    }
    endResetModel();
    updateCheckState();
}

QVariant QVUXFormatAttributeTableModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && index.column() == TypeColumn
        && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        // The cell shows the kept type's display text, since row->type holds the base name alone.
        const auto type = keptType(index.row());
        return type ? type->getAsString(AttributeType::Encoding::Qapt,
                                        AttributeType::StringFormat::Display)
                    : QString();
    }
    return QVUXAttributeTableModel::data(index, role);
}

Qt::ItemFlags QVUXFormatAttributeTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags; // the item model tester asks for none
    if (index.column() == ExposedColumn)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    // Without the editable flag, names and types stay read-only even though the view accepts every
    // edit trigger.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool QVUXFormatAttributeTableModel::setData(const QModelIndex &index, const QVariant &value,
                                            int role)
{
    if (role != Qt::CheckStateRole)
        return false;
    if (index.isValid() && index.column() == ExposedColumn) {
        AttributeTableRow *row = rowAt(index.row());
        // Only Qt::Checked, which is 2, sets the tick; a partial check, 1, clears it just as 0
        // does. The schema is not written here.
        row->exposed = value.toInt() == Qt::Checked;
        emit exposedChanged(row->exposed);
    }
    return true;
}

QVariant QVUXFormatAttributeTableModel::headerData(int section, Qt::Orientation orientation,
                                                   int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    return QVUXAttributeTableModel::headerData(section, orientation, role);
}

bool QVUXFormatAttributeTableModel::setFormat(const VUXFormat *format)
{
    if (!QVUXAttributeTableModel::setFormat(format))
        return false;
    // The qualified call picks the base version; this class's own would append the rows a second
    // time.
    QVUXAttributeTableModel::setupModelData();
    return true;
}

void QVUXFormatAttributeTableModel::update()
{
    // Removing the rows drops their kept types with them, once.
    if (rowCount() > 0)
        removeRows(0, rowCount());
    attributeNames_ = format() ? format()->formatAttrs() : QStringList();
    // Ticks are read from the schema again, so a tick held only in the old rows is lost.
    setupModelData();
    previousFormat_ = nullptr;
}

void QVUXFormatAttributeTableModel::updateFromInputSchema()
{
    if (!schema() || !format())
        return;
    const QList<vxw::AttributeDef> inputs =
        schema()->inputAttributes(schema()->portName(), format()->getDataTypeMgr());
    // With no input attributes the present ticks stay, rather than all being cleared.
    if (inputs.isEmpty())
        return;
    QSet<QString> names;
    for (const vxw::AttributeDef &input : inputs)
        names.insert(input.name);
    beginResetModel();
    for (AttributeTableRow *row : unsortedData()) {
        // For rows A, B and C and inputs B and D, only B ends up ticked, and D adds no row.
        row->exposed = names.contains(row->name);
        row->connectionStatus =
            schema()->attributeConnectionStatus(schema()->portName(), row->name, false);
    }
    endResetModel();
}
