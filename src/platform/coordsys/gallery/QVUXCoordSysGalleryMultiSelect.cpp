#include "platform/coordsys/gallery/QVUXCoordSysGalleryMultiSelect.h"

#include "platform/coordsys/CoordSysDatabase.h"
#include "platform/coordsys/CoordSysNames.h"
#include "platform/coordsys/CoordSysTableModel.h"

QVUXCoordSysGalleryMultiSelect::QVUXCoordSysGalleryMultiSelect(Mode mode, QWidget *parent)
    : QVUXCoordSysGallery(mode, parent)
{
    connect(model(), &QAbstractItemModel::dataChanged, this,
            &QVUXCoordSysGalleryMultiSelect::updateButtonStates);
    model()->setCheckable(true);
}

void QVUXCoordSysGalleryMultiSelect::deselectAll()
{
    model()->uncheckAll();
}

void QVUXCoordSysGalleryMultiSelect::selectedCoordSystems(QStringList &displayNames,
                                                          QStringList &values) const
{
    displayNames.clear();
    values.clear();
    for (const CoordSysRecord &system : model()->checkedSystems()) {
        displayNames += coordSysDisplayString(system.name, system.description);
        values += system.name;
    }
}

bool QVUXCoordSysGalleryMultiSelect::hasChoice() const
{
    return !model()->checkedSystems().isEmpty();
}

void QVUXCoordSysGalleryMultiSelect::onDoubleClicked(const QModelIndex &index)
{
    const QModelIndex name = index.siblingAtColumn(CoordSysTableModel::Name);
    const bool checked = name.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model()->setData(name, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
