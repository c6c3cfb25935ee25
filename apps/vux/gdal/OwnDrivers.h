#pragma once

#include "vux/gdal/DatasetError.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QString>

#include <memory>

namespace vuxgdal {

/// A reader of our own, offered to GDAL as a vector driver. A format's DRIVER rule names it like
/// any of GDAL's own, and the worker and the engine then read the dataset alike.
struct OwnDriver
{
    const char *name;
    const char *longName;
    const char *extensions;  ///< blank-separated, without dots
    const char *openOptions; ///< GDAL's XML list of the open options that it takes
    GDALDataset *(*open)(GDALOpenInfo *info);
    /// What the file's first bytes begin with, empty for a binary format that has no mark; null for
    /// a text format, whose files hold no NUL in their first bytes.
    const char *signature = nullptr;
};

/// Whether \a own reads the file that \a info describes, for GDALIdentifyDriver: a file of one of
/// its extensions whose first bytes are as its format's are. A reader without extensions reads
/// no file of its own.
bool identifies(const OwnDriver &own, const GDALOpenInfo &info);

/// A writer of our own, offered to GDAL as the creating side of a vector driver: of our reader of
/// the same name where there is one.
struct OwnWriter
{
    const char *name;
    const char *longName;
    const char *extensions;      ///< blank-separated, without dots
    const char *creationOptions; ///< GDAL's XML list of the dataset creation options that it takes
    GDALDataset *(*create)(const char *name, int xSize, int ySize, int bands, GDALDataType type,
                           char **options);
};

/// The dataset of a reader of ours that reads one layer.
class OwnDataset : public GDALDataset
{
public:
    explicit OwnDataset(std::unique_ptr<OGRLayer> layer)
        : layer_(std::move(layer))
    {}

    int GetLayerCount() override { return 1; }
    OGRLayer *GetLayer(int index) override { return index == 0 ? layer_.get() : nullptr; }

private:
    std::unique_ptr<OGRLayer> layer_;
};

/// GDAL's drivers, then ours: all that a program may ask for by detection.
void registerDrivers();

/// The driver called \a name, or null if GDAL has none of that name. Until all are registered,
/// ours are, and of GDAL's only those asked for that need no other driver; any other name
/// registers all first.
GDALDriver *driverNamed(const QString &name);

/// Ours open a dataset only for a caller that chose them alone, so that they never take a file from
/// one of GDAL's own drivers.
bool isChosenAlone(const GDALOpenInfo &info, const char *driver);

/// Runs a reader's \a open, which may throw a DatasetError: GDAL then hears its message as the
/// reason the dataset could not be opened.
template<typename Open>
GDALDataset *openOrSayWhy(Open open)
{
    try {
        return open();
    } catch (const DatasetError &error) {
        CPLError(CE_Failure, CPLE_OpenFailed, "%s", error.what());
        return nullptr;
    }
}

} // namespace vuxgdal
