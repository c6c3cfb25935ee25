#include "platform/coordsys/ProjCoordsysTableModel.h"

#include "platform/coordsys/CoordSysNames.h"
#include "platform/coordsys/QVUXCoordSysUtils.h"

namespace ui::param::model {

ProjCoordsysTableModel::ProjCoordsysTableModel(QObject *parent)
    : CoordSysTableModel(Scope::Proj, parent)
{}

QString ProjCoordsysTableModel::displayStringToValue(const QString &display)
{
    return coordSysOfDisplayString(display);
}

QString ProjCoordsysTableModel::valueToDisplayString(const QString &value)
{
    QVUXCoordSysUtils *catalogue = QVUXCoordSysUtils::instance();
    const int index = catalogue->indexOf(value);
    if (index < catalogue->firstProjSystem() || catalogue->systems().at(index).name != value)
        return value;
    return coordSysDisplayString(value, catalogue->systems().at(index).description);
}

} // namespace ui::param::model
