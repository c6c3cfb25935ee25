/*
 * Builds a small parameter form from GUI definition lines, and uses the form's parameters as the
 * only store for the settings. The configuration is parsed once, on construction, into default
 * values. Afterwards config() and the getters read the parameters, and the setters write to them.
 * Geometry types are separated by spaces in the form and by commas in the configuration; the
 * bounds count only while their switch says YES.
 */
#include "authoring/userparameters/config/QVUXGeometryPickConfigView.h"

#include "paramform/parameter/QVUXParameter.h"
#include "platform/paramdef/guitype/GeometryPickParser.h"
#include "platform/parammodel/Form.h"

using namespace ui::param;
using View = QVUXGeometryPickConfigView;

namespace {

using GeometryType = def::GeometrySettings::GeometryType;

constexpr char kTypes[] = "GEOM_TYPE";
constexpr char kSpecifyBounds[] = "SPECIFY_INITIAL_BOUNDS";

// setSupportedTypes writes the keywords in this order. They must match the values in the GEOM_TYPE
// line of guiLines.
const std::pair<GeometryType, QLatin1String> kTypeKeywords[] = {
    {GeometryType::POLYGON, QLatin1String("POLYGON")},
    {GeometryType::BOX, QLatin1String("BOX")},
    {GeometryType::LINE, QLatin1String("LINE")},
    {GeometryType::POINT, QLatin1String("POINT")},
};

// Ties a form parameter to its member of Bounds, so that one loop can serve all four sides.
struct Side
{
    QString parameter;
    double View::Bounds::*bound;
    QString ofTheWorld;
};

const QList<Side> &sides()
{
    // config() writes the bounds in this order, so it is part of the format: top, left, bottom,
    // right.
    static const QList<Side> all{
        {"INITIAL_BOUNDS_TOP", &View::Bounds::top, "90.0"},
        {"INITIAL_BOUNDS_LEFT", &View::Bounds::left, "-180.0"},
        {"INITIAL_BOUNDS_BOTTOM", &View::Bounds::bottom, "-90.0"},
        {"INITIAL_BOUNDS_RIGHT", &View::Bounds::right, "180.0"},
    };
    return all;
}

QStringList guiLines(bool namedGroup)
{
    // Each type is a translated label followed by the keyword that is stored. One arg() call fills
    // in all five texts, so a "%1" inside a translation is not taken for a placeholder.
    QStringList lines{
        QString("GUI LOOKUP_LISTBOX GEOM_TYPE "
                "\"%1\",POLYGON%%\"%2\",BOX%%\"%3\",LINE%%\"%4\",POINT %5")
            .arg(View::tr("Polygon"), View::tr("Box"), View::tr("Line"), View::tr("Point"),
                 View::tr("Geometry Types")),
        "GUI ACTIVEDISCLOSUREGROUP SPECIFY_INITIAL_BOUNDS "
        "INITIAL_BOUNDS_TOP%INITIAL_BOUNDS_LEFT%INITIAL_BOUNDS_BOTTOM%INITIAL_BOUNDS_RIGHT "
            + View::tr("Specify initial bounds for map display"),
        "GUI RANGE_SLIDER INITIAL_BOUNDS_TOP -90%90%MAX%OFF " + View::tr("Top (-90..90)"),
        "GUI RANGE_SLIDER INITIAL_BOUNDS_LEFT -180%180%MAX%OFF " + View::tr("Left (-180..180)"),
        "GUI RANGE_SLIDER INITIAL_BOUNDS_BOTTOM -90%90%MAX%OFF " + View::tr("Bottom (-90..90)"),
        "GUI RANGE_SLIDER INITIAL_BOUNDS_RIGHT -180%180%MAX%OFF " + View::tr("Right (-180..180)"),
    };
    // The group names only its direct members; the four bounds already belong to the disclosure
    // group.
    if (namedGroup)
        lines.prepend("GUI NAMEDGROUP MAINGROUP GEOM_TYPE%SPECIFY_INITIAL_BOUNDS");
    return lines;
}

model::Form &createForm(const QString &config, bool namedGroup)
{
    def::guitype::GeometryPickParser parser;
    parser.parseConfigString(config);
    const QString types = parser.geometryTypes().join(' ');
    const std::optional<View::Bounds> &bounds = parser.initialBounds();

    auto *form = new model::Form(guiLines(namedGroup));
    form->setDefaultValue(kTypes, types.isEmpty() ? QString("POLYGON BOX LINE POINT") : types);
    form->setDefaultValue(kSpecifyBounds, bounds ? QString("YES") : QString("NO"));
    // Without bounds the fields start with the whole world, ready for when the user turns the
    // switch on.
    for (const Side &side : sides())
        form->setDefaultValue(side.parameter,
                              bounds ? QString::number((*bounds).*side.bound) : side.ofTheWorld);
    return *form;
}

} // namespace

QVUXGeometryPickConfigView::QVUXGeometryPickConfigView(const QString &config, bool namedGroup,
                                                       QWidget *parent)
    : QVUXQueryView(createForm(config, namedGroup), parent)
{
    // createForm allocates the form and keeps no pointer to it, so the view has to delete it.
    setOwnsQuery(true);
}

QString QVUXGeometryPickConfigView::config() const
{
    const QString types = "GEOM_TYPE:" + chosenTypes().join(',');
    if (!boundsAreSpecified())
        return types;

    // With the types "POINT LINE" and the texts 60, -10, 40 and 20 in the fields, the result is
    // "GEOM_TYPE:POINT,LINE%INITIAL_BOUNDS:60,-10,40,20".
    QStringList bounds;
    for (const Side &side : sides())
        bounds.append(valueOf(side.parameter));
    return types + "%INITIAL_BOUNDS:" + bounds.join(',');
}

View::GeometryTypes QVUXGeometryPickConfigView::getSupportedTypes() const
{
    const QStringList chosen = chosenTypes();
    GeometryTypes types;
    for (const auto &[type, keyword] : kTypeKeywords)
        types.setFlag(type, chosen.contains(keyword));
    return types;
}

void QVUXGeometryPickConfigView::setSupportedTypes(GeometryTypes types)
{
    QStringList keywords;
    for (const auto &[type, keyword] : kTypeKeywords) {
        if (types.testFlag(type))
            keywords.append(keyword);
    }
    parameterNamed(kTypes)->setToValue(keywords.join(' '));
}

std::optional<View::Bounds> QVUXGeometryPickConfigView::getBounds() const
{
    if (!boundsAreSpecified())
        return std::nullopt;
    Bounds bounds;
    for (const Side &side : sides())
        bounds.*side.bound = valueOf(side.parameter).toDouble();
    return bounds;
}

void QVUXGeometryPickConfigView::setBounds(const std::optional<Bounds> &bounds)
{
    // Passing nothing only turns the switch off; the four fields keep their values for the next
    // time it is turned on.
    if (bounds) {
        for (const Side &side : sides())
            parameterNamed(side.parameter)->setToValue(QString::number((*bounds).*side.bound));
    }
    parameterNamed(kSpecifyBounds)->setToValue(bounds ? QString("YES") : QString("NO"));
}

QString QVUXGeometryPickConfigView::valueOf(const QString &name) const
{
    // \a name has to be a parameter from guiLines, as the result of the lookup is used directly.
    return query()->parameterByName(name)->value();
}

QStringList QVUXGeometryPickConfigView::chosenTypes() const
{
    return valueOf(kTypes).split(' ', Qt::SkipEmptyParts);
}

bool QVUXGeometryPickConfigView::boundsAreSpecified() const
{
    return valueOf(kSpecifyBounds) == "YES";
}
