/*
 * Turns the text of a numeric range into a form with a mode and a value for either limit, and
 * turns the form back into text after an edit. createForm parses the text and fills in the
 * defaults; the constructor connects the widgets afterwards, so that filling the form leaves the
 * stored text alone. From then on a widget's change runs validateLimits, which sets verdicts and
 * ends in rebuildRange. The getters read the form's model, while the setters go through the
 * widgets, whose valueChanged signal drives that path.
 */
#include "paramwidgets/numbers/QVUXNumericRangeView.h"

#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/RangeText.h"
#include "platform/parammodel/validators/Validator.h"

using namespace ui::param;
using View = QVUXNumericRangeView;

namespace {

constexpr char kLowerMode[] = "LOWER_LIMIT_MODE";
constexpr char kLower[] = "LOWER_LIMIT";
constexpr char kUpperMode[] = "UPPER_LIMIT_MODE";
constexpr char kUpper[] = "UPPER_LIMIT";
constexpr char kPrecision[] = "PRECISION";

constexpr char kNone[] = "NONE";
constexpr char kExclusive[] = "EXCLUSIVE";
constexpr char kInclusive[] = "INCLUSIVE";

constexpr char kRangePrefix[] = "RANGE:";
constexpr char kPrecisionPrefix[] = "PRECISION:";
constexpr char kEvaluate[] = "@Evaluate(";

// Nothing for empty text, for an expression and for a number too large for a float. limitText
// relies on this to tell plain numbers from text that needs evaluating.
std::optional<float> toFloat(const QString &text)
{
    bool ok = false;
    const float number = text.toFloat(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// At most six significant digits are written, which hides the float's rounding: 0.1 widened to
// double is 0.10000000149, yet comes out as "0.1".
QString numberText(const std::optional<float> &number)
{
    return number ? QString::number(double(*number)) : QString();
}

QString modeText(const std::optional<bool> &exclusive)
{
    return QLatin1String(!exclusive ? kNone : *exclusive ? kExclusive : kInclusive);
}

/// What follows the prefix in the last part that begins with it.
std::optional<QString> namedPart(const QString &text, const QString &prefix)
{
    std::optional<QString> found;
    for (const QString &part : text.split('%')) {
        if (part.startsWith(prefix))
            found = part.mid(prefix.size());
    }
    return found;
}

struct LimitWords
{
    QString prompt;
    QString exclusive;
    QString inclusive;
};

void addLimit(model::Form &form, const QString &name, const LimitWords &words,
              const QVUXNumericRange::Bound &bound)
{
    const QString mode = name + "_MODE";
    // One call of arg puts in all six texts, so a '%' inside a label is not taken for a
    // placeholder. In "%3%%4" the lone '%' stays as the separator between two choices.
    form.parseGuiLine(QString("GUI ACTIVECHOICE_LOOKUP %1 %2,NONE,%3%%4,EXCLUSIVE%%5,INCLUSIVE %6")
                          .arg(mode, QVUXQuotifyString(View::tr("None")), name,
                               QVUXQuotifyString(words.exclusive),
                               QVUXQuotifyString(words.inclusive), words.prompt));
    form.parseGuiLine(QString("GUI FLOAT_OR_ATTR %1 %2").arg(name, View::tr("Value")));

    // The form shows the bare expression: "@Evaluate(a+1)" loses its first ten characters and the
    // closing bracket and appears as "a+1". limitText puts the wrapper back.
    const bool evaluated = bound.value.startsWith(kEvaluate) && bound.value.endsWith(')');
    form.setDefaultValue(
        mode, modeText(bound.value.isEmpty() ? std::nullopt : std::optional(!bound.inclusive)));
    form.setDefaultValue(name, evaluated
                                   ? bound.value.mid(QLatin1String(kEvaluate).size()).chopped(1)
                                   : bound.value);
}

void addPrecision(model::Form &form, const QString &precision)
{
    // The digits at the end are choices separated by '%', not placeholders. They survive because
    // the two-argument arg below replaces both of its markers in a single pass and does not look
    // into the inserted text.
    const QString choices = QVUXQuotifyString(View::tr("Integer")) + '%'
                            + QVUXQuotifyString(View::tr("Float")) + "%-----%1%2%3%4";
    form.parseGuiLine(
        QString("GUI INT_OR_CHOICE PRECISION %1 %2").arg(choices, View::tr("Numeric Precision")));
    form.setDefaultValue(kPrecision, precision.isEmpty() ? View::tr("Float") : precision);
}

model::Form &createForm(const QString &text, def::IUIContext *context, View::Options options)
{
    const QString namedParts = options.testFlag(View::NamedParts) ? text : QString();
    // With NamedParts, "RANGE:(0,10]%PRECISION:2" gives "(0,10]". Without the option, or without
    // such a part, the text up to the first '%' is taken. Text that cannot be parsed becomes a
    // default range, not an error.
    const QString rangeText = namedPart(namedParts, kRangePrefix).value_or(text.section('%', 0, 0));
    const QVUXNumericRange range =
        QVUXParseRangeString(QVUXQaptDecode(rangeText)).value_or(QVUXNumericRange());

    auto *form = new model::Form(context);
    addLimit(*form, kLower,
             {View::tr("Lower Limit"), View::tr("Greater than value"),
              View::tr("Greater than or equal to value")},
             range.lower);
    addLimit(*form, kUpper,
             {View::tr("Upper Limit"), View::tr("Less than value"),
              View::tr("Less than or equal to value")},
             range.upper);
    if (options.testFlag(View::WithPrecision))
        addPrecision(*form, namedPart(namedParts, kPrecisionPrefix).value_or(QString()));
    return *form;
}

} // namespace

// The options go to createForm as an argument because options_ is not yet set while the base class
// is being constructed.
QVUXNumericRangeView::QVUXNumericRangeView(const QString &range, def::IUIContext *context,
                                           Options options, QWidget *parent)
    : QVUXQueryView(createForm(range, context, options), parent)
    , range_(range)
    , options_(options)
{
    // As the youngest child, the form outlives its widgets. The context remains the caller's.
    query()->setParent(this);
    for (const QVUXParameter *widget : parameters())
        connect(widget, &QVUXParameter::valueChanged, this, &QVUXNumericRangeView::validateLimits);
}

// The name must be one that createForm put into the form, as the result is used unchecked.
// PRECISION is there only with WithPrecision.
QString QVUXNumericRangeView::valueOf(const QString &name) const
{
    return query()->parameterByName(name)->value();
}

std::optional<float> QVUXNumericRangeView::lowerLimit() const
{
    return toFloat(valueOf(kLower));
}

std::optional<float> QVUXNumericRangeView::upperLimit() const
{
    return toFloat(valueOf(kUpper));
}

void QVUXNumericRangeView::setLowerLimit(const std::optional<float> &limit)
{
    parameterNamed(kLower)->setToValue(numberText(limit));
}

void QVUXNumericRangeView::setUpperLimit(const std::optional<float> &limit)
{
    parameterNamed(kUpper)->setToValue(numberText(limit));
}

bool QVUXNumericRangeView::exclusiveLowerLimit() const
{
    return valueOf(kLowerMode) == kExclusive;
}

bool QVUXNumericRangeView::exclusiveUpperLimit() const
{
    return valueOf(kUpperMode) == kExclusive;
}

void QVUXNumericRangeView::setExclusiveLowerLimit(const std::optional<bool> &exclusive)
{
    parameterNamed(kLowerMode)->setToValue(modeText(exclusive));
}

void QVUXNumericRangeView::setExclusiveUpperLimit(const std::optional<bool> &exclusive)
{
    parameterNamed(kUpperMode)->setToValue(modeText(exclusive));
}

std::optional<int> QVUXNumericRangeView::precision() const
{
    if (!options_.testFlag(WithPrecision))
        return std::nullopt;
    // The shown text is read, since two of the choices are translated words. "Integer" means 0
    // decimals and "2" means 2, while "Float" is no number and so gives nothing.
    const QString text = query()->parameterByName(kPrecision)->displayValueString();
    if (text == tr("Integer"))
        return 0;
    bool ok = false;
    const int decimals = text.toInt(&ok);
    return ok ? std::optional(decimals) : std::nullopt;
}

void QVUXNumericRangeView::setPrecision(const std::optional<int> &precision)
{
    if (options_.testFlag(WithPrecision))
        parameterNamed(kPrecision)
            ->setToValue(!precision       ? tr("Float")
                         : precision == 0 ? tr("Integer")
                                          : QString::number(*precision));
}

void QVUXNumericRangeView::validateLimits()
{
    const QList<QVUXParameter *> limits = parametersNamed({kLower, kUpper});
    auto *changed = qobject_cast<QVUXParameter *>(sender());
    const std::optional<int> decimals = precision();

    // A negative precision is refused on its own widget, and the limits keep the type and the
    // verdicts they had.
    if (decimals && *decimals < 0) {
        parameterNamed(kPrecision)->getValidator()->setVerdict(false, tr("Invalid precision"));
    } else {
        if (options_.testFlag(WithPrecision))
            setLimitType(decimals == 0 ? QString("INTEGER") : QString("FLOAT"));
        // Once the limits no longer cross, both are validated again, since an "Invalid limit"
        // verdict may sit on the one that was not edited this time.
        if (!limitsCross()) {
            for (const QVUXParameter *limit : limits)
                limit->getValidator()->validate();
        } else if (limits.contains(changed)) {
            changed->getValidator()->setVerdict(false, tr("Invalid limit"));
        }
    }
    rebuildRange();
}

void QVUXNumericRangeView::setLimitType(const QString &type)
{
    for (const QVUXParameter *limit : parametersNamed({kUpper, kLower})) {
        if (limit->parameter()->type() != type)
            limit->parameter()->setType(type + "_OR_ATTR");
    }
}

// A limit that is empty or an expression has no number here and so cannot cross the other. Equal
// limits pass only if neither is exclusive: [5,5] holds one value, [5,5) holds none.
bool QVUXNumericRangeView::limitsCross() const
{
    const std::optional<float> lower = lowerLimit();
    const std::optional<float> upper = upperLimit();
    return lower && upper
           && (lower > upper
               || (lower == upper && (exclusiveLowerLimit() || exclusiveUpperLimit())));
}

QString QVUXNumericRangeView::limitText(const QString &name) const
{
    const QString mode = valueOf(name + "_MODE");
    if (mode != kInclusive && mode != kExclusive)
        return {};
    const QString value = valueOf(name);
    // A number is kept as it was typed, so "0.10" does not become "0.1".
    return toFloat(value) ? value : kEvaluate + value + ')';
}

void QVUXNumericRangeView::rebuildRange()
{
    // A side without a limit gets a square bracket and no text. With no lower limit, an exclusive
    // upper limit of 10, two decimals and NamedParts, the result is "RANGE:[,10)%PRECISION:2".
    range_ = (exclusiveLowerLimit() ? '(' : '[') + limitText(kLower) + ',' + limitText(kUpper)
             + (exclusiveUpperLimit() ? ')' : ']');
    if (options_.testFlag(NamedParts))
        range_.prepend(kRangePrefix);
    if (const std::optional<int> decimals = precision())
        range_ += '%' + QString(kPrecisionPrefix) + QString::number(*decimals);
}
