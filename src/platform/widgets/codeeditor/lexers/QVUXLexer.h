#pragma once

#include "vuxplatform_export.h"

#include <QColor>
#include <QObject>
#include <QVector>

#include <functional>
#include <limits>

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

    /// A stretch of the text, from `from` to before `to`: empty where parts were only taken out
    /// at `from`, none at all where `to` lies before `from`.
    struct Range
    {
        int from = 0;
        int to = 0;
    };

    /// Gives `length` units of the text being read from `from` on.
    using TextReader = std::function<QString(int from, int length)>;

    using QObject::QObject;

    /// The parts of a whole text.
    virtual QVector<Part> findParts(const QString &text) const = 0;

    /// Reads the whole text, `length` units long, and keeps its parts for partsIn(). Returns the
    /// stretch of the text outside which the parts are those kept before.
    virtual Range read(const TextReader &read, int length);
    /// The same after one edit of the text last read: at `from`, `removed` units were replaced by
    /// `added`. A lexer that can read only around the edit does; by default the whole text is
    /// read.
    virtual Range readAfterEdit(const TextReader &read, int length, int from, int removed,
                                int added);
    /// Whether readAfterEdit() reads only around the edit, so that a text can be read a piece at a
    /// time, each added to the end of what was read.
    virtual bool readsAroundAnEdit() const { return false; }
    /// The parts kept from the last reading that overlap the stretch from `from` to before `to`.
    virtual QVector<Part> partsIn(int from, int to) const;

    /// The stretch that holds the parts from the first to the last one that differ between
    /// \a before and \a after, which cover the same stretch of a text before and after an edit
    /// that grew it by \a shift, and that ends at \a end after the edit. Where the edit is known,
    /// from \a editFrom to before \a editEnd after it, only parts before it are taken to have
    /// stayed and only parts after it to have moved.
    static Range changedRange(const QVector<Part> &before, const QVector<Part> &after, int shift,
                              int end, int editFrom = std::numeric_limits<int>::max(),
                              int editEnd = std::numeric_limits<int>::min());

    /// The colour that reads on the application's palette; invalid for a style that is not
    /// coloured.
    static QColor styleColor(Style style);
    static bool isError(Style style);

signals:
    /// The same text may now give other parts.
    void changed();

private:
    QVector<Part> parts_;
};
