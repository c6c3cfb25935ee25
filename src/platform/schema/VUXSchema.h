#pragma once

#include "platform/paramdef/AttributeDef.h"
#include "platform/schema/AttributeType.h"
#include "platform/schema/FeatureTypeChangeRecords.h"
#include "vuxplatform_export.h"

#include <QList>
#include <QStringList>

#include <optional>

class VUXDataTypeMgr;

/// One feature type of a reader or writer: its name and settings, its attributes, and what
/// arrives at its input port. QVUXSchema keeps one in memory; a host's schema implements the
/// same interface over its own data.
class VUXPLATFORM_EXPORT VUXSchema
{
public:
    /// How an attribute stands towards the data that arrives at the port.
    enum ConnectionStatus { Unknown = 0, NoOutput = 1, NoInput = 2, Connected = 3 };

    virtual ~VUXSchema();

    virtual QString getName() const = 0;
    virtual void setName(const QString &name) = 0;
    /// The writer's name expression, which may refer to attribute values.
    virtual QString featureTypeName() const = 0;
    virtual void setFeatureTypeName(const QString &name) = 0;
    virtual QString getDescription() const = 0;
    /// The reader or writer that the feature type belongs to.
    virtual QString getKeyword() const = 0;
    virtual void setKeyword(const QString &keyword) = 0;
    virtual QString getNameQualifier() const = 0;
    virtual void setNameQualifier(const QString &qualifier) = 0;
    virtual QString portName() const = 0;
    virtual void setPortName(const QString &name) = 0;
    virtual QString getGeometryType() const = 0;
    virtual void setGeometryType(const QString &type) = 0;

    // Readers: merging feature types by a filter on their names
    virtual bool getMerge() const = 0;
    virtual void setMerge(bool merge) = 0;
    virtual QString getMergeFilter() const = 0;
    virtual MergeFilterType getMergeFilterType() const = 0;
    virtual bool getMergeFilterCaseSensitive() const = 0;
    virtual void setMergeFilter(const QString &filter, MergeFilterType type,
                                bool caseSensitive) = 0;

    // Writers: dynamic schema
    virtual bool getDynamicSchema() const = 0;
    virtual void setDynamicSchema(bool dynamic) = 0;
    virtual QStringList getSchemaReaders() const = 0;
    virtual void setSchemaReaders(const QStringList &readers) = 0;
    virtual DynamicSchemaInfo getDynamicSchemaDefintion() const = 0;
    virtual void setDynamicSchemaDefintion(const DynamicSchemaInfo &definition) = 0;
    virtual QStringList getAttributesToRemove() const = 0;
    virtual void setAttributesToRemove(const QStringList &names) = 0;
    virtual AttributeSource schemaSource() const = 0;
    virtual void setSchemaSource(AttributeSource source) = 0;
    /// The attributes by whose values features fan out into feature types.
    virtual QStringList getFanoutAttrList() const = 0;

    // The format's own settings of this feature type
    virtual QString getDeflineParmValue(const QString &name) const = 0;
    virtual void setDeflineParmValue(const QString &name, const QString &value) = 0;
    /// Alternating names and values.
    virtual void setDeflineParameters(const QStringList &namesAndValues) = 0;
    virtual bool deflineParmsEdited() const = 0;
    virtual void setDeflineParmsEdited(bool edited) = 0;

    // Attributes
    /// The user attributes, the format attributes or both, in their order.
    virtual QStringList getAttrList(bool userAttributes, bool formatAttributes) const = 0;
    /// The text of the type, in the format's encoding; empty for no such attribute.
    virtual QString getAttrType(const QString &name) const = 0;
    virtual void setAttrType(const QString &name, const QString &type) = 0;
    virtual QString attributeValue(const QString &name) const = 0;
    virtual void setAttributeValue(const QString &name, const QString &value) = 0;
    virtual bool attributeExposed(const QString &name) const = 0;
    virtual void setAttributeExposed(const QString &name, bool exposed) = 0;
    /// Appends the attribute, or gives one of that name the new type.
    virtual void addAttr(const QString &name, const QString &type, bool isFormatAttribute) = 0;
    virtual void deleteAttr(const QString &name) = 0;
    /// Replaces the user attributes by alternating names and types.
    virtual void setAttrs(const QStringList &namesAndTypes) = 0;
    virtual ConnectionStatus attributeConnectionStatus(const QString &port, const QString &name,
                                                       bool userAttribute) const = 0;

    // What arrives at the port
    /// The attributes, with types written for \a types.
    virtual QList<vxw::AttributeDef> inputAttributes(const QString &port,
                                                     const VUXDataTypeMgr &types) const = 0;
    virtual bool inputAttributeExists(const QString &name) const = 0;
    virtual std::optional<AttributeType> inputAttributeType(const QString &port,
                                                            const QString &name) const = 0;

    /// Whether the user may choose to read only the exposed attributes. Default: false.
    virtual bool attributesToReadEnabled() const;
    /// Whether only the exposed attributes are read. Default: false.
    virtual bool exposedAttributesOnly() const;

    /// Adds to \a info the elements `name{0}` to `name{count-1}` of the list attribute \a name
    /// ("a{}") that the feature type lacks, and removes its elements from `count` up.
    virtual void expandListAttribute(const QString &name, const QString &type, int count,
                                     FeatureTypeFormatAttrInfo *info) const;
};

/// The number of elements of the list attribute \a name ("a{}") that \a schema holds: its
/// highest index plus one. 0 for a name that is no list.
VUXPLATFORM_EXPORT int listElementCount(const VUXSchema *schema, const QString &name);
