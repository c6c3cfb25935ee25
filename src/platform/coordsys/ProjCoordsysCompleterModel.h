#pragma once

#include "platform/coordsys/ProjCoordsysTableModel.h"

namespace ui::param::model {

/// PROJ's own systems with their display strings in the first column, for a completer.
class VUXPLATFORM_EXPORT ProjCoordsysCompleterModel : public ProjCoordsysTableModel
{
    Q_OBJECT

public:
    using ProjCoordsysTableModel::ProjCoordsysTableModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace ui::param::model
