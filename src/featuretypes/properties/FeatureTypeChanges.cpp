/*
 * Writes a change record into a schema: general properties first, then user attributes, format
 * attributes and parameters. Each part is optional and a null one is skipped. The general part is
 * narrowed at run time to its reader or writer kind, and its property mask decides which of the
 * kind's own fields are copied. The schema is changed in place, step by step, so the order of the
 * steps shapes the result.
 */
#include "featuretypes/properties/FeatureTypeChanges.h"

#include "platform/schema/VUXSchema.h"

FeatureTypeGeneralInfo::~FeatureTypeGeneralInfo() = default;

FeatureTypePropsInfo::FeatureTypePropsInfo() = default;
FeatureTypePropsInfo::~FeatureTypePropsInfo() = default;

namespace {

void applyGeneral(const FeatureTypeGeneralInfo &general, bool isReader, VUXSchema &schema)
{
    if (!general.newWriter.isEmpty())
        schema.setKeyword(general.newWriter);
    if (!general.newName.isEmpty())
        schema.setName(general.newName);
    // Compared with the old value instead of tested for emptiness, so that clearing a qualifier is
    // applied too.
    if (general.newQualifier != general.oldQualifier)
        schema.setNameQualifier(general.newQualifier);

    if (isReader) {
        const auto *source = dynamic_cast<const FeatureTypeGeneralSourceInfo *>(&general);
        if (source && general.has(FeatureTypeProperty::Merge)) {
            schema.setMerge(source->newMerge);
            schema.setMergeFilter(source->newFilter, MergeFilterType(source->newFilterType),
                                  source->newCaseSensitive);
        }
        return;
    }
    const auto *dest = dynamic_cast<const FeatureTypeGeneralDestInfo *>(&general);
    if (!dest)
        return;
    // When a plain name replaces an expression, the new expression is empty but differs from the
    // old one, so the empty text is passed on as well.
    if (general.has(FeatureTypeProperty::Name)
        && dest->newNameExpression != dest->oldNameExpression)
        schema.setFeatureTypeName(dest->newNameExpression);
    if (general.has(FeatureTypeProperty::Geometry))
        schema.setGeometryType(dest->newGeometry);
    // With kDynamicSettingsProperties the mask is 32 + 64 + 256 = 352: this step, the schema
    // sources and the definition run, while 352 & 128 is 0 and the attributes to remove stay as
    // they are.
    if (general.has(FeatureTypeProperty::Dynamic))
        schema.setDynamicSchema(dest->newDynamic);
    if (general.has(FeatureTypeProperty::SchemaSources))
        schema.setSchemaReaders(dest->newSchemaSources);
    if (general.has(FeatureTypeProperty::AttrsToRemove))
        schema.setAttributesToRemove(dest->newAttrsToRemove);
    if (general.has(FeatureTypeProperty::DynamicDefinition))
        schema.setDynamicSchemaDefintion(dest->newDynamicSchemaDef);
}

void replaceUserAttributes(const FeatureTypeUserAttrInfo &info, VUXSchema &schema)
{
    QStringList namesAndTypes;
    // Builds a flat list of name, type, name, type in attrOrder's order. A name without a
    // definition is left out whole, which keeps the pairs aligned.
    for (const QString &name : info.attrOrder) {
        if (info.attrDefs.contains(name))
            namesAndTypes << name << info.attrDefs.value(name).typeText;
    }
    schema.setAttrs(namesAndTypes);
    for (auto it = info.attrDefs.cbegin(); it != info.attrDefs.cend(); ++it)
        schema.setAttributeValue(it.key(), it->value);
}

} // namespace

void applyFeatureTypeChanges(const FeatureTypePropsInfo &record, bool isReader, VUXSchema *schema,
                             const DetermineAttributes &determine)
{
    VUXSchema *target = schema ? schema : record.schema;
    if (!target)
        return;
    if (record.generalInfo)
        applyGeneral(*record.generalInfo, isReader, *target);

    if (const FeatureTypeUserAttrInfo *user = record.userAttrInfo.get()) {
        if (user->determineAttrs) {
            if (determine)
                determine(*user);
            else
                replaceUserAttributes(*user, *target);
            // Only the edited feature type's record carries a choice of source.
            if (user->newAttributeSource != user->oldAttributeSource)
                target->setSchemaSource(AttributeSource(user->newAttributeSource));
        }
        // Removal comes before adding, so a name in both lists ends up present with its new type.
        // Type changes come last and can reach attributes added just before.
        for (const QString &name : user->attrsToRemove)
            target->deleteAttr(name);
        for (const FeatureTypeAttrToAddInfo &attribute : user->attrsToAdd)
            target->addAttr(attribute.name, attribute.type, attribute.flag);
        for (const FeatureTypeAttrToAddInfo &attribute : user->attrTypeChanges)
            target->setAttrType(attribute.name, attribute.newType);
    }
    if (const FeatureTypeFormatAttrInfo *format = record.formatAttrInfo.get()) {
        for (const QString &name : format->attrsToRemove)
            target->deleteAttr(name);
        for (const FeatureTypeAttrToAddInfo &attribute : format->attrsToAdd)
            target->addAttr(attribute.name, attribute.type, attribute.flag);
    }
    if (record.parameterChanges) {
        // Every listed parameter is written, without comparing it with its old value.
        for (const FeatureTypeParamInfo &parameter : *record.parameterChanges)
            target->setDeflineParmValue(parameter.name, parameter.newValue);
    }
}
