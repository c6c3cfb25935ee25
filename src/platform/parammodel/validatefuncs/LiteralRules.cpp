#include "platform/parammodel/validatefuncs/LiteralRules.h"

#include "platform/core/Lists.h"
#include "platform/parammodel/ColorValueRange.h"
#include "platform/parammodel/DateTimeText.h"
#include "platform/parammodel/ExpressionLexer.h"
#include "platform/parammodel/RangeText.h"
#include "platform/parammodel/validatefuncs/RegexValidateFunc.h"
#include "platform/parammodel/validatefuncs/UrlValidateFunc.h"
#include "platform/parammodel/validators/StringValidator.h"

#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace ui::param::model {

namespace {

using QVUXColourSettings::ColorSpace;

constexpr int kLargestComponent = 255;
constexpr int kLargestHue = 359;
/// Decimal fractions are inexact in binary: 0.3 is to count as a multiple of 0.1.
constexpr double kMultipleTolerance = 1e-6;

/// Values are written the same way in every locale.
std::optional<double> toNumber(const QString &text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

QString numberText(double number)
{
    constexpr int kSignificantDigits = 15;
    return QString::number(number, 'g', kSignificantDigits);
}

/// Digits with an optional sign, and ASCII white space around them.
bool isWholeNumberText(const QString &text)
{
    const auto isSpace = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const QChar *at = text.cbegin();
    const QChar *end = text.cend();
    while (at != end && isSpace(*at))
        ++at;
    while (end != at && isSpace(end[-1]))
        --end;
    if (at != end && (*at == u'-' || *at == u'+'))
        ++at;
    return at != end && std::all_of(at, end, isDigit);
}

bool checkLimits(const def::NumberSettings &settings, double number, QString &message)
{
    if (const auto minimum = settings.minimum;
        minimum && (settings.minimumExclusive ? number <= *minimum : number < *minimum)) {
        const QString reason = settings.minimumExclusive
                                   ? StringValidator::tr("The value must be greater than %1.")
                                   : StringValidator::tr("The value must be at least %1.");
        return refuse(message, reason.arg(numberText(*minimum)));
    }
    if (const auto maximum = settings.maximum;
        maximum && (settings.maximumExclusive ? number >= *maximum : number > *maximum)) {
        const QString reason = settings.maximumExclusive
                                   ? StringValidator::tr("The value must be less than %1.")
                                   : StringValidator::tr("The value must be at most %1.");
        return refuse(message, reason.arg(numberText(*maximum)));
    }
    return true;
}

bool isMultiple(double number, double step)
{
    // Past this many steps a double cannot tell one multiple from the next.
    constexpr double kMostSteps = 1e9;
    const double steps = number / step;
    if (std::floor(step) == step)
        return std::fmod(number, step) == 0;
    return !(std::abs(steps) < kMostSteps)
           || std::abs(steps - std::round(steps)) < kMultipleTolerance;
}

QStringList colorComponents(const def::ColorSettings &settings, const QString &text)
{
    static const QRegularExpression notNumber("[^-0-9.]+");
    return settings.valueFormat.isEmpty() ? text.split(',')
                                          : text.split(notNumber, Qt::SkipEmptyParts);
}

bool areIntegerComponents(const QStringList &components, ColorSpace space)
{
    const bool hasHue = space == ColorSpace::HSV || space == ColorSpace::HSL;
    for (int i = 0; i < components.size(); ++i) {
        bool ok = false;
        const int component = components.at(i).toInt(&ok);
        if (!ok || component < 0
            || component > (hasHue && i == 0 ? kLargestHue : kLargestComponent))
            return false;
    }
    return true;
}

bool areFractions(const QStringList &components)
{
    return std::all_of(components.begin(), components.end(), [](const QString &component) {
        const std::optional<double> fraction = toNumber(component);
        return fraction && *fraction >= 0 && *fraction <= 1;
    });
}

bool isWellFormedXml(const QString &text)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

} // namespace

bool checkLiteral(const def::ColorSettings &settings, const QString &text, QString &message)
{
    constexpr int kFewestComponents = 3;
    const int mostComponents = settings.colorSpace == ColorSpace::CMYK ? 5 : 4;
    const bool takesFractions =
        settings.componentValueType == QVUXColourSettings::ComponentValueType::Float;

    // The colour picker writes whole numbers whatever the settings say.
    const QStringList components = colorComponents(settings, text);
    if (components.size() >= kFewestComponents && components.size() <= mostComponents
        && (areIntegerComponents(components, settings.colorSpace)
            || (takesFractions && areFractions(components)))) {
        return true;
    }
    const ColorValueRange words = generateColorValueRange(settings);
    return refuse(message, StringValidator::tr("Enter a color as %1 where each %2 is between %3.")
                               .arg(words.layout, words.component, words.range));
}

bool checkLiteral(const def::DatetimeSettings &settings, const QString &text, QString &message)
{
    const QString stored = qvux::dateTimeFromDisplayFormat(text);
    const bool isMoment =
        qvux::fromVuxDateTime(stored, settings.timeZone == def::DatetimeSettings::TimeZone::Utc
                                          ? Qt::UTC
                                          : Qt::LocalTime)
            .isValid();
    if (settings.datetimeFormat == def::DatetimeSettings::DatetimeFormat::Date) {
        return (isMoment && stored.size() == qvux::getVUXDateFormat().size())
               || refuse(message, StringValidator::tr("Enter a date as yyyy-mm-dd."));
    }
    return isMoment
           || refuse(message, StringValidator::tr("Enter a date and time as yyyy-mm-dd hh:mm:ss."));
}

bool checkLiteral(const def::FontSettings &settings, const QString &text, QString &message)
{
    if (!settings.includeSize && !settings.includeStyle && !settings.includeEffects)
        return true;

    QStringList fields = QVUXStringToList(text, ",");
    if (fields.isEmpty() || fields.takeFirst().trimmed().isEmpty())
        return refuse(message, StringValidator::tr("A font begins with the name of its family."));
    if (const std::optional<double> size = toNumber(fields.value(0))) {
        if (*size <= 0)
            return refuse(message,
                          StringValidator::tr("The size of a font must be greater than 0."));
        fields.removeFirst();
    }

    static const QStringList styles = {"BOLD", "ITALIC", "STRIKEOUT", "UNDERLINE"};
    for (const QString &field : std::as_const(fields)) {
        if (!styles.contains(field.trimmed(), Qt::CaseInsensitive))
            return refuse(message, StringValidator::tr("'%1' is not one of the font styles %2.")
                                       .arg(field, styles.join(", ")));
    }
    return true;
}

bool checkLiteral(const def::GeometrySettings &settings, const QString &text, QString &message)
{
    // The geometry widgets may show a summary in place of the document.
    const QString document = text.trimmed();
    if (settings.geometryEncoding == def::GeometrySettings::Encoding::GeoJson) {
        return !document.startsWith('{') || QJsonDocument::fromJson(document.toUtf8()).isObject()
               || refuse(message, StringValidator::tr("The geometry is not well-formed GeoJSON."));
    }
    return !document.startsWith('<') || isWellFormedXml(document)
           || refuse(message, StringValidator::tr("The geometry is not well-formed XML."));
}

bool checkLiteral(const def::NumberSettings &settings, const QString &text, QString &message)
{
    const std::optional<double> number = toNumber(text);
    // Numbers are written with a point in every locale: "1,5" is no number, whatever the user's
    // locale writes.
    if (settings.integerMultipleOf() && !(number && isWholeNumberText(text)))
        return refuse(message, StringValidator::tr("Enter an integer such as 15."));
    if (!number)
        return refuse(message, StringValidator::tr("Enter a number such as 1.5, written with a "
                                                   "point in every language."));
    if (!checkLimits(settings, *number, message))
        return false;

    const double step = settings.multipleOf.value_or(0);
    return step <= 0 || isMultiple(*number, step)
           || refuse(
               message,
               StringValidator::tr("The value must be a multiple of %1.").arg(numberText(step)));
}

bool checkLiteral(const def::RangeSettings &, const QString &text, QString &message)
{
    const auto isBound = [](const QVUXNumericRange::Bound &bound) {
        return bound.value.isEmpty() || toNumber(bound.value)
               || ExpressionLexer::stringContainsFunctionOrPublishedParameter(bound.value);
    };
    const std::optional<QVUXNumericRange> range = QVUXParseRangeString(text);
    if (!range || !isBound(range->lower) || !isBound(range->upper))
        return refuse(message, StringValidator::tr("Enter a range such as [1,5], (0,10] or [1,]."));

    const std::optional<double> lower = toNumber(range->lower.value);
    const std::optional<double> upper = toNumber(range->upper.value);
    const bool closed = range->lower.inclusive && range->upper.inclusive;
    return !lower || !upper || *lower < *upper || (*lower == *upper && closed)
           || refuse(message, StringValidator::tr("No number lies in this range."));
}

bool checkLiteral(const def::TextSettings &settings, const QString &text, QString &message)
{
    if (settings.editor == def::TextSettings::Editor::Url)
        return UrlValidateFunc(settings.editorSettingsAs<def::UrlSettings>().schemes)(text,
                                                                                      message);

    // With a link to another parameter, it is that one which says whether the text is a pattern.
    const bool isPattern = settings.editor == def::TextSettings::Editor::Regex
                           && settings.editorSettingsAs<def::RegexSettings>().modeLinks.isEmpty();
    return !isPattern || RegexValidateFunc()(text, message);
}

} // namespace ui::param::model
