#pragma once

#include <QStringList>

/// \file
/// Small real datasets, made with GDAL's own tools in the test's scratch folder. Failures throw.
namespace vuxtest {

/// Runs ogr2ogr or ogrinfo and returns what it prints.
QString runGdalTool(const QString &tool, const QStringList &arguments);

/// Writes a GeoJSON file of three points at (1 1), (2 2) and (30 30), the feature type "parks":
///
///     name     kind    area  opened
///     Elm      urban   1.5   2001-02-03
///     Oak Hill urban   20    (null)
///     Ümit     forest  300   2010-11-12
QString writeParks(const QString &name = "parks.geojson");

/// Makes a dataset with the feature types "parks" and "main roads" (name, lanes: A1 2, A2 4), in
/// the format that the extension of \a name stands for.
QString writeCity(const QString &name = "city.gpkg");

/// Makes a FIFO: a dataset that never answers.
QString writeSilentDataset(const QString &name);

/// The ids of this process's running workers.
QList<qint64> workerProcesses();

} // namespace vuxtest
