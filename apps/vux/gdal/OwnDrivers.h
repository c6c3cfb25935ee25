#pragma once

class GDALDataset;
class GDALOpenInfo;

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
};

/// GDAL's drivers, then ours.
void registerDrivers();

/// Ours open a dataset only for a caller that chose them alone, so that they never take a file from
/// one of GDAL's own drivers.
bool isChosenAlone(const GDALOpenInfo &info, const char *driver);

} // namespace vuxgdal
