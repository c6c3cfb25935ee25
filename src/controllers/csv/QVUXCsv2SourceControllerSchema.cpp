#include "controllers/csv/QVUXCsv2SourceController.h"

#include "controllers/csv/Csv2SchemaText.h"
#include "featuretypes/attributes/AttributeTableRow.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/QVUXSchema.h"
#include "platform/schema/VUXObjFormat.h"

#include <QGridLayout>
#include <QLayout>

using namespace ui::param;

namespace {

constexpr char kFormat[] = "CSV2";
constexpr char kSchema[] = "SCHEMA";
constexpr char kSchemaGroup[] = "SCHEMA_GROUP";
constexpr int kValueColumn = 5;
constexpr QVUXAttributeTable::Options kTableOptions{QVUXAttributeTable::FixedRows
                                                    | QVUXAttributeTable::NamesNeverEditable
                                                    | QVUXAttributeTable::AlwaysEditable};

/// The reader's format record, read once for the process.
const QHash<QString, QString> &readerProperties()
{
    static QHash<QString, QString> properties;
    if (properties.isEmpty())
        properties = QVUXFormatProperties(kFormat);
    properties.insert(VUXObjFormat::kSourceKey, "yes");
    return properties;
}

} // namespace

void QVUXCsv2SourceController::setupSchemaGroup()
{
    auto *group = qobject_cast<QVUXParameterGroup *>(view()->parameterNamed(kSchemaGroup));
    if (!group)
        return;
    delete attributeTable_;
    schema_.reset();
    format_ = std::make_unique<VUXObjFormat>(readerProperties());
    schema_ = std::make_unique<QVUXSchema>(QStringList(), format_.get());

    attributeTable_ = new QVUXUserAttributeTable(format_.get(), schema_.get(), form()->uiContext(),
                                                 AttributeTypeEditContext::Table, {kValueColumn},
                                                 kTableOptions, group);
    if (QLayout *layout = attributeTable_->layout())
        layout->setContentsMargins(0, 0, 0, 0);
    QStringList labels = attributeTable_->horizontalHeaderLabels();
    if (!labels.isEmpty()) {
        labels[0] = tr("Read");
        attributeTable_->setHorizontalHeaderLabels(labels);
    }
    if (QVUXParameter *text = view()->parameterNamed(kSchema))
        text->hide();
    QGridLayout &grid = group->getGroupLayout();
    grid.addWidget(attributeTable_, 1, 0, 1, grid.rowCount());
    updateUserAttrTableFromParameter();
}

void QVUXCsv2SourceController::updateUserAttrTableFromParameter()
{
    const model::Parameter *text = form()->parameterByName(kSchema);
    if (!text || !attributeTable_)
        return;
    schema_->setAttrs({});
    for (const csv2schema::Attribute &attribute :
         csv2schema::attributes(text->displayValueString())) {
        schema_->addAttr(attribute.name, attribute.type, false);
        schema_->setAttributeExposed(attribute.name, attribute.isRead);
    }
    // Loading the table must not write it back.
    disconnect(attributeTable_, &QVUXAttributeTable::tableDataChanged, this,
               &QVUXCsv2SourceController::onUserAttributesChanged);
    attributeTable_->updateFromSchema();
    attributeTable_->resizeColumnsToContents();
    connect(attributeTable_, &QVUXAttributeTable::tableDataChanged, this,
            &QVUXCsv2SourceController::onUserAttributesChanged, Qt::UniqueConnection);
}

void QVUXCsv2SourceController::onUserAttributesChanged()
{
    updateParameterFromUserAttrTable();
}

void QVUXCsv2SourceController::updateParameterFromUserAttrTable()
{
    model::Parameter *text = form()->parameterByName(kSchema);
    if (!text || !attributeTable_)
        return;
    QList<csv2schema::Attribute> attributes;
    for (const AttributeTableRow *row : attributeTable_->rows(true)) {
        const auto type = attributeTable_->createAttributeTypeFromRow(row);
        attributes.append({row->name,
                           type ? type->getAsString(format_->getAttrTypeEncoding(),
                                                    AttributeType::StringFormat::Full)
                                : attributeTable_->attributeTypeStringFromRow(row),
                           row->exposed});
    }
    text->setDisplayValue(csv2schema::join(attributes), def::ValueType::Literal);
    updatePreview();
}

void QVUXCsv2SourceController::updateSchemaEditability()
{
    if (!attributeTable_)
        return;
    const bool editable = usesCustomSchema();
    attributeTable_->setEditable(editable);
    attributeTable_->setSelectionEditable(editable);
}
