#include "platform/connections/objects/IVUXTokenService.h"

QStringList IVUXTokenService::getParameterNames() const
{
    QStringList names;
    for (const auto &[name, guiLine] : getParameters())
        names << name;
    return names;
}

QStringList IVUXTokenService::getParameterGuiLines() const
{
    QStringList lines;
    for (const auto &[name, guiLine] : getParameters())
        lines << guiLine;
    return lines;
}

void IVUXTokenService::addParameter(const QString &name, const QString &guiLine)
{
    setPairs("parameters", getParameters() << qMakePair(name, guiLine));
}

IVUXTokenService::ExpiryFormat IVUXTokenService::getExpiryTimeFormat() const
{
    return {ExpiryFormat::Kind(field("expiryKind").toInt()), text("expiryDateFormat")};
}

void IVUXTokenService::setExpiryTimeFormat(const ExpiryFormat &format)
{
    setField("expiryKind", int(format.kind));
    setField("expiryDateFormat", format.dateFormat);
}
