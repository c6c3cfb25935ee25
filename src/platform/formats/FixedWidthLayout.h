#pragma once

#include "platform/core/QaptCodec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// \file
/// The field layout of a fixed-width text, inline so that the form and the dataset worker read a
/// layout and cut a line alike.
///
///     const auto fields = fixedwidth::parseLayout("id,Integer,4,name,String,10");
///     fixedwidth::valueAt(line, 4, -1); // the name: from the 5th character to the line's end

namespace fixedwidth {

/// The type that a column marked "Do Not Use" is stored with.
inline constexpr char kIgnoredType[] = "Ignore";

struct Field
{
    QString name; ///< decoded
    QString type; ///< "String" for an ignored column
    int width = 0;
    bool ignored = false;
};

/// The fields of a layout text: name (Qapt-encoded), type and width, again and again, joined by
/// ",". Nothing for a text whose pieces do not make whole triples or whose widths before the last
/// are not positive whole numbers. The last width is not used: the last column runs to the end of
/// the line, so it is kept as written and may be anything.
inline std::optional<QList<Field>> parseLayout(const QString &text)
{
    const QStringList pieces = text.split(',');
    if (pieces.size() % 3 != 0)
        return std::nullopt;
    QList<Field> fields;
    for (int first = 0; first < pieces.size(); first += 3) {
        Field field;
        field.name = qapt::decode(pieces[first]);
        field.type = pieces[first + 1];
        const bool isLast = first + 3 == pieces.size();
        bool isNumber = false;
        field.width = pieces[first + 2].toInt(&isNumber);
        if (!isLast && (!isNumber || field.width <= 0))
            return std::nullopt;
        if (field.type == QLatin1String(kIgnoredType)) {
            field.ignored = true;
            field.type = QStringLiteral("String");
        }
        fields.append(field);
    }
    return fields;
}

/// The characters of \a line from \a start, \a width of them, or all to the end for a negative
/// width; empty past the line's end.
inline QString cut(const QString &line, int start, int width)
{
    return start >= line.size() ? QString() : line.mid(start, width < 0 ? -1 : width);
}

/// What a column holds as a value: its characters without the blanks that pad them on the right.
inline QString valueAt(const QString &line, int start, int width)
{
    QString value = cut(line, start, width);
    int end = int(value.size());
    while (end > 0 && value.at(end - 1).isSpace())
        --end;
    value.truncate(end);
    return value;
}

} // namespace fixedwidth
