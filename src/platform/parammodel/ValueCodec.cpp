/*
 * Translates between the text that a parameter stores and the kind and text that a widget shows.
 * decodeValue() tries one reading after another and takes the first that fits, while encodeValue()
 * goes by the kind it is given; both consult the lookups, the value formats and the encoding that
 * the parameter's definition asks for. toOneLine() and fromOneLine() carry values with line breaks
 * through a single line. The functions keep no state, so results depend on the parameter's current
 * definition, formats and lookups.
 */
#include "platform/parammodel/ValueCodec.h"

#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueText.h"

#include <QRegularExpression>

#include <algorithm>

namespace ui::param::model {

namespace {

constexpr char kAbortOpening[] = "@Abort(";
constexpr char kConditionalOpening[] = "DEFAULT_VALUE'";
constexpr char kConditionalClosing[] = "___";
// The length is given by hand and has to match the text, since fromOneLine() cuts off that many
// characters.
constexpr QLatin1String kEncodedLinesMark("VUX_ENCODED_LINES:", 18);

/// @p opening and @p closing are texts or Latin-1 literals, which need no copy to compare.
template<typename Opening, typename Closing>
std::optional<QString> between(const QString &text, const Opening &opening, const Closing &closing)
{
    // Negative when opening and closing would overlap: for the format `'%1'`, a lone `'` must not
    // count as both quotes. The text `''` is accepted and gives an empty string, which differs
    // from no match.
    const int length = text.size() - opening.size() - closing.size();
    if (length < 0 || !text.startsWith(opening) || !text.endsWith(closing))
        return std::nullopt;
    return text.mid(opening.size(), length);
}

/// What stands for %1, if the parameter has a format for the kind and the text is in it.
std::optional<QString> withoutFormat(const Parameter &parameter, ValueType type,
                                     const QString &text)
{
    // A kind without a format gives an empty string here, so no %1 is found and the answer is
    // nothing.
    const QString format = parameter.valueFormats().value(type);
    const int slot = format.indexOf(QLatin1String("%1"));
    return slot < 0 ? std::nullopt : between(text, format.left(slot), format.mid(slot + 2));
}

QString withFormat(const Parameter &parameter, ValueType type, const QString &text)
{
    // Empty text stays empty rather than becoming a pair of quotes, and text already in the format
    // is not wrapped twice: with `'%1'`, both `abc` and `'abc'` are stored as `'abc'`.
    if (text.isEmpty() || !parameter.valueFormats().contains(type)
        || withoutFormat(parameter, type, text))
        return text;
    return QString(parameter.valueFormats().value(type)).replace("%1", text);
}

/// The stored form of a password needs no encoding, and its readers expect none.
QString encodeText(const Parameter &parameter, const QString &text)
{
    if (QVUXIsProtectedPassword(text) || text == QVUXCore::kInactiveString)
        return text;
    // Where user parameters are not supported, `$(name)` is ordinary text and is encoded like the
    // rest.
    const bool keepReferences = parameter.supportsValueType(def::SupportedValueType::UserParameter);
    return encodeAroundReferences(text,
                                  [keepReferences](const QString &) { return keepReferences; });
}

/// Applies \a convert to whatever the parameter stores encoded: the whole literal, or its items.
QString convertEncodedParts(const def::Parameter &definition, const QString &literal,
                            const std::function<QString(const QString &)> &convert)
{
    if (definition.literalType == def::LiteralType::Encoded)
        return convert(literal);

    // A table has no such delimiter: its cells are encoded by their own columns.
    const QString delimiter = definition.listDelimiter();
    if (definition.literalType == def::LiteralType::Plain || delimiter.isEmpty())
        return literal;

    // Items are converted one at a time, so the delimiters between them are not themselves
    // converted.
    QStringList items = QVUXStringToList(literal, delimiter);
    std::transform(items.begin(), items.end(), items.begin(), convert);
    return QVUXListToString(items, delimiter);
}

std::optional<QString> lookedUpDisplay(const Parameter &parameter, const QString &stored)
{
    // The parameter's own lookups come before the form's, here as in encodeValue().
    for (const Parameter::Lookups *lookups :
         {&parameter.lookups(), &parameter.query()->lookups()}) {
        if (lookups->isEmpty())
            continue;
        QStringList displays = lookups->keys(stored);
        displays.removeAll(QVUXCore::kInactiveString);
        // Several displays may share a stored text, and the order of a hash is not fixed. Taking
        // the smallest keeps the result stable: if `Yes` and `True` both store `1`, then `1` shows
        // `True`.
        if (!displays.isEmpty())
            return *std::min_element(displays.begin(), displays.end());
    }
    return std::nullopt;
}

/// The kinds that are stored the same way whatever the parameter's type.
std::optional<ParameterValue> decodeFixedForm(ValueTypes supported, const QString &stored)
{
    // A special text counts only if the parameter supports its kind; otherwise it falls through to
    // the later readings of decodeValue() and may end as a literal.
    if (supported.testFlag(ValueType::Null)
        && stored == QLatin1String(QVUXCore::kVUXNullValueString))
        return ParameterValue{Parameter::nullDisplayString(), ValueType::Null};
    if (supported.testFlag(ValueType::NoAction)
        && stored == QLatin1String(Parameter::kVUXNoOpValueString))
        return ParameterValue{Parameter::tr("<No Action>"), ValueType::NoAction};
    if (supported.testFlag(ValueType::Conditional) && looksConditional(stored))
        return ParameterValue{stored, ValueType::Conditional};
    if (supported.testFlag(ValueType::Abort)) {
        // Only the message is stored encoded, so the wrapper is taken off before decoding and put
        // back after.
        if (const auto message = between(stored, QLatin1String(kAbortOpening), QLatin1String(")")))
            return ParameterValue{kAbortOpening + QVUXQaptDecode(*message) + ')', ValueType::Abort};
    }
    return std::nullopt;
}

QString encodeAttribute(const Parameter &parameter, const QString &name)
{
    const QString reference = parameter.valueFormats().contains(ValueType::Attribute)
                                  ? withFormat(parameter, ValueType::Attribute, name)
                                  : attributeReference(name);
    return parameter.encodedOrPartsEncoded() ? encodeText(parameter, reference) : reference;
}

std::optional<QString> decodeAttribute(const Parameter &parameter, const QString &stored)
{
    if (!parameter.supportsAttributeReference())
        return std::nullopt;
    // encodeAttribute() encodes the whole reference, wrapper included, so it has to be decoded
    // before a pattern can be compared with it.
    const QString text = parameter.encodedOrPartsEncoded() ? QVUXQaptDecode(stored) : stored;
    if (auto name = withoutFormat(parameter, ValueType::Attribute, text))
        return name;
    if (auto name = referencedAttribute(text))
        return name;

    // A name such as "1) first" reads as no well-formed call, and is known only by being on offer.
    const auto name = between(text, QLatin1String("@Value("), QLatin1String(")"));
    return name && parameter.getAttributes().contains(*name) ? name : std::nullopt;
}

/// Whether a line break in the value may separate rows or conditions.
bool isStructured(const Parameter &parameter, const QString &stored)
{
    return parameter.definition().is<def::TableSettings>()
           || (parameter.definition().supportsConditionals() && looksConditional(stored));
}

} // namespace

bool takesValue(const def::Parameter &definition)
{
    // A group is judged by its settings, any other parameter by its type keyword.
    if (const auto *group = definition.settingsIf<def::GroupSettings>())
        return group->isRadioParameter || group->style == def::GroupSettings::Style::Active;
    return definition.type != QLatin1String("DIVIDER")
           && !definition.type.endsWith(QLatin1String("MESSAGE"));
}

ParameterValue decodeValue(const Parameter &parameter, const QString &stored)
{
    // Lookups come first, so a stored text that is listed there shows its display text even if it
    // is spelt like a null value or a reference.
    if (const auto display = lookedUpDisplay(parameter, stored))
        return {*display, ValueType::Literal};
    if (const auto special = decodeFixedForm(parameter.valueTypes(), stored))
        return *special;
    if (const auto name = decodeAttribute(parameter, stored))
        return {*name, ValueType::Attribute};

    // A reference is never encoded, so one that is was meant as plain text.
    const QString reference =
        withoutFormat(parameter, ValueType::UserParameter, stored).value_or(stored);
    if (referencedUserParameter(reference))
        return {reference, ValueType::UserParameter};

    // Undoes encodeValue() in reverse order: that applies the format and then encodes, so this
    // decodes and then removes the format.
    const QString literal = convertEncodedParts(parameter.definition(), stored, QVUXQaptDecode);
    return {withoutFormat(parameter, ValueType::Literal, literal).value_or(literal),
            ValueType::Literal};
}

QString encodeValue(const Parameter &parameter, const ParameterValue &display)
{
    switch (display.type) {
    case ValueType::Literal:
        // Only literals go on to the lookups, the format and the encoding by parts below; every
        // other kind returns from the switch.
        break;
    case ValueType::Attribute:
        return encodeAttribute(parameter, display.text);
    case ValueType::UserParameter:
        return withFormat(parameter, display.type, display.text);
    case ValueType::Abort:
        // The display text may come with or without its wrapper. Removing it first makes
        // `@Abort(stop)` and a bare `stop` store the same value.
        return kAbortOpening
               + encodeText(parameter,
                            between(display.text, QLatin1String(kAbortOpening), QLatin1String(")"))
                                .value_or(display.text))
               + ')';
    case ValueType::Null:
        return QVUXCore::kVUXNullValueString;
    case ValueType::Conditional:
        return display.text;
    case ValueType::NoAction:
        return Parameter::kVUXNoOpValueString;
    }

    for (const Parameter::Lookups *lookups :
         {&parameter.lookups(), &parameter.query()->lookups()}) {
        // The stored text of a lookup is returned as it stands, neither formatted nor encoded.
        if (lookups->contains(display.text))
            return lookups->value(display.text);
    }
    // Has to come before withFormat(), which could wrap the string so that encodeText() no longer
    // recognises it.
    if (display.text == QVUXCore::kInactiveString)
        return display.text;
    return convertEncodedParts(
        parameter.definition(), withFormat(parameter, display.type, display.text),
        [&parameter](const QString &part) { return encodeText(parameter, part); });
}

// Encodes the stretches between the references that are kept and copies those references
// unchanged: in `a b$(x)c d`, `a b` and `c d` are encoded separately around `$(x)`.
QString encodeAroundReferences(const QString &text,
                               const std::function<bool(const QString &name)> &keep)
{
    // Without a dollar sign there can be no reference, which saves the pattern search.
    if (!text.contains('$'))
        return QVUXQaptEncode(text);

    QString encoded;
    int done = 0;
    for (auto matches = userParameterReferencePattern().globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // A name that itself needs encoding could split the list in which the value stands.
        const QString name = match.captured(1);
        // A reference that is passed over leaves `done` where it was, so it is encoded as part of
        // the next stretch.
        if (!keep(name) || QVUXQaptEncode(name) != name)
            continue;
        encoded += QVUXQaptEncode(text.mid(done, match.capturedStart() - done)) + match.captured();
        done = match.capturedEnd();
    }
    // Covers the text after the last kept reference, or the whole text if none was kept.
    return encoded + QVUXQaptEncode(text.mid(done));
}

QString toOneLine(const Parameter &parameter, const QString &stored)
{
    const QString flattened = QVUXReplaceNewlines(stored);
    // Text without line breaks passes unchanged, and unstructured text simply loses them. Only
    // where breaks may separate rows or conditions is the original kept, encoded behind the mark.
    if (flattened == stored || !isStructured(parameter, stored))
        return flattened;
    return kEncodedLinesMark + encodeAroundReferences(stored, [](const QString &) { return true; });
}

QString fromOneLine(const Parameter &parameter, const QString &line)
{
    if (!line.startsWith(kEncodedLinesMark))
        return line;
    const QString stored = QVUXQaptDecode(line.mid(kEncodedLinesMark.size()));
    // The same test as in toOneLine(), so a literal that merely begins with the mark is left
    // alone. It reads the definition, so the parameter needs its type and settings before the line
    // is read back.
    return isStructured(parameter, stored) ? stored : line;
}

// A check of the outline only: conditionalBranchValues() also compares the number of branches, and
// may refuse a text that passes here.
bool looksConditional(const QString &text)
{
    return between(text, QLatin1String(kConditionalOpening), QLatin1String(kConditionalClosing))
           && text.contains(QLatin1String(Parameter::kNumConditionsParam));
}

std::optional<QStringList> conditionalBranchValues(const QString &text)
{
    if (!looksConditional(text))
        return std::nullopt;

    // Each branch is a condition, for Else the opening word, and a value; their number comes last.
    QStringList items = QVUXStringToList(text, "'");
    // For `DEFAULT_VALUE'x'VUX_NUM_CONDITIONS1___` the last item gives the count 1; the two items
    // left make one branch, whose value is `x`.
    const auto count = between(items.takeLast(), QLatin1String(Parameter::kNumConditionsParam),
                               QLatin1String(kConditionalClosing));
    // A quote inside a value adds items, so a text whose pairs do not agree with its count is
    // refused instead of being split wrongly.
    if (!count || items.size() % 2 != 0 || count->toInt() != items.size() / 2)
        return std::nullopt;

    QStringList values;
    // Values stand at the odd positions, each after its condition or the opening word.
    for (int i = 1; i < items.size(); i += 2)
        values.append(items.at(i));
    return values;
}

} // namespace ui::param::model
