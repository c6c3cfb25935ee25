/*
 * Supplies the neutral answers that a form gets from a host that overrides nothing: mostly empty
 * results, with literals as the one kind of value and the home folder as the base.
 */
#include "platform/paramdef/IUIContext.h"

#include "platform/core/Paths.h"

namespace ui::param::def {

IUIContext::~IUIContext() = default;

ValueTypes IUIContext::getSupportedValueTypes() const
{
    return ValueType::Literal;
}

ValueTypes IUIContext::getSupportedValueTypes(const QString &) const
{
    return {};
}

QList<PublishedParameter> IUIContext::getUserParameters() const
{
    return {};
}

QString IUIContext::resolveValue(const QString &value) const
{
    return value;
}

QList<vxw::AttributeDef> IUIContext::getAttributeList() const
{
    return {};
}

QList<vxw::AttributeDef> IUIContext::getPortAttributes(const QString &) const
{
    // The call is virtual, so a host that overrides only getAttributeList() also changes the
    // answer for every port.
    return getAttributeList();
}

std::optional<QList<vxw::AttributeDef>> IUIContext::getParameterAttributes(const QString &,
                                                                           const QString &) const
{
    // Differs from an empty list, which would say that the parameter has attributes of its own and
    // that there are none.
    return std::nullopt;
}

QList<IUIContext::FeatureCache> IUIContext::getFeatureCaches() const
{
    return {};
}

IUIContext::CacheAttributes IUIContext::getCacheAttributes(const QList<FeatureCache> &) const
{
    return {};
}

QString IUIContext::getHelpContext(const model::Form &) const
{
    return {};
}

std::optional<IUIContext::HelpTopic> IUIContext::getHelpTopic() const
{
    return std::nullopt;
}

QList<VUXFormat *> IUIContext::createReaderFormats() const
{
    return {};
}

IUIContext::Connection IUIContext::getConnection() const
{
    return {};
}

QString IUIContext::getBaseDir() const
{
    return QVUXVuxHome();
}

bool IUIContext::supportsLocalization() const
{
    return true;
}

bool IUIContext::supportsFeatureFunctions() const
{
    return false;
}

void IUIContext::logMessage(const QString &, int) {}

QString getBaseDir(const IUIContext *context)
{
    // Gives callers without a host the same folder as a host that keeps the default.
    return context ? context->getBaseDir() : QVUXVuxHome();
}

} // namespace ui::param::def
