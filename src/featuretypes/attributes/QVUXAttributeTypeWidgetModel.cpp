/*
 * Turns one type text into the single row of a table, once, at construction. The format's type
 * manager parses the text for its arguments, and the type dictionary supplies the name for the
 * Type cell. Unless both succeed the model stays empty.
 */
#include "featuretypes/attributes/QVUXAttributeTypeWidgetModel.h"

#include "platform/schema/VUXDataTypeMgr.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"

QVUXAttributeTypeWidgetModel::QVUXAttributeTypeWidgetModel(const VUXFormat *format,
                                                           VUXSchema *schema,
                                                           const QString &attributeType,
                                                           AttributeTypeEditContext context,
                                                           QObject *parent)
    : QVUXUserAttributeTableModel(format, schema, attributeType, context, parent)
    , attributeType_(attributeType)
{
    // Called here because attributeType_ is not yet set while the base constructor runs.
    setupModelData();
}

void QVUXAttributeTypeWidgetModel::setupModelData()
{
    // Fills the type dictionary before a name is looked up in it.
    QVUXAttributeTableModel::setupModelData();
    if (!format())
        return;
    const auto type = format()->getDataTypeMgr().createAttributeTypeFromString(
        attributeType_, format()->getAttrTypeEncoding());
    const QString typeName = findMatchingAttributeTypeName(attributeType_);
    if (type && !typeName.isEmpty()) {
        const QStringList names = schema() ? schema()->getAttrList(true, false) : QStringList();
        AttributeTableRow row;
        row.exposed = false;
        row.connectionStatus = VUXSchema::Unknown;
        row.name = names.value(0);
        row.value = names.isEmpty() || !schema() ? QString() : schema()->attributeValue(row.name);
        row.type = typeName;
        // Arguments 10 and 2 give width 10 and precision 2; a lone argument leaves the precision
        // empty.
        row.width = type->getArgument(0).value_or(QString());
        row.precision = type->getArgument(1).value_or(QString());
        row.indexType = type->getIndexType();
        // appendRowRecord() does not tell views, so these calls must enclose it. The range 0 to 0
        // is right only for an empty model.
        beginInsertRows({}, 0, 0);
        appendRowRecord(row, type);
        endInsertRows();
        noteWidth(row);
    }
    updateCheckState();
}
