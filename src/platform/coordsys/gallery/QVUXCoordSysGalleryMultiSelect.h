#pragma once

#include "platform/coordsys/gallery/QVUXCoordSysGallery.h"

/// The coordinate-system gallery with a check box on each row, to pick several systems.
class VUXPLATFORM_EXPORT QVUXCoordSysGalleryMultiSelect : public QVUXCoordSysGallery
{
    Q_OBJECT

public:
    explicit QVUXCoordSysGalleryMultiSelect(Mode mode, QWidget *parent = nullptr);

    void deselectAll();
    /// The ticked systems, in the order of ticking: a distinct text to show for each, and its name.
    void selectedCoordSystems(QStringList &displayNames, QStringList &values) const;

protected:
    bool hasChoice() const override;
    void onDoubleClicked(const QModelIndex &index) override;
};
