#include "platform/coordsys/ProjCoordsysCompleterModel.h"

#include "platform/coordsys/CoordSysDatabase.h"
#include "platform/coordsys/CoordSysNames.h"

namespace ui::param::model {

QVariant ProjCoordsysCompleterModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || index.column() != Name)
        return ProjCoordsysTableModel::data(index, role);

    const CoordSysRecord &record = system(index.row());
    return coordSysDisplayString(record.name, record.description);
}

} // namespace ui::param::model
