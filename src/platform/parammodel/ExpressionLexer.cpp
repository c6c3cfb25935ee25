/*
 * Splits the UTF-8 bytes of an expression into typed parts in one pass from left to right, and
 * answers simpler questions with regular expressions. At each position scan() tries the readers
 * for calls, references and line feeds, and lets readPlain() advance one byte if none applies. The
 * bytes from plainStart_ to position_ are plain text not yet emitted; take() flushes them before
 * it adds a part, which keeps the parts ordered and without gaps. The stack of open calls decides
 * whether plain text becomes Text or Argument.
 */
#include "platform/parammodel/ExpressionLexer.h"

#include "platform/core/QVUXCore.h"
#include "platform/parammodel/ValueText.h"

#include <QRegularExpression>

#include <vector>

namespace ui::param::model {

namespace {

using Kind = StringPart::Kind;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Only ASCII matches, so a byte of a multi-byte UTF-8 character ends a name.
bool isFunctionNameCharacter(char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

/// One pass over the text, with a stack in place of recursion: nesting may be as deep as the text
/// is long.
class Scanner
{
public:
    Scanner(const QString &text, const QStringList &attributes, const QStringList &parameters)
        : text_(text.toUtf8())
        , attributes_(attributes)
        , parameters_(parameters)
    {}

    QList<StringPart> scan()
    {
        while (position_ < text_.size()) {
            // Each reader starts at a different character, so their order is free. One that
            // answers false has consumed nothing.
            if (!openCall() && !readReference() && !closeCall() && !readLineFeed())
                readPlain();
        }
        flushPlain();
        // Calls left on the stack never met their ")". In "@A(@B(1)" the ")" closes B, and the "("
        // of A is marked.
        for (const Call &call : calls_)
            parts_[call.openPart].kind = Kind::Unclosed;
        return parts_;
    }

private:
    struct Call
    {
        // Index in parts_ of the call's "(".
        int openPart = 0;
        bool takesAttribute = false;
        int plainDepth = 0; ///< Parentheses inside the arguments that belong to no call.
    };

    // Past the end it gives a null character, so looking ahead needs no bounds check.
    char at(int index) const { return index < text_.size() ? text_.at(index) : '\0'; }

    void flushPlain()
    {
        if (position_ > plainStart_)
            parts_.append({calls_.empty() ? Kind::Text : Kind::Argument, plainStart_,
                           position_ - plainStart_});
        plainStart_ = position_;
    }

    void take(Kind kind, int length)
    {
        flushPlain();
        parts_.append({kind, position_, length});
        position_ += length;
        plainStart_ = position_;
    }

    bool openCall()
    {
        if (at(position_) != '@' || !isLetter(at(position_ + 1)))
            return false;
        int end = position_ + 1;
        while (isFunctionNameCharacter(at(end)))
            ++end;
        if (at(end) != '(')
            return false;

        take(Kind::FunctionMark, 1);
        // position_ is now past the "@". For "@Value(" at 0, end is 6 and position_ is 1, which
        // gives the name its 5 bytes.
        take(Kind::FunctionName, end - position_);
        const bool takesAttribute = parts_.last().text(text_) == "Value";
        take(Kind::OpenParenthesis, 1);
        calls_.push_back({parts_.size() - 1, takesAttribute, 0});
        return true;
    }

    bool closeCall()
    {
        if (at(position_) != ')' || calls_.empty() || calls_.back().plainDepth > 0)
            return false;

        // Must run while the call is still on the stack, or the end of its argument would be
        // emitted as Text.
        flushPlain();
        const Call call = calls_.back();
        calls_.pop_back();
        // Exactly one part may follow the "(". "@Value()" has none and "@Value(a$(P))" several, so
        // neither is checked as an attribute name.
        const bool hasOnePlainArgument =
            parts_.size() == call.openPart + 2 && parts_.last().kind == Kind::Argument;
        if (call.takesAttribute && hasOnePlainArgument) {
            const bool known =
                attributes_.isEmpty()
                || ExpressionLexer::isKnownAttribute(parts_.last().text(text_), attributes_);
            parts_.last().kind = known ? Kind::AttributeName : Kind::UnknownName;
        }
        take(Kind::CloseParenthesis, 1);
        return true;
    }

    bool readReference()
    {
        if (at(position_) != '$' || at(position_ + 1) != '(')
            return false;

        const int nameStart = position_ + 2;
        int end = nameStart;
        while (end < text_.size() && at(end) != ')' && at(end) != '(')
            ++end;
        // No parenthesis follows at all. Only the "$(" is marked; the bytes after it are scanned
        // as usual.
        if (end == text_.size()) {
            take(Kind::Unclosed, 2);
            return true;
        }
        const QString name = QString::fromUtf8(text_.mid(nameStart, end - nameStart));
        // A refused "$(" falls to readPlain(). Inside a call its "(" raises plainDepth, so that
        // the matching ")" does not end the call.
        if (at(end) != ')' || !isUserParameterName(name))
            return false;

        take(Kind::ParameterOpen, 2);
        take(parameters_.isEmpty() || parameters_.contains(name) ? Kind::ParameterName
                                                                 : Kind::UnknownName,
             end - nameStart);
        take(Kind::ParameterClose, 1);
        return true;
    }

    // Inside a call a line feed stays part of the argument.
    bool readLineFeed()
    {
        if (at(position_) != '\n' || !calls_.empty())
            return false;
        take(Kind::Text, 1);
        return true;
    }

    void readPlain()
    {
        const char c = at(position_++);
        // The depth cannot fall below zero, as closeCall() takes a ")" met at depth 0. In
        // "@F((a))" it goes 0, 1, 0, and the last ")" closes the call.
        if (!calls_.empty() && (c == '(' || c == ')'))
            calls_.back().plainDepth += c == '(' ? 1 : -1;
    }

    const QByteArray text_;
    // Held by reference: the lists must outlive the scanner.
    const QStringList &attributes_;
    const QStringList &parameters_;
    QList<StringPart> parts_;
    std::vector<Call> calls_;
    int position_ = 0;
    int plainStart_ = 0;
};

} // namespace

QList<StringPart> ExpressionLexer::findParts(const QString &text,
                                             const QStringList &validAttributes,
                                             const QStringList &validParameters)
{
    return Scanner(text, validAttributes, validParameters).scan();
}

bool ExpressionLexer::stringContainsFunctionOrPublishedParameter(const QString &text)
{
    return containsFunction(text) || containsParameterReference(text);
}

bool ExpressionLexer::containsFunction(const QString &text)
{
    // The possessive "*+" gives up at once on a name without "(" instead of retrying shorter ones.
    // No ")" is required, so an unclosed call counts as well.
    static const QRegularExpression call(R"(@[A-Za-z][A-Za-z0-9_]*+\()");
    return text.contains('@') && text.contains(call);
}

bool ExpressionLexer::containsParameterReference(const QString &text)
{
    return text.contains('$') && text.contains(userParameterReferencePattern());
}

bool ExpressionLexer::isKnownAttribute(const QString &name, const QStringList &attributes)
{
    static const QRegularExpression neighbour(QString(QVUXCore::kMultiFeaturePrefixString) + "\\.");
    static const QRegularExpression listIndex(R"(\{[0-9]+\})");

    if (attributes.contains(name))
        return true;
    QString bare = name.trimmed().remove(neighbour);
    // replace() changes bare in place, and runs only if the name with its index is not found:
    // "a{3}" is looked up first, then "a{}".
    return attributes.contains(bare) || attributes.contains(bare.replace(listIndex, "{}"));
}

} // namespace ui::param::model
