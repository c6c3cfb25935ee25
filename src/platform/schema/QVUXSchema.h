/*
 * Holds the state of one feature type in memory: simple accessors store and return a value as it
 * is, and the methods defined out of line add lookups, fallbacks and conversions. Attributes live
 * in an ordered list with a hash from name to position, and defline values in a hash with a list
 * of names for their order; each pair has to change together. The settings don't adjust one
 * another, so a caller that changes one has to set the related ones itself.
 */
#pragma once

#include "platform/schema/VUXSchema.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <algorithm>

class VUXFormat;

namespace ui::param::def {
class IUIContext;
}

/// A feature type kept in memory: for a dialog that edits one attribute on its own, and for
/// hosts and tests that hold no schema of their own. What arrives at its port is what the UI
/// context lists for that port.
///
///     QVUXSchema schema({"name", "char(20)"}, &shapefile, context);
///     schema.setAttributeValue("name", "Main Street");
class VUXPLATFORM_EXPORT QVUXSchema : public VUXSchema
{
public:
    /// \a namesAndTypes alternate; an odd last item is ignored. Neither \a format nor
    /// \a context is owned; both may be null.
    QVUXSchema(const QStringList &namesAndTypes, const VUXFormat *format,
               ui::param::def::IUIContext *context = nullptr);

    const VUXFormat *format() const { return format_; }

    QString getName() const override { return name_; }
    void setName(const QString &name) override { name_ = name; }
    QString featureTypeName() const override { return featureTypeName_; }
    void setFeatureTypeName(const QString &name) override { featureTypeName_ = name; }
    /// The qualified name and the writer's keyword: "public.roads [POSTGIS]".
    QString getDescription() const override;
    QString getKeyword() const override;
    void setKeyword(const QString &keyword) override { keyword_ = keyword; }
    QString getNameQualifier() const override { return qualifier_; }
    void setNameQualifier(const QString &qualifier) override { qualifier_ = qualifier; }
    QString portName() const override { return portName_; }
    void setPortName(const QString &name) override { portName_ = name; }
    QString getGeometryType() const override { return geometryType_; }
    void setGeometryType(const QString &type) override { geometryType_ = type; }

    bool getMerge() const override { return merge_; }
    void setMerge(bool merge) override { merge_ = merge; }
    QString getMergeFilter() const override { return mergeFilter_; }
    MergeFilterType getMergeFilterType() const override { return mergeFilterType_; }
    bool getMergeFilterCaseSensitive() const override { return mergeCaseSensitive_; }
    void setMergeFilter(const QString &filter, MergeFilterType type, bool caseSensitive) override;

    bool getDynamicSchema() const override { return dynamic_; }
    // Turning the flag off keeps the readers and the definition, so they are still there when it
    // is turned on again.
    void setDynamicSchema(bool dynamic) override { dynamic_ = dynamic; }
    QStringList getSchemaReaders() const override { return schemaReaders_; }
    void setSchemaReaders(const QStringList &readers) override { schemaReaders_ = readers; }
    DynamicSchemaInfo getDynamicSchemaDefintion() const override { return dynamicDefinition_; }
    void setDynamicSchemaDefintion(const DynamicSchemaInfo &definition) override;
    // Kept apart from the list of removed attributes inside dynamicDefinition_; setting one
    // doesn't change the other.
    QStringList getAttributesToRemove() const override { return attributesToRemove_; }
    void setAttributesToRemove(const QStringList &names) override { attributesToRemove_ = names; }
    AttributeSource schemaSource() const override { return schemaSource_; }
    void setSchemaSource(AttributeSource source) override { schemaSource_ = source; }
    QStringList getFanoutAttrList() const override { return fanoutAttributes_; }
    void setFanoutAttrList(const QStringList &names) { fanoutAttributes_ = names; }

