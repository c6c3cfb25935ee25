/*
 * Answers attribute questions from an ordered list with a name index beside it, and questions
 * about incoming attributes from the UI context. Lookups by name go through find(), so positions_
 * has to agree with attributes_: addAttr() extends the index and removals rebuild it. Incoming
 * types are first brought to the schema's own format, if it has one, and inputAttributes() then
 * fits them to the manager that the caller passes.
 */
#include "platform/schema/QVUXSchema.h"

#include "platform/paramdef/IUIContext.h"
#include "platform/schema/VUXDataTypeMgr.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXObjFormat.h"

QVUXSchema::QVUXSchema(const QStringList &namesAndTypes, const VUXFormat *format,
                       ui::param::def::IUIContext *context)
    : format_(format)
    , context_(context)
{
    setAttrs(namesAndTypes);
}

QString QVUXSchema::getDescription() const
{
    // Tells feature types apart where several of one writer are listed together.
    const QString name = qualifier_.isEmpty() ? name_ : qualifier_ + '.' + name_;
    const QString keyword = getKeyword();
    return keyword.isEmpty() ? name : QString("%1 [%2]").arg(name, keyword);
}

QString QVUXSchema::getKeyword() const
{
    // A keyword set on the schema wins over that of the format; with neither, the empty text makes
    // getDescription() leave out the brackets.
    if (!keyword_.isEmpty() || !format_)
        return keyword_;
    return format_->keyword();
}

void QVUXSchema::setMergeFilter(const QString &filter, MergeFilterType type, bool caseSensitive)
{
    mergeFilter_ = filter;
    mergeFilterType_ = type;
    mergeCaseSensitive_ = caseSensitive;
}

void QVUXSchema::setDynamicSchemaDefintion(const DynamicSchemaInfo &definition)
{
    dynamicDefinition_ = definition;
}

QString QVUXSchema::getDeflineParmValue(const QString &name) const
{
    // Looking for the entry, not for a non-empty text, lets a value stored as empty hide the
    // format's default.
    const auto value = deflineValues_.constFind(name);
    if (value != deflineValues_.constEnd())
        return *value;
    return format_ ? format_->deflineParmDefaultValue(name) : QString();
}

void QVUXSchema::setDeflineParmValue(const QString &name, const QString &value)
{
    // Setting a known name again changes the value but keeps its place in the order.
    if (!deflineNames_.contains(name))
        deflineNames_ << name;
    deflineValues_.insert(name, value);
}

void QVUXSchema::setDeflineParameters(const QStringList &namesAndValues)
{
    deflineNames_.clear();
    deflineValues_.clear();
    for (int i = 0; i + 1 < namesAndValues.size(); i += 2)
        setDeflineParmValue(namesAndValues[i], namesAndValues[i + 1]);
}

QVUXSchema::Attribute *QVUXSchema::find(const QString &name)
{
    const auto position = positions_.constFind(name);
    // The pointer goes into attributes_ and must not be kept across an addition or removal.
    return position == positions_.constEnd() ? nullptr : &attributes_[*position];
}

void QVUXSchema::reindex()
{
    positions_.clear();
    // An erased attribute shifts those after it: with a, b, c at 0, 1, 2, removing a leaves b at 0
    // and c at 1, which the old index would miss.
    for (int i = 0; i < attributes_.size(); ++i)
        positions_.insert(attributes_[i].name, i);
}

const QVUXSchema::Attribute *QVUXSchema::find(const QString &name) const
{
    return const_cast<QVUXSchema *>(this)->find(name);
}

QStringList QVUXSchema::getAttrList(bool userAttributes, bool formatAttributes) const
{
    QStringList names;
    for (const Attribute &attribute : attributes_) {
        // The attribute's kind picks which flag decides, so passing both gives the whole list in
        // its order and passing neither gives none.
        if (attribute.isFormatAttribute ? formatAttributes : userAttributes)
            names << attribute.name;
    }
    return names;
}

QString QVUXSchema::getAttrType(const QString &name) const
{
    const Attribute *attribute = find(name);
    return attribute ? attribute->type : QString();
}

void QVUXSchema::setAttrType(const QString &name, const QString &type)
{
    if (Attribute *attribute = find(name))
        attribute->type = type;
}

QString QVUXSchema::attributeValue(const QString &name) const
{
    const Attribute *attribute = find(name);
    return attribute ? attribute->value : QString();
}

void QVUXSchema::setAttributeValue(const QString &name, const QString &value)
{
    if (Attribute *attribute = find(name))
        attribute->value = value;
}

