#include "platform/coordsys/CoordSysNames.h"

#include "platform/core/Qapt.h"

#include <QRegularExpression>

namespace {

constexpr char kVornKeyword[] = "VORNWKT";
constexpr QChar kVornSeparator = u'|';

constexpr CoordSysAlias kAliases[] = {
    {"LL84", "EPSG:4326"}, {"LL-WGS84", "EPSG:4326"},    {"LL83", "EPSG:4269"},
    {"LL27", "EPSG:4267"}, {"NAD27-48.LL", "EPSG:4267"},
};

} // namespace

std::span<const CoordSysAlias> coordSysAliases()
{
    return kAliases;
}

std::optional<VornCoordSysValue> VornCoordSysValue::parse(const QString &value)
{
    const QString text = unquoted(value);
    if (text.section(kVornSeparator, 0, 0) != kVornKeyword || text.count(kVornSeparator) < 2)
        return std::nullopt;
    return VornCoordSysValue{text.section(kVornSeparator, 1, 1), text.section(kVornSeparator, 2)};
}

QString VornCoordSysValue::unquoted(const QString &value)
{
    // The quotes inside the definition are not escaped, so this is no quoted token.
    return value.startsWith('"') ? value.mid(1, value.size() - 2) : value;
}

QString VornCoordSysValue::toString() const
{
    return QString(kVornKeyword) + kVornSeparator + name + kVornSeparator + definition;
}

QString QVUXCoordSysDefinition(const QString &value)
{
    const QString text = coordSysOfDisplayString(value.trimmed());
    if (const auto vorn = VornCoordSysValue::parse(QVUXQaptDecode(text)))
        return vorn->definition.trimmed();

    for (const CoordSysAlias &alias : kAliases) {
        if (text.compare(QLatin1String(alias.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(alias.definition);
    }

    static const QRegularExpression epsgName(R"(^EPSG:?(\d+)$)",
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = epsgName.match(text);
    return match.hasMatch() ? "EPSG:" + match.captured(1) : text;
}

QString coordSysDisplayString(const QString &name, const QString &description)
{
    return name + " (" + description + ')';
}

QString coordSysOfDisplayString(const QString &text)
{
    static const QRegularExpression display(R"(^(\w+:\S+) \(.*\)$)");
    const QRegularExpressionMatch match = display.match(text);
    return match.hasMatch() ? match.captured(1) : text;
}
