#pragma once

#include "vuxplatform_export.h"

#include <QList>
#include <QStringList>

namespace ui::param::model {

/// A stretch of an expression. Start and length count bytes of the text's UTF-8 form.
struct VUXPLATFORM_EXPORT StringPart
{
    enum class Kind {
        Text = 0,
        FunctionName = 1,
        ParameterName = 2,
        Unclosed = 3,    ///< The "(" of a call, or a "$(", that nothing closes.
        UnknownName = 4, ///< An attribute or user parameter that is not among the valid ones.
        Argument = 5,
        FunctionMark = 6, ///< The "@" before a function's name.
        OpenParenthesis = 7,
        CloseParenthesis = 8,
        ParameterOpen = 9, ///< "$("
        ParameterClose = 10,
        AttributeName = 12, ///< The whole argument of @Value(), when it is a plain name.
    };

    Kind kind = Kind::Text;
    int start = 0;
    int length = 0;

    QString text(const QByteArray &utf8) const
    {
        return QString::fromUtf8(utf8.mid(start, length));
    }

    bool operator==(const StringPart &) const = default;
};

/// Splits a text into plain stretches, `@Function(...)` calls and `$(PARAMETER)` references.
class VUXPLATFORM_EXPORT ExpressionLexer
{
public:
    /// The parts cover the text without gaps; a line feed outside any call is a part of its own.
    /// An empty list of valid names admits every name.
    static QList<StringPart> findParts(const QString &text, const QStringList &validAttributes = {},
                                       const QStringList &validParameters = {});

    static bool stringContainsFunctionOrPublishedParameter(const QString &text);
    static bool containsFunction(const QString &text);
    static bool containsParameterReference(const QString &text);

    /// Whether \a name is one of \a attributes, an element of one that is a list (`a{3}` of `a{}`),
    /// or either of these on a neighbouring feature (`feature[-1].a`).
    static bool isKnownAttribute(const QString &name, const QStringList &attributes);
};

} // namespace ui::param::model
