#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The change records that the feature type editor gives to whoever applies them to a schema,
// as far as the schema interface itself takes them. The records of the general tab and the
// record that holds one feature type's changes stand beside the editor.

/// Where a writer's feature type takes its attributes from.
enum class AttributeSource : int { Automatic = 0, Manual = 1, Dynamic = 2 };

/// How a reader's merge filter matches feature type names.
enum class MergeFilterType : int { Exact = 0, Wildcard = 1, RegularExpression = 2 };

/// How one property of a dynamic writer's schema is found.
enum DynamicSchemaPropType : int {
    DYN_SCHEMA_PROP_AUTO = 0,
    DYN_SCHEMA_PROP_FIXED = 1,
    DYN_SCHEMA_PROP_FROM_ATTRIBUTE = 2,
    DYN_SCHEMA_PROP_FIRST_ENCOUNTERED = 3,
};

class VUXPLATFORM_EXPORT IDynamicSchemaInfo
{
public:
    virtual ~IDynamicSchemaInfo();

    virtual int featureTypeNameType() const = 0;
    virtual void setFeatureTypeNameType(int type) = 0;
    virtual QString featureTypeName() const = 0;
    virtual void setFeatureTypeName(const QString &name) = 0;
    virtual int schemaDefNameType() const = 0;
    virtual void setSchemaDefNameType(int type) = 0;
    virtual QString schemaDefName() const = 0;
    virtual void setSchemaDefName(const QString &name) = 0;
    virtual int geometryType() const = 0;
    virtual void setGeometryType(int type) = 0;
    virtual QString geometry() const = 0;
    virtual void setGeometry(const QString &geometry) = 0;
    virtual QStringList attrsToRemove() const = 0;
    virtual void setAttrsToRemove(const QStringList &names) = 0;
    virtual bool isAuto() const = 0;
};

/// A dynamic writer's schema: how its feature type name, its schema definition name and its
/// geometry are found, and which attributes it leaves out.
class VUXPLATFORM_EXPORT DynamicSchemaInfo : public IDynamicSchemaInfo
{
public:
    int featureTypeNameType() const override { return featureTypeNameType_; }
    void setFeatureTypeNameType(int type) override { featureTypeNameType_ = type; }
    QString featureTypeName() const override { return featureTypeName_; }
    void setFeatureTypeName(const QString &name) override { featureTypeName_ = name; }
    int schemaDefNameType() const override { return schemaDefNameType_; }
    void setSchemaDefNameType(int type) override { schemaDefNameType_ = type; }
    QString schemaDefName() const override { return schemaDefName_; }
    void setSchemaDefName(const QString &name) override { schemaDefName_ = name; }
    int geometryType() const override { return geometryType_; }
    void setGeometryType(int type) override { geometryType_ = type; }
    QString geometry() const override { return geometry_; }
    void setGeometry(const QString &geometry) override { geometry_ = geometry; }
    QStringList attrsToRemove() const override { return attrsToRemove_; }
    void setAttrsToRemove(const QStringList &names) override { attrsToRemove_ = names; }
    /// True while all three properties are found automatically.
    bool isAuto() const override;

    bool operator==(const DynamicSchemaInfo &other) const;

private:
    int featureTypeNameType_ = DYN_SCHEMA_PROP_AUTO;
    QString featureTypeName_;
    int schemaDefNameType_ = DYN_SCHEMA_PROP_AUTO;
    QString schemaDefName_;
    int geometryType_ = DYN_SCHEMA_PROP_AUTO;
    QString geometry_;
    QStringList attrsToRemove_;
};

/// An attribute to add, or whose type changes to newType. flag is the third argument of
/// VUXSchema::addAttr: true for a format attribute.
struct FeatureTypeAttrToAddInfo
{
    QString name;
    QString type;
    QString newType;
    bool flag = false;

    bool operator==(const FeatureTypeAttrToAddInfo &) const = default;
};

/// The format attributes that become exposed or hidden.
struct FeatureTypeFormatAttrInfo
{
    QList<FeatureTypeAttrToAddInfo> attrsToAdd;
    QStringList attrsToRemove;
};

struct FeatureTypeUserAttrDef
{
    QString typeText;
    QString value;
    qint64 reserved = 0;

    bool operator==(const FeatureTypeUserAttrDef &) const = default;
};

struct FeatureTypeAttrExposure
{
    QString name;
    bool exposed = false;

    bool operator==(const FeatureTypeAttrExposure &) const = default;
};

/// The user attributes of a feature type as the editor leaves them. With determineAttrs the
/// order and definitions describe the complete list; otherwise only the lists say what changes.
struct FeatureTypeUserAttrInfo
{
    QList<FeatureTypeAttrToAddInfo> attrsToAdd;
    QStringList attrsToRemove;
    QList<FeatureTypeAttrToAddInfo> attrTypeChanges;
    QStringList attrOrder;
    QHash<QString, FeatureTypeUserAttrDef> attrDefs;
    QList<FeatureTypeAttrExposure> exposureChanges;
    bool determineAttrs = false;
    int oldAttributeSource = 0;
    int newAttributeSource = 0;
    bool reserved = false;
    bool readExposedOnly = false;
};