    QString getDeflineParmValue(const QString &name) const override;
    void setDeflineParmValue(const QString &name, const QString &value) override;
    void setDeflineParameters(const QStringList &namesAndValues) override;
    /// The names of the parameters that the feature type holds values of, in order.
    QStringList deflineParameterNames() const { return deflineNames_; }
    // Set by the caller alone: storing a value through the setters above leaves it as it is.
    bool deflineParmsEdited() const override { return deflineEdited_; }
    void setDeflineParmsEdited(bool edited) override { deflineEdited_ = edited; }

    QStringList getAttrList(bool userAttributes, bool formatAttributes) const override;
    QString getAttrType(const QString &name) const override;
    void setAttrType(const QString &name, const QString &type) override;
    QString attributeValue(const QString &name) const override;
    void setAttributeValue(const QString &name, const QString &value) override;
    // False for an unknown name as well as for a hidden attribute.
    bool attributeExposed(const QString &name) const override;
    void setAttributeExposed(const QString &name, bool exposed) override;
    // New attributes go to the end, exposed and without a value.
    void addAttr(const QString &name, const QString &type, bool isFormatAttribute) override;
    void deleteAttr(const QString &name) override;
    // Replaces the user attributes and leaves the format attributes in place, ahead of the new
    // ones.
    void setAttrs(const QStringList &namesAndTypes) override;
    // Unknown without a context or with a source format; otherwise the exact name decides between
    // Connected and NoInput.
    ConnectionStatus attributeConnectionStatus(const QString &port, const QString &name,
                                               bool userAttribute) const override;

    QList<vxw::AttributeDef> inputAttributes(const QString &port,
                                             const VUXDataTypeMgr &types) const override;
    bool inputAttributeExists(const QString &name) const override;
    // Nothing if the port lacks the name, the type text can't be parsed, or no mapping fits.
    std::optional<AttributeType> inputAttributeType(const QString &port,
                                                    const QString &name) const override;

    bool attributesToReadEnabled() const override { return attributesToReadEnabled_; }
    bool exposedAttributesOnly() const override { return exposedOnly_; }
    void setAttributesToRead(bool enabled, bool exposedOnly);

private:
    struct Attribute
    {
        // The key of positions_, so it has to be unique in the list; addAttr() sees to that.
        QString name;
        QString type;
        QString value;
        bool exposed = true;
        // Fixed when the attribute is added: it decides which flag of getAttrList() selects the
        // attribute and whether setAttrs() removes it.
        bool isFormatAttribute = false;
    };

    // Erases in one pass, keeping the order of the rest, then rebuilds the index even if nothing
    // matched. The predicate must return true for what is to go.
    template<typename Predicate>
    void removeAttributes(Predicate predicate)
    {
        attributes_.erase(std::remove_if(attributes_.begin(), attributes_.end(), predicate),
                          attributes_.end());
        reindex();
    }
    void reindex();
    Attribute *find(const QString &name);
    const Attribute *find(const QString &name) const;
    QList<vxw::AttributeDef> portAttributes(const QString &port) const;

    // Used by later calls, so the format must live as long as the schema uses it; the same holds
    // for context_.
    const VUXFormat *format_;
    ui::param::def::IUIContext *context_;
    QString name_;
    QString featureTypeName_;
    QString keyword_;
    QString qualifier_;
    QString portName_;
    QString geometryType_;
    bool merge_ = false;
    QString mergeFilter_;
    MergeFilterType mergeFilterType_ = MergeFilterType::Exact;
    bool mergeCaseSensitive_ = true;
    bool dynamic_ = false;
    QStringList schemaReaders_;
    DynamicSchemaInfo dynamicDefinition_;
    QStringList attributesToRemove_;
    // Manual, although a fresh dynamicDefinition_ is automatic in all three of its properties.
    AttributeSource schemaSource_ = AttributeSource::Manual;
    QStringList fanoutAttributes_;
    // Gives the order that the hash lacks; each name here has a value in deflineValues_ and the
    // reverse.
    QStringList deflineNames_;
    QHash<QString, QString> deflineValues_;
    bool deflineEdited_ = false;
    QList<Attribute> attributes_;
    QHash<QString, int> positions_; ///< of each attribute in attributes_
    bool attributesToReadEnabled_ = false;
    bool exposedOnly_ = false;
};
