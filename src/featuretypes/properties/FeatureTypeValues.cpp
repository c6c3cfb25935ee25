// The editor's two reports of its feature type: change records and the value dictionary.

#include "featuretypes/properties/FeatureTypeProperties.h"
#include "featuretypes/properties/GeneralTabDestination.h"
#include "featuretypes/properties/GeneralTabNames.h"
#include "featuretypes/properties/GeneralTabSource.h"
#include "featuretypes/tabs/FormatAttributesTab.h"
#include "featuretypes/tabs/UserAttributesTab.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"

using namespace ftpnames;
namespace model = ui::param::model;

namespace {

// An entry's index is the numeric type it stands for, and both conversions below rely on that;
// reordering the table would change what a stored dictionary means.
constexpr const char *kPropertyTypeNames[] = {
    "DYN_SCHEMA_PROP_AUTO",
    "DYN_SCHEMA_PROP_FIXED",
    "DYN_SCHEMA_PROP_FROM_ATTRIBUTE",
    "DYN_SCHEMA_PROP_FIRST_ENCOUNTERED",
};

// A type outside 1 to 3 falls back to entry 0, so 4 and -1 both give DYN_SCHEMA_PROP_AUTO and the
// table is not read out of bounds.
QString propertyTypeName(int type)
{
    return QString::fromLatin1(kPropertyTypeNames[type >= 1 && type <= 3 ? type : 0]);
}

int propertyType(const QString &name)
{
    // The search starts at 1 because entry 0 needs no match: its name, an unknown name and the
    // empty string from a missing key all end at the return below.
    for (int type = 1; type <= 3; ++type) {
        if (name == QLatin1String(kPropertyTypeNames[type]))
            return type;
    }
    return DYN_SCHEMA_PROP_AUTO;
}

} // namespace

// Fills the record's general part from whichever tab exists, trying the source tab first. That
// branch returns before the dictionary is touched, so a source tab's general settings appear only
// in the record.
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
        // setValue() decodes this list with the same space separator, so the two must change
        // together.
        values->insert(kAttrsToRemove,
                       QVUXListToQaptEncodedPartsString(general->newAttrsToRemove, " "));
    }
    // Ownership passes last: the dictionary lines read through general, which is null after the
    // move.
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
    // Names and values alternate in one comma-separated text: A set to 1 and B set to 2 give
    // A,1,B,2. Values are encoded because setValue() cuts the text at commas again.
    for (const FeatureTypeParamInfo &parameter : std::as_const(*record.parameterChanges)) {
        if (!text.isEmpty())
            text += ',';
        text +=
            parameter.name + ','
            + model::Parameter::encodeParameterValue(parameter.newValue, general->generalQuery());
    }
    values->insert(kFormatParameters, text);
}

void FeatureTypeProperties::gatherAttributes(FeatureTypePropsInfo &record, Values *values)
{
    if (userAttrsTab_) {
        record.userAttrInfo = std::make_unique<FeatureTypeUserAttrInfo>();
        userAttrsTab_->applyChanges(schema_, nullptr, nullptr, record.userAttrInfo.get());
        if (values) {
            const FeatureTypeUserAttrInfo &info = *record.userAttrInfo;
            QString attributes;
            QString attributeValues;
            // attrOrder sets the order of both texts, and a name without a definition is left out
            // of both, so that the nth value belongs to the nth pair of name and type.
            for (const QString &name : info.attrOrder) {
                if (!info.attrDefs.contains(name))
                    continue;
                // The test looks at attributes, which is not empty once a name is in, and not at
                // attributeValues, which can be. An empty value followed by 5 must give ",5";
                // testing the value text would give "5" and move it to the first attribute.
                const QString separator = attributes.isEmpty() ? QString() : QStringLiteral(",");
                attributes += separator + QVUXQaptEncode(name) + ','
                              + QVUXQaptEncode(info.attrDefs.value(name).typeText);
                attributeValues += separator + QVUXQaptEncode(info.attrDefs.value(name).value);
            }
            values->insert(kUserAttributes, attributes);
            values->insert(kUserAttributeValues, attributeValues);
            values->insert(kAttributeSource, QString::number(info.newAttributeSource));
        }
    }
    // Created even without a Format Attributes tab, so this part of the record is non-null, while
    // userAttrInfo stays null without its tab.
    record.formatAttrInfo = std::make_unique<FeatureTypeFormatAttrInfo>();
    if (formatAttrsTab_)
        formatAttrsTab_->applyChanges(schema_, nullptr, nullptr, record.formatAttrInfo.get());
    if (values)
        values->insert(kFormatAttributes, formatAttributes().join(u','));
}

// Collects one record and, when values is given, the matching dictionary entries. The record is
// also appended to changes_, and both pointers share it, so a caller's later edits to it show up
// there. Without a format or schema the record carries no tab data.
std::shared_ptr<FeatureTypePropsInfo> FeatureTypeProperties::gather(Values *values)
{
    auto record = std::make_shared<FeatureTypePropsInfo>();
    record->parametersToCreate = std::make_unique<PromptReturn>();
    if (format_ && schema_) {
        gatherGeneral(*record, values);
        gatherParameters(*record, values);
        gatherAttributes(*record, values);
    }
    record->schema = schema_;
    changes_.append(record);
    return record;
}

FeatureTypeProperties::Values FeatureTypeProperties::value()
{
    // Drops the records of earlier calls, so that changes_ ends with just the one gathered here.
    changes_.clear();
    Values values;
    gather(&values);
    return values;
}

// Writes the dictionary into the schema and then has the tabs reload from it. A missing key reads
// as an empty string, so a dictionary without a writer's name or geometry passes on an empty one
// instead of keeping the old.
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
        // With no name expression the plain name stands in: an empty expression and the name roads
        // give roads.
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

    // Without a User Attributes tab the dictionary holds no user attributes to set.
    if (userAttrsTab_) {
        schema_->setSchemaSource(AttributeSource(values.value(kAttributeSource).toInt()));
        const QStringList namesAndTypes =
            QVUXStringToQaptDecodedPartsList(values.value(kUserAttributes), ",");
        schema_->setAttrs(namesAndTypes);
        if (values.contains(kUserAttributeValues)) {
            const QStringList attributeValues =
                QVUXStringToQaptDecodedPartsList(values.value(kUserAttributeValues), ",");
            // Names and types alternate, so i / 2 is the value's index: with a,int,b,text and 1,2
            // the round at i = 2 gives b the value 2. The loop stops at whichever list ends first.
            for (int i = 0; i + 1 < namesAndTypes.size() && i / 2 < attributeValues.size(); i += 2)
                schema_->setAttributeValue(namesAndTypes.at(i), attributeValues.at(i / 2));
        }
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

    // The tabs reload last because they take their contents from the schema, which must be
    // complete by then.
    if (userAttrsTab_)
        userAttrsTab_->refreshFromSchema();
    if (formatAttrsTab_)
        formatAttrsTab_->refreshFromSchema();
    if (destTab_)
        destTab_->refreshFromSchema();
}
