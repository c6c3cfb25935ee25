/*
 * Reads, writes and checks the XML form of a geometry made of bare coordinates. fromXml() walks
 * one strict element structure and gives up at the first departure from it, then lets problem()
 * judge the numbers and their count. What it returns has therefore passed the rules of its kind.
 * toXml() makes no such check, so code that fills the struct itself has to ask problem() first.
 */
#include "platform/widgets/pickers/SimpleGeometry.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

/// In the order of SimpleGeometry::Kind.
QStringList elementNames()
{
    // The position is the link to Kind in both directions: fromXml() casts the index to a Kind,
    // toXml() casts back. "polygon" at index 2 is Kind::Polygon, so a new kind needs the same
    // place in both lists.
    return {"point", "line", "polygon", "box"};
}

constexpr const char *kAxes[] = {"x", "y", "z"};

bool isCoordinate(const QStringList &numbers)
{
    return (numbers.size() == 2 || numbers.size() == 3)
           && std::all_of(numbers.begin(), numbers.end(), [](const QString &number) {
                  bool ok = false;
                  // Both tests are needed: "nan" converts with ok set but is not finite, while
                  // "abc" gives a finite 0 with ok unset.
                  return std::isfinite(number.toDouble(&ok)) && ok;
              });
}

QStringList readCoordinate(const QXmlStreamAttributes &attributes)
{
    // More attributes than axes would run past kAxes in the loop. The empty list returned here
    // fails isCoordinate(), so problem() rejects it.
    if (attributes.size() > int(std::size(kAxes)))
        return {};
    QStringList numbers;
    // The attribute count decides which names are looked up. With x and z alone, the second lookup
    // is for y, finds an empty text and so makes the coordinate invalid.
    for (int axis = 0; axis < attributes.size(); ++axis)
        numbers << attributes.value(QLatin1String(kAxes[axis])).toString();
    return numbers;
}

} // namespace

std::optional<SimpleGeometry> SimpleGeometry::fromXml(const QString &xml)
{
    QXmlStreamReader reader(xml);
    const auto enterPlainElement = [&reader] {
        return reader.readNextStartElement() && reader.attributes().isEmpty();
    };
    if (!enterPlainElement() || reader.name() != QLatin1String("geometry") || !enterPlainElement())
        return std::nullopt;
    const int kind = elementNames().indexOf(reader.name().toString());
    if (kind < 0)
        return std::nullopt;

    SimpleGeometry geometry{Kind(kind), {}};
    while (reader.readNextStartElement()) {
        // The attributes are taken first because readElementText() moves the reader on to the end
        // of the element.
        geometry.coordinates << readCoordinate(reader.attributes());
        if (reader.name() != QLatin1String("coord") || !reader.readElementText().isEmpty())
            return std::nullopt;
    }
    // The loop stopped at the end of the kind's element, so another start element here would be a
    // second geometry.
    if (reader.readNextStartElement())
        return std::nullopt;
    // Errors after this point, such as a missing end tag, show in hasError() only once the rest
    // has been read.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError() && geometry.problem().isEmpty() ? std::optional(geometry)
                                                              : std::nullopt;
}

QString SimpleGeometry::toXml() const
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement("geometry");
    writer.writeStartElement(elementNames().at(int(kind)));
    for (const QStringList &numbers : coordinates) {
        writer.writeEmptyElement("coord");
        for (int axis = 0; axis < std::min<int>(numbers.size(), std::size(kAxes)); ++axis)
            writer.writeAttribute(QLatin1String(kAxes[axis]), numbers.at(axis));
    }
    writer.writeEndElement();
    writer.writeEndElement();
    return xml;
}

QString SimpleGeometry::problem() const
{
    // Bad numbers are reported before a wrong count, and just the first bad coordinate is quoted:
    // {"1", "b"} appears as '1 b'.
    const auto bad = std::find_if_not(coordinates.begin(), coordinates.end(), isCoordinate);
    if (bad != coordinates.end())
        return tr("'%1' is not a coordinate: give x, y and perhaps z.").arg(bad->join(' '));

    const int count = coordinates.size();
    switch (kind) {
    case Kind::Point:
        return count == 1 ? QString() : tr("A point has one coordinate.");
    case Kind::Line:
        return count >= 2 ? QString() : tr("A line has at least two coordinates.");
    case Kind::Polygon:
        return count >= 3 ? QString() : tr("A polygon has at least three coordinates.");
    case Kind::Box:
        return count == 2 ? QString() : tr("A box has two coordinates, its opposite corners.");
    }
    return {};
}

QString SimpleGeometry::kindName(Kind kind)
{
    return QStringList{tr("Point"), tr("Line"), tr("Polygon"), tr("Box")}.at(int(kind));
}

QString SimpleGeometry::describe(const QString &xml)
{
    if (xml.isEmpty())
        return {};
    const std::optional<SimpleGeometry> geometry = fromXml(xml);
    // XML that breaks a rule of its kind, such as a line with one coordinate, also ends up as
    // "XML".
    return geometry ? kindName(geometry->kind) : tr("XML");
}
