#pragma once

#include "platform/paramdef/AttributeDef.h"
#include "platform/paramdef/PublishedParameter.h"
#include "platform/paramdef/ValueTypes.h"
#include "vuxplatform_export.h"

#include <QList>
#include <QStringList>

#include <optional>

class VUXFormat;

namespace ui::param::model {
class Form;
}

namespace ui::param::def {

/// What a form may ask of its host. Every operation has a default, so a host overrides only what
/// it knows.
class VUXPLATFORM_EXPORT IUIContext
{
public:
    /// Features that an earlier run left behind.
    struct FeatureCache
    {
        QString name;
        QString format;
        QString dataset;
    };
    struct CacheAttributes
    {
        QStringList fresh;
        QStringList stale;
    };
    struct HelpTopic
    {
        QString topic;
        QString title;
    };
    struct Connection
    {
        QString format;
        QString dataset;
        QString parameters;
    };

    virtual ~IUIContext();

    /// The kinds of value offered for every parameter. Default: literals.
    virtual ValueTypes getSupportedValueTypes() const;
    /// The kinds offered for one parameter instead. Default: empty, which means no opinion.
    virtual ValueTypes getSupportedValueTypes(const QString &parameterName) const;
    /// The user parameters that exist already.
    virtual QList<PublishedParameter> getUserParameters() const;
    /// @p value with its references replaced. Default: unchanged.
    virtual QString resolveValue(const QString &value) const;

    virtual QList<vxw::AttributeDef> getAttributeList() const;
    /// Default: getAttributeList().
    virtual QList<vxw::AttributeDef> getPortAttributes(const QString &portName) const;
    /// The attributes for one parameter, if it has its own. @p key is its type, then ":" and its
    /// first source port if it names one.
    virtual std::optional<QList<vxw::AttributeDef>>
    getParameterAttributes(const QString &parameterName, const QString &key) const;

    virtual QList<FeatureCache> getFeatureCaches() const;
    virtual CacheAttributes getCacheAttributes(const QList<FeatureCache> &caches) const;

    virtual QString getHelpContext(const model::Form &form) const;
    /// The topic of a host that embeds the feature type editor; such a host also fixes the writer.
    virtual std::optional<HelpTopic> getHelpTopic() const;
    /// The formats of the workspace's readers; the caller owns them.
    virtual QList<VUXFormat *> createReaderFormats() const;
    /// The database that the form's SQL editors use.
    virtual Connection getConnection() const;

    /// Where relative resources start. Default: the home folder.
    virtual QString getBaseDir() const;
    /// Whether texts are translated. Default: true.
    virtual bool supportsLocalization() const;
    /// Whether expressions are evaluated with a feature at hand. Default: false.
    virtual bool supportsFeatureFunctions() const;
    /// @p level is a QVUXLogLevel. Default: the message is dropped.
    virtual void logMessage(const QString &text, int level);
};

/// The base folder of @p context, or the home folder when it is null.
VUXPLATFORM_EXPORT QString getBaseDir(const IUIContext *context);

} // namespace ui::param::def
