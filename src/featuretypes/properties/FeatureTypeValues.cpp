// The editor's two reports of its feature type: change records and the value dictionary.

#include "featuretypes/properties/FeatureTypeProperties.h"
#include "featuretypes/properties/GeneralTabDestination.h"
#include "featuretypes/properties/GeneralTabNames.h"
#include "featuretypes/properties/GeneralTabSource.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"

using namespace ftpnames;
namespace model = ui::param::model;

namespace {

constexpr const char *kPropertyTypeNames[] = {
    "DYN_SCHEMA_PROP_AUTO",
    "DYN_SCHEMA_PROP_FIXED",
    "DYN_SCHEMA_PROP_FROM_ATTRIBUTE",
    "DYN_SCHEMA_PROP_FIRST_ENCOUNTERED",
};

QString propertyTypeName(int type)
{
    return QString::fromLatin1(kPropertyTypeNames[type >= 1 && type <= 3 ? type : 0]);
}

int propertyType(const QString &name)
{
    for (int type = 1; type <= 3; ++type) {
        if (name == QLatin1String(kPropertyTypeNames[type]))
            return type;
    }
    return DYN_SCHEMA_PROP_AUTO;
}

} // namespace

void FeatureTypeProperties::gatherGeneral(FeatureTypePropsInfo &record, Values *values)
{
    if (sourceTab_) {
        auto general = std::make_unique<FeatureTypeGeneralSourceInfo>();
        sourceTab_->applyChanges(schema_, kAllFeatureTypeProperties, general.get());
        record.generalInfo = std::move(general);
        return;
    }
    if (!destTab_)
        return;
    auto general = std::make_unique<FeatureTypeGeneralDestInfo>();
    destTab_->applyChanges(schema_, kAllFeatureTypeProperties, general.get(),
                           record.parametersToCreate.get());
    if (values) {
        const DynamicSchemaInfo &definition = general->newDynamicSchemaDef;
        values->insert(kName, general->newName);
        values->insert(kNameExpression, general->newNameExpression);
        values->insert(kQualifier, general->newQualifier);
        values->insert(kPortName, schema_->portName());
        values->insert(kWriter, general->newWriter);
        values->insert(kGeometry, general->newGeometry);
        values->insert(kDynamic, QString::fromLatin1(general->newDynamic ? "yes" : "no"));
        values->insert(kSources, QVUXListToQaptEncodedPartsString(general->newSchemaSources, " "));
        values->insert(kDynamicNameType, propertyTypeName(definition.featureTypeNameType()));
        values->insert(kDefinitionNameType, propertyTypeName(definition.schemaDefNameType()));
        values->insert(kDefinitionName, definition.schemaDefName());
        values->insert(kDynamicGeometryType, propertyTypeName(definition.geometryType()));
        values->insert(kDynamicGeometry, definition.geometry());
        values->insert(kAttrsToRemove,
                       QVUXListToQaptEncodedPartsString(general->newAttrsToRemove, " "));
    }
    record.generalInfo = std::move(general);
}

void FeatureTypeProperties::gatherParameters(FeatureTypePropsInfo &record, Values *values)
{
    GeneralTab *general = generalTab();
    if (!hasParameters_ || !general)
        return;
    record.parameterChanges = std::make_unique<QList<FeatureTypeParamInfo>>();
    general->collectParameterChanges(schema_, nullptr, record.parameterChanges.get(),
                                     record.parametersToCreate.get());
    if (!values)
        return;
    QString text;
    for (const FeatureTypeParamInfo &parameter : std::as_const(*record.parameterChanges)) {
        if (!text.isEmpty())
            text += ',';
        text +=
            parameter.name + ','
            + model::Parameter::encodeParameterValue(parameter.newValue, general->generalQuery());
    }
    values->insert(kFormatParameters, text);
}

std::shared_ptr<FeatureTypePropsInfo> FeatureTypeProperties::gather(Values *values)
{
    auto record = std::make_shared<FeatureTypePropsInfo>();
    record->parametersToCreate = std::make_unique<PromptReturn>();
    if (format_ && schema_) {
        gatherGeneral(*record, values);
        gatherParameters(*record, values);
        record->formatAttrInfo = std::make_unique<FeatureTypeFormatAttrInfo>();
        if (values)
            values->insert(kFormatAttributes, formatAttributes().join(u','));
    }
    record->schema = schema_;
    changes_.append(record);
    return record;
}

FeatureTypeProperties::Values FeatureTypeProperties::value()
{
    changes_.clear();
    Values values;
    gather(&values);
    return values;
}

void FeatureTypeProperties::setValue(const Values &values)
{
    if (!schema_)
        return;
    if (!isReader_) {
        schema_->setName(values.value(kName));
        schema_->setFeatureTypeName(values.value(kNameExpression));
        schema_->setNameQualifier(values.value(kQualifier));
        schema_->setPortName(values.value(kPortName));
        schema_->setGeometryType(values.value(kGeometry));
        schema_->setKeyword(values.value(kWriter));
        schema_->setDynamicSchema(values.value(kDynamic) == QLatin1String("yes"));

        DynamicSchemaInfo definition;
        definition.setFeatureTypeNameType(propertyType(values.value(kDynamicNameType)));
        const QString expression = values.value(kNameExpression);
        definition.setFeatureTypeName(expression.isEmpty() ? values.value(kName) : expression);
        definition.setGeometryType(propertyType(values.value(kDynamicGeometryType)));
        definition.setGeometry(values.value(kDynamicGeometry));
        definition.setSchemaDefNameType(propertyType(values.value(kDefinitionNameType)));
        definition.setSchemaDefName(values.value(kDefinitionName));
        definition.setAttrsToRemove(
            QVUXStringToQaptDecodedPartsList(values.value(kAttrsToRemove), " "));
        schema_->setDynamicSchemaDefintion(definition);

        const QString sources = values.value(kSources);
        schema_->setSchemaReaders(schema_->getDynamicSchema() && !sources.isEmpty()
                                      ? sources.split(u' ')
                                      : QStringList());
    }

    // Format attributes keep their types; one the feature type lacks takes the format's.
    const QStringList exposed =
        QVUXStringToQaptDecodedPartsList(values.value(kFormatAttributes), ",");
    for (const QString &name : schema_->getAttrList(false, true)) {
        if (!exposed.contains(name))
            schema_->deleteAttr(name);
    }
    for (const QString &name : exposed) {
        if (name.isEmpty())
            continue;
        const QString present = schema_->getAttrList(false, true).contains(name)
                                    ? schema_->getAttrType(name)
                                    : QString();
        schema_->addAttr(
            name, present.isEmpty() && format_ ? format_->formatAttrType(name) : present, true);
    }

    schema_->setDeflineParameters(
        QVUXStringToQaptDecodedPartsList(values.value(kFormatParameters), ","));

    if (destTab_)
        destTab_->refreshFromSchema();
}
