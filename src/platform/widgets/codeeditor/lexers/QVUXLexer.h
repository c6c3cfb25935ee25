#pragma once

#include "vuxplatform_export.h"

#include <QColor>
#include <QObject>
#include <QVector>

/// Base of the lexers that tell which ranges of a text are coloured, and how.
class VUXPLATFORM_EXPORT QVUXLexer : public QObject
{
    Q_OBJECT

public:
    enum class Style {
        Text,
        Function,
        Attribute,
        Parameter,
        UnknownName,
        Keyword,
        Bracket,
        MismatchedBracket,
        MisplacedKeyword,
    };
    Q_ENUM(Style)

    /// A range of the text, in UTF-16 units.
    struct Part
    {
        Style kind = Style::Text;
        int start = 0;
        int length = 0;
    };

    using QObject::QObject;

    virtual QVector<Part> findParts(const QString &text) const = 0;
    /// The parts of \a text after one edit of the text last given: at \a from, \a removed units
    /// replaced by \a added. A lexer that can read only around the edit does; by default the
    /// whole text is read.
    virtual QVector<Part> findPartsAfterEdit(const QString &text, int from, int removed,
                                             int added) const
    {
        Q_UNUSED(from)
        Q_UNUSED(removed)
        Q_UNUSED(added)
        return findParts(text);
    }

    /// The colour that reads on the application's palette; invalid for a style that is not
    /// coloured.
    static QColor styleColor(Style style);
    static bool isError(Style style);

signals:
    /// The same text may now give other parts.
    void changed();
};
