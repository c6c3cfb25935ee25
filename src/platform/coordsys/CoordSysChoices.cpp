// Tells the parameter model what a coordinate-system parameter offers and accepts.

#include "platform/coordsys/CoordSysNames.h"
#include "platform/coordsys/QVUXCoordSysUtils.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <QCoreApplication>

using namespace ui::param;

namespace {

using Kind = def::CoordinateSystemSettings::Kind;

Kind kindOf(const model::Parameter &parameter)
{
    return parameter.definition().choiceSettings.getIf<def::CoordinateSystemSettings>()->kind;
}

/// The other kinds are chosen in a dialog of their own, and show a name that only that one knows.
bool usesCatalogue(Kind kind)
{
    return kind != Kind::Vorn && kind != Kind::Corvale;
}

QList<def::ChoiceElement> listSystems(const model::Parameter &parameter)
{
    const Kind kind = kindOf(parameter);
    if (!usesCatalogue(kind))
        return {};

    QVUXCoordSysUtils *catalogue = QVUXCoordSysUtils::instance();
    const int first = kind == Kind::Proj ? catalogue->firstProjSystem() : 0;
    QList<def::ChoiceElement> elements;
    for (const CoordSysRecord &system : catalogue->systems().mid(first)) {
        elements += {.value = system.name};
        if (kind == Kind::Proj)
            elements.last().writtenDisplay = coordSysDisplayString(system.name, system.description);
    }
    return elements;
}

bool checkSystem(const model::Parameter &parameter, const QString &text, QString &message)
{
    return !usesCatalogue(kindOf(parameter)) || QVUXCoordSysUtils::instance()->isAcceptable(text)
           || model::refuse(message,
                            QCoreApplication::translate(
                                "QVUXCoordSysUtils",
                                "This is not the name or definition of a coordinate system."));
}

const model::ChoiceSet::Registration
    registration(def::CoordinateSystemSettings{},
                 {.elements = listSystems, .slow = true, .checkText = checkSystem});

} // namespace
