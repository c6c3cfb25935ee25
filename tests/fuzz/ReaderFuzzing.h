#pragma once

// What the fuzzers of our GDAL readers share: each input is written to a file, opened through its
// reader alone, and a bounded number of features of each layer is read. A reader may refuse a
// file, but what it gives must hold no coordinate that is not finite.

#include "vux/gdal/OwnDrivers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace readerfuzzing {

constexpr int kMaxLayers = 8;
constexpr int kMaxFeatures = 512;

inline void setUp()
{
    CPLSetErrorHandler(CPLQuietErrorHandler);
    vuxgdal::registerDrivers();
}

/// The input's first line as open options, "NAME=VALUE;NAME=VALUE", and the rest as the file.
inline std::pair<QStringList, QByteArray> optionsAndBody(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int newline = int(input.indexOf('\n'));
    if (newline < 0)
        return {{}, input};
    return {QString::fromUtf8(input.left(newline)).split(';', Qt::SkipEmptyParts),
            input.mid(newline + 1)};
}

inline void requireFinite(const OGRGeometry &geometry)
{
    if (geometry.IsEmpty())
        return;
    OGREnvelope3D box;
    geometry.getEnvelope(&box);
    for (const double value : {box.MinX, box.MaxX, box.MinY, box.MaxY, box.MinZ, box.MaxZ}) {
        if (!std::isfinite(value))
            std::abort();
    }
}

inline void readAsDataset(const char *driver, const QByteArray &body, const QStringList &options,
                          const char *extension)
{
    static const QString path =
        QString("%1/reader-fuzz-%2.%3")
            .arg(QDir("/dev/shm").exists() ? QString("/dev/shm") : QDir::tempPath())
            .arg(qint64(getpid()))
            .arg(QString::fromLatin1(extension));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(body);
    }
    std::vector<QByteArray> optionBytes;
    std::vector<const char *> optionList;
    for (const QString &option : options)
        optionBytes.push_back(option.trimmed().toUtf8());
    for (const QByteArray &option : optionBytes)
        optionList.push_back(option.constData());
    optionList.push_back(nullptr);
    const char *const drivers[] = {driver, nullptr};
    GDALDatasetUniquePtr dataset(GDALDataset::Open(QFile::encodeName(path).constData(),
                                                   GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers,
                                                   optionList.data()));
    if (dataset) {
        const int layers = std::min(dataset->GetLayerCount(), kMaxLayers);
        for (int i = 0; i < layers; ++i) {
            OGRLayer *layer = dataset->GetLayer(i);
            layer->GetLayerDefn();
            for (int n = 0; n < kMaxFeatures; ++n) {
                const OGRFeatureUniquePtr feature(layer->GetNextFeature());
                if (!feature)
                    break;
                for (int g = 0; g < feature->GetGeomFieldCount(); ++g) {
                    if (const OGRGeometry *geometry = feature->GetGeomFieldRef(g))
                        requireFinite(*geometry);
                }
            }
        }
    }
    dataset.reset();
    QFile::remove(path);
}

} // namespace readerfuzzing
