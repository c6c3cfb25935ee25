#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/Parameter.h"
#include "platform/paramdef/guitype/GeometryPickParser.h"
#include "platform/paramdef/keywords/ConfigReaders.h"
#include "platform/paramdef/keywords/ConfigText.h"

#include <cmath>
#include <limits>

namespace ui::param::def {

namespace {

/// File dialogs add the patterns to a description themselves.
QString filterDescription(QString text)
{
    text = text.replace(u'_', u' ').trimmed();
    const int open = text.lastIndexOf(u'(');
    if (open > 0 && text.endsWith(u')') && text.indexOf(u'*', open) > 0)
        text.truncate(open);
    return text.trimmed();
}

QList<QVUXFileFilter> fileFilters(const QString &text)
{
    const QStringList fields = text.split(u'|');
    QList<QVUXFileFilter> filters;
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        // Patterns are parted by semicolons or spaces.
        const QString patterns = QString(fields[i + 1]).replace(u';', u' ');
        filters.append({patterns.split(u' ', Qt::SkipEmptyParts), filterDescription(fields[i])});
    }
    return filters;
}

std::optional<double> stepOfDecimals(const QString &text)
{
    const std::optional<int> decimals = toInt(text);
    if (!decimals || *decimals < 0 || *decimals > std::numeric_limits<double>::digits10)
        return std::nullopt;
    return std::pow(10.0, -*decimals);
}

/// `RANGE:[0,100)%PRECISION:2`
NumberSettings numberFromInterval(const ConfigOptions &options)
{
    const QString range = options.text("RANGE");
    const QString limits = range.mid(1, range.size() - 2);
    NumberSettings number;
    number.minimum = toDouble(limits.section(u',', 0, 0));
    number.maximum = toDouble(limits.section(u',', -1));
    number.minimumExclusive = range.startsWith(u'(');
    number.maximumExclusive = range.endsWith(u')');
    number.multipleOf = stepOfDecimals(options.text("PRECISION"));
    number.showSlider = number.minimum && number.maximum;
    return number;
}

/// `0%360%1%ON%INCR,15`
NumberSettings numberFromFields(const QStringList &fields)
{
    NumberSettings number;
    number.minimum = toDouble(fields.value(0));
    number.maximum = toDouble(fields.value(1));
    number.multipleOf = stepOfDecimals(fields.value(2));
    number.showSlider = number.minimum && number.maximum && fields.value(3) != "OFF";
    number.sliderTickIncrement = qMax(0.0, toDouble(fields.value(4).section(u',', 1)).value_or(0));
    return number;
}

} // namespace

void readColor(Parameter &parameter, const QString &config)
{
    using Space = QVUXColourSettings::ColorSpace;
    static const std::pair<const char *, Space> spaces[] = {
        {"RGB", Space::RGB}, {"HSV", Space::HSV}, {"CMYK", Space::CMYK}, {"HSL", Space::HSL}};

    const ConfigOptions options(config);
    const QString spec = options.text("COLOR_SPEC");
    auto &color = std::get<ColorSettings>(parameter.settings);
    for (const auto &[name, space] : spaces) {
        if (spec.startsWith(QLatin1String(name)))
            color.colorSpace = space;
    }
    color.alpha = spec.endsWith(u'A');
    color.valueFormat = options.text("VALUE_FORMAT");
}

void readDatetime(Parameter &parameter, const QString &config)
{
    const ConfigOptions options(config);
    auto &datetime = std::get<DatetimeSettings>(parameter.settings);
    datetime.milliseconds = options.has("WITH_MILLISECONDS");
    if (options.text("TIME_ZONE") == "UTC")
        datetime.timeZone = DatetimeSettings::TimeZone::Utc;
}

void readFile(Parameter &parameter, const QString &config)
{
    auto &file = std::get<FileSettings>(parameter.settings);
    for (const QString &entry : configEntries(config)) {
        if (entry == QLatin1String("INCLUDE_WEB_BROWSER"))
            file.includeWebBrowser = true;
        else if (entry == QLatin1String("SINGLE"))
            file.multiple = false;
        else
            file.filters += fileFilters(QVUXDeQuotifyString(entry));
    }
}

void readFont(Parameter &parameter, const QString &config)
{
    const ConfigOptions options(config);
    parameter.settings = FontSettings{.includeSize = !options.has("NO_SIZE"),
                                      .includeStyle = !options.has("NO_STYLE"),
                                      .includeEffects = !options.has("NO_EFFECTS"),
                                      .useProductDialog = true};
}

void readGeometryPick(Parameter &parameter, const QString &config)
{
    guitype::GeometryPickParser parser;
    parser.parseConfigString(config);
    auto &geometry = std::get<GeometrySettings>(parameter.settings);
    geometry.geometryTypes = parser.geometryTypeFlags();
    geometry.initialBounds = parser.initialBounds();
}

void readIcon(Parameter &parameter, const QString &config)
{
    parameter.settings = IconSettings{ConfigOptions(config).text("FOLDER")};
}

void readRangeSlider(Parameter &parameter, const QString &config)
{
    const ConfigOptions options(config);
    const bool isInterval = options.value("RANGE") || options.value("PRECISION");
    parameter.settings = isInterval
                             ? numberFromInterval(options)
                             : numberFromFields(splitConfig(QVUXDeQuotifyString(config), u'%'));
}

} // namespace ui::param::def
