/*
 * Turns an expression text into table rows and the rows back into text. Loading clears the model,
 * then cuts the text either by the lengths recorded in a basic string or by the lexer's parts, and
 * both ways add their rows through appendPart(), which has setItemForValueType() finish the value
 * cell. Generating walks the rows and spells each one by its type key. The model's items are the
 * only store: keys, full constants and the placeholder mark live in item roles, because the
 * visible text may be translated, shortened or a mere notice.
 */
#include "editors/expression/ExpressionParts.h"

#include "paramform/parameter/QVUXBuiltInMacros.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/ExpressionLexer.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/ItemRole.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QStandardItemModel>

using namespace ui::param;

namespace {

using Kind = model::StringPart::Kind;

constexpr char kAttributeOpening[] = "@Value(";
constexpr char kParameterOpening[] = "$(";
constexpr char kCurrentAttribute[] = "@CurrentAttribute()";

const QRegularExpression &attributePart()
{
    // Anchored, so the whole part must be one reference: "@Value(name)" captures "name", while "x
    // @Value(name)" does not match and stays a constant.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(R"(@Value\((.*)\))"));
    return pattern;
}

const QRegularExpression &parameterPart()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(R"(\$\((.*)\))"));
    return pattern;
}

const QRegularExpression &lineBreak()
{
    static const QRegularExpression pattern("\n|\f|\r");
    return pattern;
}

/// The lexer's parts of one text, read by a cursor.
class PartCursor
{
public:
    // The bytes are kept next to the parts because a part's text is read out of them on demand.
    explicit PartCursor(const QString &text)
        : utf8_(text.toUtf8())
        , parts_(model::ExpressionLexer::findParts(text))
    {}

    bool atEnd() const { return index_ >= parts_.size(); }
    // This and the two readers below index the list directly, so atEnd() must be false before they
    // are called.
    Kind kind() const { return parts_.at(index_).kind; }
    QString text() const { return parts_.at(index_).text(utf8_); }
    int length() const { return parts_.at(index_).length; }
    /// Moves on, and answers whether there is a part there.
    bool next() { return ++index_ < parts_.size(); }
    void skip(Kind kind)
    {
        while (!atEnd() && this->kind() == kind)
            ++index_;
    }
    void seek(Kind kind)
    {
        while (!atEnd() && this->kind() != kind)
            ++index_;
    }

private:
    const QByteArray utf8_;
    const QList<model::StringPart> parts_;
    int index_ = 0;
};

/// Whether the name, less the suffixes that only say how its value is spelt, is one of the set.
bool containsMacroName(const QSet<QString> &names, const QString &name)
{
    return QVUXBuiltInMacros::macroSetContains(names, name);
}

QString withoutPlaceholder(const QStandardItem &value)
{
    // A notice such as "No Attributes Available" must not be taken for a name, so it counts as
    // empty text.
    return value.data(ExpressionParts::Placeholder).toBool() ? QString() : value.text();
}

} // namespace

ExpressionParts::ExpressionParts(QStandardItemModel &model, const model::Form &form,
                                 IconSource icons)
    : model_(model)
    , form_(form)
    , icons_(std::move(icons))
{}

QString ExpressionParts::displayName(const QString &key)
{
    if (key == kAttribute)
        return QObject::tr("Attribute Value");
    if (key == kUserParameter)
        return QObject::tr("User Parameter");
    if (key == kSystem)
        return QObject::tr("System Parameter");
    if (key == kConstant)
        return QObject::tr("Constant");
    if (key == kLineBreak)
        return QObject::tr("New Line");
    return {};
}

QStringList ExpressionParts::typeKeys()
{
    return {kAttribute, kUserParameter, kSystem, kLineBreak, kConstant};
}

bool ExpressionParts::isBasicString(const QString &text)
{
    return text.startsWith(QLatin1String(model::Parameter::kBasicStringPrefix));
}

bool ExpressionParts::canShowInBasicMode(const QString &text)
{
    if (isBasicString(text))
        return true;

    PartCursor part(text);
    for (; !part.atEnd(); part.next()) {
        if (part.kind() != Kind::FunctionName)
            continue;
        const QString name = part.text();
        if (name != "Value" && name != "CurrentAttribute")
            return false;
        // Each next() moves the cursor, so the order of these tests matters: from the name onto
        // the parenthesis, then past it. A text that ends on the way is refused.
        if (!part.next() || part.kind() != Kind::OpenParenthesis || !part.next())
            return false;
        // Text ahead of the argument is passed over here just as populateModelFromRawString() does
        // when it builds the row.
        part.skip(Kind::Text);
        // An argument of @CurrentAttribute() would be lost in the table's constant.
        const Kind expected = name == "Value" ? Kind::AttributeName : Kind::CloseParenthesis;
        if (part.atEnd() || part.kind() != expected)
            return false;
    }
    return true;
}

