#pragma once

#include <QStringList>
#include <QTcpServer>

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

/// Writes a zip archive of files, and of a folder for each name that ends in '/'.
QString writeZip(const QString &name, const QList<std::pair<QByteArray, QByteArray>> &members);

/// Makes a FIFO in the scratch folder.
QString makeFifo(const QString &name);

/// A server on a loopback port that takes every connection and never answers, so that a read of
/// a dataset at its address waits until it is stopped.
///
///     const SilentServer silent;
///     read("GEOJSON", silent.dataset("parks.geojson"));
///     ASSERT_TRUE(waitUntil([&] { return silent.isCalled(); }));
class SilentServer
{
public:
    SilentServer();

    /// The address of a dataset on the server, ending in \a name.
    QString dataset(const QString &name) const;
    quint16 port() const { return server_.serverPort(); }
    /// Whether a reader has connected and waits for an answer.
    bool isCalled() const { return server_.hasPendingConnections(); }

private:
    QTcpServer server_;
};

/// The ids of this process's running workers.
QList<qint64> workerProcesses();

} // namespace vuxtest
