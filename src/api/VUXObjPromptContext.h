#pragma once

#include "platform/paramdef/IUIContext.h"
#include "vuxprompter_export.h"

class IVUXFeature;

/// The context of a form that edits a feature type which a host holds as a feature: the
/// attributes are the feature's, everything else is the interface's default.
///
///     VUXObjPromptContext context(&feature);
///     FeatureTypePropertiesDlg dialog(session, &schema, {}, writers, {}, false, &context);
class VUXPROMPTER_EXPORT VUXObjPromptContext : public ui::param::def::IUIContext
{
public:
    /// \a feature stays the caller's and must outlive the context.
    explicit VUXObjPromptContext(IVUXFeature *feature);

    ui::param::def::ValueTypes getSupportedValueTypes(const QString &parameterName) const override;
    ui::param::def::ValueTypes getSupportedValueTypes() const override;
    QString getHelpContext(const ui::param::model::Form &form) const override;
    /// The feature's attributes, but the engine's own ("vux_...") and those starting with "*".
    QList<vxw::AttributeDef> getAttributeList() const override;

private:
    IVUXFeature *feature_;
};
