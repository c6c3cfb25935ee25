#include "platform/coordsys/VornCatalogue.h"

#include "platform/coordsys/QVUXCoordSysUtils.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

namespace {

using Kind = CoordSysRecord::Kind;

QString pathPart(QString text)
{
    return text.replace('/', ' ').simplified();
}

QString identifier(QString text)
{
    static const QRegularExpression separators(R"(\W+)",
                                               QRegularExpression::UseUnicodePropertiesOption);
    return text.replace(separators, " ").trimmed().replace(' ', '_');
}

QString folderOf(const CoordSysRecord &system)
{
    if (system.kind == Kind::Geographic)
        return QCoreApplication::translate("VornCatalogue", "Geographic Coordinate Systems");

    const QString projected =
        QCoreApplication::translate("VornCatalogue", "Projected Coordinate Systems");
    return system.datum.isEmpty() ? projected : projected + '/' + pathPart(system.datum);
}

} // namespace

bool QVUXGetVornHorizontalSpatialReferences(QVector<VornSpatialReference> &references)
{
    QVUXCoordSysUtils *catalogue = QVUXCoordSysUtils::instance();
    if (!catalogue->database())
        return false;

    references.clear();
    QSet<QString> names;
    for (const CoordSysRecord &system : catalogue->systems().mid(catalogue->firstProjSystem())) {
        if (system.deprecated
            || (system.kind != Kind::Geographic && system.kind != Kind::Projected))
            continue;
        QString title = system.description;
        if (names.contains(identifier(title)))
            title += " (" + system.name + ')';
        references += {folderOf(system) + '/' + pathPart(title), identifier(title), system.name};
        names += references.last().name;
    }
    return true;
}

QString QVUXGetVornSpatialReferenceDefinition(const QString &code)
{
    const CoordSysDatabase *database = QVUXCoordSysUtils::instance()->database();
    return database ? database->wellKnownText(code) : QString();
}

CoordSysProperties QVUXGetVornSpatialReferenceDetails(const QString &query)
{
    return QVUXCoordSysUtils::instance()->properties(query);
}

QStringList QVUXGenerateVornTransformations(const QString &source, const QString &destination)
{
    QStringList names;
    for (const DatumTransformation &found :
         QVUXCoordSysUtils::instance()->transformations(source, destination))
        names += found.usedReversed ? '-' + found.name : found.name;
    return names;
}