QString ExpressionParts::generateEditorStringFromTable(Spelling spelling) const
{
    QString text;
    QStringList lengths;
    for (int row = 0; row < model_.rowCount(); ++row) {
        const QStandardItem *value = model_.item(row, ValueColumn);
        const QString key = typeKey(row);
        const QString shown = value ? withoutPlaceholder(*value) : QString();

        QString part;
        // The cell may show a shortened text, so the constant is taken from its role. An empty
        // constant still records a length of 0 and therefore comes back as a row, unlike a
        // reference without a name, which is left out.
        if (key == kConstant)
            part = value ? value->data(FullText).toString() : QString();
        else if (key == kLineBreak)
            part = "\n";
        else if (shown.isEmpty())
            continue;
        else if (key == kAttribute)
            part = kAttributeOpening + shown + ')';
        else if (key == kUserParameter || key == kSystem)
            part = kParameterOpening + shown + ')';
        else
            continue;

        text += part;
        // Counted in QString units, the same that populateModelFromBasicString() cuts by. A
        // constant "ab", a line break and "@Value(x)" record 2%1%9.
        lengths.append(QString::number(part.size()));
    }
    // A table without parts gives an empty text in both spellings, with no prefix.
    if (spelling == Spelling::Basic && !lengths.isEmpty())
        return model::Parameter::kBasicStringPrefix + (':' + QVUXListToString(lengths, "%")) + ':'
               + text;
    return text;
}

void ExpressionParts::load(const QString &text)
{
    model_.removeRows(0, model_.rowCount());
    // An empty text thus ends up with two blank rows, this one and the one appended below.
    if (text.isEmpty())
        appendBlankRow();
    if (isBasicString(text))
        populateModelFromBasicString(text);
    else
        populateModelFromRawString(text);
    appendBlankRow();
}

void ExpressionParts::populateModelFromBasicString(const QString &text)
{
    // The first two colons enclose the lengths, so colons in the body do no harm: in a text that
    // goes on ":3:a:b" after its prefix, the length is 3 and the body "a:b".
    const int prefixEnd = text.indexOf(':');
    const int lengthsEnd = text.indexOf(':', prefixEnd + 1);
    const QString body = lengthsEnd >= 0 ? text.mid(lengthsEnd + 1) : text;
    const QString lengths = lengthsEnd >= 0 ? text.mid(prefixEnd + 1, lengthsEnd - prefixEnd - 1)
                                            : text.mid(prefixEnd + 1);

    const QSet<QString> &serverMacros = QVUXBuiltInMacros::instance().serverMacroSet();
    int cursor = 0;
    for (const QString &length : QVUXStringToList(lengths, "%")) {
        // A length that is no number reads as 0, and a negative one is raised to 0, since mid()
        // would take -1 to mean the whole rest.
        const QString part = body.mid(cursor, std::max(length.toInt(), 0));
        // Advances by what was really cut, which is less than the recorded length when the body is
        // too short.
        cursor += part.size();

        // The type is not recorded in the text but found from the part's form, so a constant that
        // reads exactly "@Value(x)" comes back as an attribute row.
        if (const QRegularExpressionMatch match = attributePart().match(part); match.hasMatch()) {
            appendPart(kAttribute, match.captured(1));
        } else if (const QRegularExpressionMatch reference = parameterPart().match(part);
                   reference.hasMatch()) {
            const QString name = reference.captured(1);
            const bool server = containsMacroName(serverMacros, name);
            appendPart(server ? kSystem : kUserParameter, name);
        } else if (part == "\n") {
            appendPart(kLineBreak, {});
        } else {
            appendPart(kConstant, part);
        }
    }
}

// Each case leaves the cursor on the last part it used, and the loop steps past it. A text that
// breaks off inside a reference ends the loading, with the rows made so far kept.
void ExpressionParts::populateModelFromRawString(const QString &text)
{
    const QSet<QString> &macros = QVUXBuiltInMacros::instance().macroSet();
    for (PartCursor part(text); !part.atEnd(); part.next()) {
        switch (part.kind()) {
        case Kind::Text:
            // A break that stands alone becomes its own row; one inside a longer text stays in
            // that constant.
            appendPart(part.length() == 1 && part.text() == "\n" ? kLineBreak : kConstant,
                       part.text());
            break;
        case Kind::Unclosed:
            // A "$(" that nothing closes is text, and must not be dropped.
            appendPart(kConstant, part.text());
            break;
        case Kind::ParameterOpen: {
            // From the opening to the name, and below from the name to the part that closes it.
            if (!part.next())
                return;
            const QString name = part.text();
            appendPart(containsMacroName(macros, name) ? kSystem : kUserParameter, name);
            if (!part.next())
                return;
            break;
        }
        case Kind::FunctionMark: {
            if (!part.next())
                return;
            const QString function = part.text();
            // The first step goes from the name to the parenthesis, the second to what follows it.
            if (!part.next() || !part.next())
                return;
            part.skip(Kind::Text);
            if (function == "CurrentAttribute") {
                // No type key exists for this call, so it is kept as a constant, which is written
                // back unchanged.
                appendPart(kConstant, kCurrentAttribute);
            } else {
                // The function's name is not checked here: whatever has a fitting argument becomes
                // an attribute row and is written back as @Value(). Callers should ask
                // canShowInBasicMode() first.
                if (part.atEnd()
                    || (part.kind() != Kind::Argument && part.kind() != Kind::AttributeName))
                    return;
                appendPart(kAttribute, part.text());
            }
            // Whatever else stands inside the call is passed over, so that it does not turn into
            // rows of its own.
            part.seek(Kind::CloseParenthesis);
            if (part.atEnd())
                return;
            break;
        }
        default:
            break;
        }
    }
}

