/*
 * Copies a feature type between the in-memory schema and the attributes of an engine feature.
 * Construction loads it once; changes then stay in the schema until store() rewrites the feature.
 * Both directions share the key names below, so an added property needs its key, a line in load()
 * and one in store(). Names sort the attributes: a leading asterisk marks a format attribute,
 * vux_ftp_ marks the schema's own data, and the rest are user attributes. Without a feature,
 * loading and storing do nothing.
 */
#include "platform/schema/VUXObjSchema.h"

#include "platform/core/IVUXFeature.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXString.h"

namespace {

// The property, value and parameter keys below all have to begin with this; otherwise load() would
// take them for user attributes.
constexpr char kPrefix[] = "vux_ftp_";
constexpr char kFormatAttributePrefix[] = "*";
constexpr char kValuePrefix[] = "vux_ftp_value.";
constexpr char kParameterPrefix[] = "vux_ftp_parameter.";

// The keys of the feature type's own properties.
constexpr char kKeyword[] = "vux_ftp_keyword";
constexpr char kNameExpression[] = "vux_ftp_name_expression";
constexpr char kQualifier[] = "vux_ftp_qualifier";
constexpr char kPort[] = "vux_ftp_port";
constexpr char kGeometry[] = "vux_ftp_geometry";
constexpr char kMerge[] = "vux_ftp_merge";
constexpr char kMergeFilter[] = "vux_ftp_merge_filter";
constexpr char kMergeFilterType[] = "vux_ftp_merge_filter_type";
constexpr char kMergeCaseSensitive[] = "vux_ftp_merge_case_sensitive";
constexpr char kDynamic[] = "vux_ftp_dynamic";
constexpr char kSchemaReaders[] = "vux_ftp_schema_readers";
constexpr char kDefinition[] = "vux_ftp_dynamic_definition";
constexpr char kAttrsToRemove[] = "vux_ftp_attributes_to_remove";
constexpr char kSchemaSource[] = "vux_ftp_schema_source";
constexpr char kParameterNames[] = "vux_ftp_parameters";
constexpr char kParametersEdited[] = "vux_ftp_parameters_edited";

// The sequenced list keeps the attribute order, which load() needs for the user attributes; the
// full list lets store() clear the feature. The result is a separate list, so store() can remove
// attributes while walking it.
QStringList names(const IVUXFeature &feature, bool sequenced)
{
    QVUXStringArray array;
    if (sequenced)
        feature.getSequencedAttributeList(array);
    else
        feature.getAllAttributeNames(array);
    return array.toQStringList();
}

QString attribute(const IVUXFeature &feature, const QString &name)
{
    QVUXString value;
    feature.getAttribute(QVUXString(name).data(), value);
    return value.toQString();
}

void setAttribute(IVUXFeature &feature, const QString &name, const QString &value)
{
    // The temporaries behind both data() pointers live until the call returns.
    feature.setAttribute(QVUXString(name).data(), QVUXString(value).data());
}

QString flag(bool on)
{
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

// Writes seven parts whose order decodeDefinition() relies on. The attributes to remove are joined
// first, so that they form a single part of the outer list.
QString encodeDefinition(const DynamicSchemaInfo &definition)
{
    return QVUXListToString(
        {QString::number(definition.featureTypeNameType()), definition.featureTypeName(),
         QString::number(definition.schemaDefNameType()), definition.schemaDefName(),
         QString::number(definition.geometryType()), definition.geometry(),
         QVUXListToString(definition.attrsToRemove(), ",")},
        ",");
}

DynamicSchemaInfo decodeDefinition(const QString &text)
{
    // The calls to value() give an empty string past the end, so a missing or short definition
    // decodes to zeros and empty texts rather than failing.
    const QStringList parts = QVUXStringToList(text, ",");
    DynamicSchemaInfo definition;
    definition.setFeatureTypeNameType(parts.value(0).toInt());
    definition.setFeatureTypeName(parts.value(1));
    definition.setSchemaDefNameType(parts.value(2).toInt());
    definition.setSchemaDefName(parts.value(3));
    definition.setGeometryType(parts.value(4).toInt());
    definition.setGeometry(parts.value(5));
    definition.setAttrsToRemove(QVUXStringToList(parts.value(6), ","));
    return definition;
}

} // namespace

VUXObjSchema::VUXObjSchema(IVUXFeature *feature, const VUXFormat *format)
    : QVUXSchema({}, format)
    , feature_(feature)
{
    load();
}

void VUXObjSchema::load()
{
    if (!feature_)
        return;
    const IVUXFeature &feature = *feature_;
    QVUXString featureType;
    feature.getFeatureType(featureType);
    setName(featureType.toQString());

    QStringList userAttributes;
    for (const QString &name : names(feature, true)) {
        if (name.startsWith(kFormatAttributePrefix))
            addAttr(name.mid(1), attribute(feature, name), true);
        else if (!name.startsWith(kPrefix))
            userAttributes << name << attribute(feature, name);
    }
    setAttrs(userAttributes);
    // Values wait for a second pass, when the attributes they belong to have been set. The key
    // vux_ftp_value.width yields the name width.
    for (const QString &name : names(feature, true)) {
        if (name.startsWith(kValuePrefix))
            setAttributeValue(name.mid(int(strlen(kValuePrefix))), attribute(feature, name));
    }

    const auto text = [&feature](const char *key) {
        return attribute(feature, QString::fromLatin1(key));
    };
    setKeyword(text(kKeyword));
    setFeatureTypeName(text(kNameExpression));
    setNameQualifier(text(kQualifier));
    setPortName(text(kPort));
    setGeometryType(text(kGeometry));
    setMerge(text(kMerge) == "yes");
    // Missing entries differ in effect: merging and dynamic schema need an explicit yes, while
    // case sensitivity stays on unless the text is no. An absent filter type converts to 0.
    setMergeFilter(text(kMergeFilter), MergeFilterType(text(kMergeFilterType).toInt()),
                   text(kMergeCaseSensitive) != "no");
    setDynamicSchema(text(kDynamic) == "yes");
    setSchemaReaders(QVUXStringToList(text(kSchemaReaders), ","));
    setDynamicSchemaDefintion(decodeDefinition(text(kDefinition)));
    setAttributesToRemove(QVUXStringToList(text(kAttrsToRemove), ","));
    // Set only when stored, so a feature without this entry keeps the source the schema started
    // with instead of being given 0.
    if (!text(kSchemaSource).isEmpty())
        setSchemaSource(AttributeSource(text(kSchemaSource).toInt()));
    QStringList parameters;
    // The name list fixes which parameters are read and in what order; each value has a key of its
    // own, such as vux_ftp_parameter.width.
    for (const QString &name : QVUXStringToList(text(kParameterNames), ","))
        parameters << name << attribute(feature, QLatin1String(kParameterPrefix) + name);
    setDeflineParameters(parameters);
    setDeflineParmsEdited(text(kParametersEdited) == "yes");
}

void VUXObjSchema::determineAttrs(const QStringList &order, const FeatureTypeUserAttrInfo &info)
{
    // Names that info does not define are skipped, and the values follow only after setAttrs() has
    // replaced the user attributes. The feature itself is unchanged until store().
    QStringList namesAndTypes;
    for (const QString &name : order) {
        if (info.attrDefs.contains(name))
            namesAndTypes << name << info.attrDefs.value(name).typeText;
    }
    setAttrs(namesAndTypes);
    for (const QString &name : order) {
        if (info.attrDefs.contains(name))
            setAttributeValue(name, info.attrDefs.value(name).value);
    }
}

void VUXObjSchema::store()
{
    if (!feature_)
        return;
    IVUXFeature &feature = *feature_;
    // Old attributes go first, or those deleted or renamed in the schema would remain and be
    // loaded again.
    for (const QString &name : names(feature, false))
        feature.removeAttribute(QVUXString(name).data());
    feature.setFeatureType(QVUXString(getName()).data());

    for (const QString &name : getAttrList(true, false))
        setAttribute(feature, name, getAttrType(name));
    for (const QString &name : getAttrList(false, true))
        setAttribute(feature, QLatin1String(kFormatAttributePrefix) + name, getAttrType(name));
    for (const QString &name : getAttrList(true, true)) {
        // Only non-empty values are written; load() then sets none for the other attributes.
        if (!attributeValue(name).isEmpty())
            setAttribute(feature, QLatin1String(kValuePrefix) + name, attributeValue(name));
    }

    setAttribute(feature, kKeyword, getKeyword());
    setAttribute(feature, kNameExpression, featureTypeName());
    setAttribute(feature, kQualifier, getNameQualifier());
    setAttribute(feature, kPort, portName());
    setAttribute(feature, kGeometry, getGeometryType());
    setAttribute(feature, kMerge, flag(getMerge()));
    setAttribute(feature, kMergeFilter, getMergeFilter());
    setAttribute(feature, kMergeFilterType, QString::number(int(getMergeFilterType())));
    setAttribute(feature, kMergeCaseSensitive, flag(getMergeFilterCaseSensitive()));
    setAttribute(feature, kDynamic, flag(getDynamicSchema()));
    setAttribute(feature, kSchemaReaders, QVUXListToString(getSchemaReaders(), ","));
    setAttribute(feature, kDefinition, encodeDefinition(getDynamicSchemaDefintion()));
    setAttribute(feature, kAttrsToRemove, QVUXListToString(getAttributesToRemove(), ","));
    setAttribute(feature, kSchemaSource, QString::number(int(schemaSource())));
    setAttribute(feature, kParametersEdited, flag(deflineParmsEdited()));
    const QStringList parameters = deflineParameterNames();
    setAttribute(feature, kParameterNames, QVUXListToString(parameters, ","));
    for (const QString &name : parameters)
        setAttribute(feature, QLatin1String(kParameterPrefix) + name, getDeflineParmValue(name));
}
