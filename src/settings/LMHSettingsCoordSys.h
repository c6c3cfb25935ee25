#pragma once

#include "settings/LoomhallSettingsPage.h"

class QGroupBox;
class QSpinBox;
class QVUXLineEdit;

/// The "Coordinate Systems" page: the implicit NAD27 to NAD83 transformation, the grid files of the
/// grid-based transformations, and whether the reprojection engine fetches grids online, how much
/// of them it caches and from where.
class VUXPROMPTER_EXPORT LMHSettingsCoordSys : public LoomhallSettingsPage
{
    Q_OBJECT

public:
    explicit LMHSettingsCoordSys(QWidget *parent = nullptr);

    /// Rejects an endpoint that the user typed and that is no http or https address.
    bool isValid(QString &message) const override;

    /// The public content-delivery address of the reprojection engine's grid files.
    static QString defaultCdnEndpoint();

private:
    QWidget *createCsMapBox();
    QWidget *createProjBox();

    QGroupBox *onlineGrids_ = nullptr;
    QSpinBox *cacheSize_ = nullptr;
    QVUXLineEdit *endpoint_ = nullptr;
};
