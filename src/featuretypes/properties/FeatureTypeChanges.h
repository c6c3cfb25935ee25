#pragma once

#include "platform/paramdef/PromptReturn.h"
#include "platform/schema/FeatureTypeChangeRecords.h"
#include "vuxprompter_export.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class VUXSchema;

/// \file
/// What the feature type editor reports of one feature type: the old and the new value of each
/// property it shows, for whoever applies them to the feature type (applyFeatureTypeChanges).

/// The properties that a general record describes.
enum class FeatureTypeProperty {
    Name = 1, ///< the name, and on writers the name expression
    Geometry = 2,
    Writer = 4,
    Qualifier = 8,
    Merge = 16, ///< readers
    Dynamic = 32,
    SchemaSources = 64,
    AttrsToRemove = 128,
    DynamicDefinition = 256,
};

/// Every property: what the editor gathers for the feature type it shows.
inline constexpr int kAllFeatureTypeProperties = 511;
/// What "Change Dynamic Schema Settings" carries over; the separate list of attributes to remove
/// stays each feature type's own.
inline constexpr int kDynamicSettingsProperties = int(FeatureTypeProperty::Dynamic)
                                                  | int(FeatureTypeProperty::SchemaSources)
                                                  | int(FeatureTypeProperty::DynamicDefinition);

/// One feature type parameter, changed or not.
struct FeatureTypeParamInfo
{
    QString name;
    QString oldValue;
    QString newValue;
};

/// The general tab's part of a record.
struct VUXPROMPTER_EXPORT FeatureTypeGeneralInfo
{
    virtual ~FeatureTypeGeneralInfo();

    bool has(FeatureTypeProperty property) const { return whichProperties & int(property); }

    QString oldWriter;
    QString newWriter;
    QString oldName;
    /// Empty on a writer whose new name is an expression, which is in newNameExpression.
    QString newName;
    /// Both stay empty unless the format is a database.
    QString oldQualifier;
    QString newQualifier;
    int whichProperties = 0;
};

struct FeatureTypeMergeFilterInfo
{
    bool oldMerge = false;
    bool newMerge = false;
    QString oldFilter;
    QString newFilter;
    int oldFilterType = int(MergeFilterType::Exact);
    int newFilterType = int(MergeFilterType::Exact);
    bool oldCaseSensitive = true;
    bool newCaseSensitive = true;
};

struct FeatureTypeGeneralSourceInfo : FeatureTypeGeneralInfo, FeatureTypeMergeFilterInfo
{
};

struct FeatureTypeGeneralDestInfo : FeatureTypeGeneralInfo
{
    QString oldGeometry;
    QString newGeometry;
    QString oldNameExpression;
    /// Set only when the new name is an expression, such as an attribute value.
    QString newNameExpression;
    bool oldDynamic = false;
    bool newDynamic = false;
    QStringList oldSchemaSources;
    QStringList newSchemaSources;
    QStringList oldAttrsToRemove;
    QStringList newAttrsToRemove;
    DynamicSchemaInfo oldDynamicSchemaDef;
    DynamicSchemaInfo newDynamicSchemaDef;
};

/// Everything that changes of one feature type. Parts that the editor has no tab for stay null.
struct VUXPROMPTER_EXPORT FeatureTypePropsInfo
{
    FeatureTypePropsInfo();
    ~FeatureTypePropsInfo();

    std::unique_ptr<FeatureTypeGeneralInfo> generalInfo;
    std::unique_ptr<FeatureTypeUserAttrInfo> userAttrInfo;
    std::unique_ptr<FeatureTypeFormatAttrInfo> formatAttrInfo;
    /// Null when the format has no feature type parameters.
    std::unique_ptr<QList<FeatureTypeParamInfo>> parameterChanges;
    std::unique_ptr<PromptReturn> parametersToCreate;
    /// The feature type that the record applies to; not owned.
    VUXSchema *schema = nullptr;
};

using FeatureTypeChangeList = QList<std::shared_ptr<FeatureTypePropsInfo>>;

/// How the user attributes of a record that describes the complete list are applied: by the
/// schema's own means when it has them (VUXObjSchema::determineAttrs).
using DetermineAttributes = std::function<void(const FeatureTypeUserAttrInfo &)>;

/// Applies \a record to its feature type, or to \a schema when given. The qualifier, the name
/// expression and the attribute source are applied too when they changed, so that no edit is
/// lost. Without \a determine a
/// complete attribute list replaces the user attributes with their types and values.
VUXPROMPTER_EXPORT void applyFeatureTypeChanges(const FeatureTypePropsInfo &record, bool isReader,
                                                VUXSchema *schema = nullptr,
                                                const DetermineAttributes &determine = {});