bool QVUXSchema::attributeExposed(const QString &name) const
{
    const Attribute *attribute = find(name);
    return attribute && attribute->exposed;
}

void QVUXSchema::setAttributeExposed(const QString &name, bool exposed)
{
    if (Attribute *attribute = find(name))
        attribute->exposed = exposed;
}

void QVUXSchema::addAttr(const QString &name, const QString &type, bool isFormatAttribute)
{
    // For a known name only the type changes: value, exposure and isFormatAttribute stay, even if
    // the call passes another flag.
    if (Attribute *attribute = find(name)) {
        attribute->type = type;
        return;
    }
    // The size before the append is the new attribute's position, so the order of these two steps
    // matters.
    positions_.insert(name, int(attributes_.size()));
    attributes_.append({name, type, {}, true, isFormatAttribute});
}

void QVUXSchema::deleteAttr(const QString &name)
{
    removeAttributes([&](const Attribute &attribute) { return attribute.name == name; });
}

void QVUXSchema::setAttrs(const QStringList &namesAndTypes)
{
    // Format attributes survive; user attributes go with their values and exposure, even those
    // that are listed again.
    removeAttributes([](const Attribute &attribute) { return !attribute.isFormatAttribute; });
    for (int i = 0; i + 1 < namesAndTypes.size(); i += 2)
        addAttr(namesAndTypes[i], namesAndTypes[i + 1], false);
}

QList<vxw::AttributeDef> QVUXSchema::portAttributes(const QString &port) const
{
    return context_ ? context_->getPortAttributes(port) : QList<vxw::AttributeDef>();
}

VUXSchema::ConnectionStatus QVUXSchema::attributeConnectionStatus(const QString &port,
                                                                  const QString &name,
                                                                  bool userAttribute) const
{
    Q_UNUSED(userAttribute)
    if (!context_ || (format_ && format_->isSource()))
        return Unknown;
    // An empty list here means a port without inputs, as a missing context has already given
    // Unknown.
    for (const vxw::AttributeDef &input : portAttributes(port)) {
        if (input.name == name)
            return Connected;
    }
    return NoInput;
}

QList<vxw::AttributeDef> QVUXSchema::inputAttributes(const QString &port,
                                                     const VUXDataTypeMgr &types) const
{
    QList<vxw::AttributeDef> inputs = portAttributes(port);
    for (vxw::AttributeDef &input : inputs) {
        // Looks the name up on the port again, so of two inputs with the same name both get the
        // type of the first.
        const auto type = inputAttributeType(port, input.name);
        const auto own =
            type ? (type->isGeneric() ? types.makeFormatSpecific(*type)
                                      : types.createAttributeTypeFromString(type->getAsString()))
                 : std::nullopt;
        // An attribute whose type the manager can't match stays in the list, with empty type text.
        input.type = own ? own->getAsString() : QString();
        input.format = format_ ? format_->format() : QString();
    }
    return inputs;
}

bool QVUXSchema::inputAttributeExists(const QString &name) const
{
    for (const vxw::AttributeDef &input : portAttributes(portName_)) {
        if (input.name == name)
            return true;
    }
    return false;
}

std::optional<AttributeType> QVUXSchema::inputAttributeType(const QString &port,
                                                            const QString &name) const
{
    for (const vxw::AttributeDef &input : portAttributes(port)) {
        if (input.name != name)
            continue;
        const auto type = AttributeType::parse(input.type);
        if (!type || !format_)
            return type;
        const VUXDataTypeMgr &own = format_->getDataTypeMgr();
        // Generic types come before the format test, since they need just the schema's own
        // mappings: vux_varchar(20) becomes char(20) where the first mapping that fits pairs
        // char(width) with vux_varchar(width).
        if (type->isGeneric())
            return own.makeFormatSpecific(*type);
        // An input without a format name is read as the schema's own; its type text must then be
        // known to the schema's manager.
        if (input.format.isEmpty() || input.format == format_->format())
            return own.createAttributeTypeFromString(input.type);
        // A foreign type goes through the generic type, which needs the mappings of the format it
        // came from.
        const auto source = VUXObjFormat::create(input.format, FormatDirection::Writer);
        return source->getDataTypeMgr().convert(*type, own);
    }
    return std::nullopt;
}

void QVUXSchema::setAttributesToRead(bool enabled, bool exposedOnly)
{
    attributesToReadEnabled_ = enabled;
    exposedOnly_ = exposedOnly;
}
