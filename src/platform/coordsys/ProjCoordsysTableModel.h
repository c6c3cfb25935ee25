#pragma once

#include "platform/coordsys/CoordSysTableModel.h"

namespace ui::param::model {

/// PROJ's own systems. A PROJ parameter stores "EPSG:4326" and shows "EPSG:4326 (WGS 84)".
class VUXPLATFORM_EXPORT ProjCoordsysTableModel : public CoordSysTableModel
{
    Q_OBJECT

public:
    explicit ProjCoordsysTableModel(QObject *parent = nullptr);

    // Each hands back unchanged a text that names no system of the catalogue.
    static QString displayStringToValue(const QString &display);
    static QString valueToDisplayString(const QString &value);
};

} // namespace ui::param::model
