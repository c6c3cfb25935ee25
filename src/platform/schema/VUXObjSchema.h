#pragma once

#include "platform/schema/QVUXSchema.h"
#include "vuxplatform_export.h"

class IVUXFeature;

/// A feature type held by an engine feature, as hosts hand feature types to the library. The
/// feature's type is the feature type's name; each attribute in sequence is a user attribute,
/// whose value is its type; an attribute "*name" is an exposed format attribute with its type;
/// the rest stands in attributes that begin with "vux_ftp_".
///
///     VUXObjSchema schema(&feature, &format);
///     schema.setName("roads");
///     schema.store(); // into the feature
class VUXPLATFORM_EXPORT VUXObjSchema : public QVUXSchema
{
public:
    /// Reads the feature type from \a feature, which stays the caller's and must outlive it.
    VUXObjSchema(IVUXFeature *feature, const VUXFormat *format);

    /// Replaces the user attributes by those that \a order names, with the types and values that
    /// \a info defines for them.
    void determineAttrs(const QStringList &order, const FeatureTypeUserAttrInfo &info);

    /// Writes the feature type back into the feature.
    void store();

private:
    void load();

    IVUXFeature *feature_;
};