void ExpressionParts::appendBlankRow()
{
    // The type cell has no key, so generateEditorStringFromTable() skips the row until it is given
    // one.
    model_.appendRow({new QStandardItem, new QStandardItem});
}

void ExpressionParts::appendPart(const char *keyName, const QString &text)
{
    const QString key = QString::fromLatin1(keyName);
    auto *type = new QStandardItem(displayName(key));
    type->setData(key, TypeKey);
    auto *value = new QStandardItem;
    if (key == kConstant)
        value->setData(text, FullText);
    else
        value->setText(text);
    // Must follow the filling of the cell, because the visible text and the validity are worked
    // out from it. The model then takes ownership of both items.
    setItemForValueType(key, *value);
    model_.appendRow({type, value});
}

void ExpressionParts::setItemForValueType(const QString &key, QStandardItem &value) const
{
    const QPalette palette = QGuiApplication::palette();
    // Read before the placeholder mark is cleared, since the mark decides whether the visible text
    // counts. The lines below undo what an earlier type may have left on the cell.
    const QString text = withoutPlaceholder(value);
    value.setData({}, Placeholder);
    value.setEnabled(true);
    value.setEditable(true);
    value.setForeground(palette.color(QPalette::Active, QPalette::WindowText));
    if (text != value.text())
        value.setText(text);

    // Without an icon source the cells get null icons.
    const auto icon = [this](Image image) { return icons_ ? icons_(image) : QIcon(); };
    const auto showPlaceholder = [&](const QString &placeholder) {
        value.setText(placeholder);
        value.setData(true, Placeholder);
        value.setEditable(false);
        value.setForeground(palette.color(QPalette::Disabled, QPalette::WindowText));
    };

    // Only names of user parameters and attributes are checked; the other types stay valid.
    bool valid = true;
    if (key == kUserParameter) {
        value.setIcon(icon(Image::UserParameter));
        const QStringList names = form_.userParameterNames();
        valid = names.contains(text);
        // The notice replaces an empty cell alone. A name that is already there stays visible and
        // is marked invalid.
        if (names.isEmpty() && text.isEmpty())
            showPlaceholder(tr("No Parameters Available"));
    } else if (key == kSystem) {
        value.setIcon(icon(Image::SystemParameter));
    } else if (key == kAttribute) {
        static const QRegularExpression elementIndex(R"(\{[0-9]+\})");
        value.setIcon(icon(Image::Attribute));
        const QStringList &attributes = form_.getAttributes();
        // The form lists element attributes with empty braces, so "part{3}" is looked up as
        // "part{}". A text that itself contains "{}" lacks its index and is invalid.
        valid =
            !text.contains("{}") && attributes.contains(QString(text).replace(elementIndex, "{}"));
        if (attributes.isEmpty() && text.isEmpty())
            showPlaceholder(tr("No Attributes Available"));
    } else if (key == kConstant) {
        const QString full = value.data(FullText).toString();
        const int firstBreak = full.indexOf(lineBreak());
        const bool multiLine = firstBreak >= 0;
        value.setIcon(icon(multiLine ? Image::MultiLine : Image::Constant));
        // "one\ntwo" shows as "one... (MultiLine)", while the role keeps the full text for
        // generating.
        value.setText(multiLine ? full.left(firstBreak) + tr("... (MultiLine)") : full);
    } else if (key == kLineBreak) {
        value.setIcon(icon(Image::NewLine));
        // appendPart() may have put the break itself into the cell as text.
        value.setText({});
        value.setEnabled(false);
        value.setEditable(false);
    }
    value.setData(valid, ItemRole::Valid);
}

QString ExpressionParts::typeKey(int row) const
{
    const QStandardItem *type = model_.item(row, TypeColumn);
    // Empty for a missing row as well as for a blank one, so callers need no check of their own.
    return type ? type->data(TypeKey).toString() : QString();
}
