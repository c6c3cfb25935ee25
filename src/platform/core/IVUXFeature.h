#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

class IVUXString;
class IVUXStringArray;

/// A feature of the engine: a feature type name and named attribute values, as byte strings in
/// the local 8-bit encoding. A host may bring its own implementation.
class VUXPLATFORM_EXPORT IVUXFeature
{
public:
    virtual ~IVUXFeature();

    virtual void getFeatureType(IVUXString &featureType) const = 0;
    virtual void setFeatureType(const char *featureType) = 0;
    /// False, leaving \a value alone, when the feature has no such attribute.
    virtual bool getAttribute(const char *name, IVUXString &value) const = 0;
    virtual void setAttribute(const char *name, const char *value) = 0;
    virtual bool removeAttribute(const char *name) = 0;
    /// Every attribute, the engine's own among them, sorted by name.
    virtual void getAllAttributeNames(IVUXStringArray &names) const = 0;
    /// The attributes that the feature was given, in that order.
    virtual void getSequencedAttributeList(IVUXStringArray &names) const = 0;
};

/// The library's IVUXFeature, kept in memory.
class VUXPLATFORM_EXPORT VUXFeature final : public IVUXFeature
{
public:
    void getFeatureType(IVUXString &featureType) const override;
    void setFeatureType(const char *featureType) override;
    bool getAttribute(const char *name, IVUXString &value) const override;
    void setAttribute(const char *name, const char *value) override;
    bool removeAttribute(const char *name) override;
    void getAllAttributeNames(IVUXStringArray &names) const override;
    void getSequencedAttributeList(IVUXStringArray &names) const override;

private:
    QByteArray featureType_;
    QList<QByteArray> order_;
    QHash<QByteArray, QByteArray> values_;
};
