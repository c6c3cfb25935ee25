#pragma once

#include <QStringList>

/// \file
/// Running the engine, and looking at what it wrote.
namespace vuxtest {

struct ProgramRun
{
    int exitCode;
    QString log;
};

/// Runs a program to its end, in a folder that holds none of the test's files.
ProgramRun runProgram(const QString &program, const QStringList &arguments = {});
ProgramRun runEngine(const QStringList &arguments);

/// The values of an attribute in all features of a dataset, sorted.
QStringList attributeValues(const QString &dataset, const QString &attribute = "name");
/// The features of a dataset as ogrinfo prints them.
QString featureDump(const QString &dataset);
/// Every file below \a folder, hidden or not, by its relative path and sorted.
QStringList filesBelow(const QString &folder);

/// Writes a dataset of one point at (1 1) with that name, in the format of the file's extension.
QString writePoint(const QString &file, const QString &name);

/// How the X of (1 1) begins in "EPSG:3857".
inline constexpr char kMercatorOfOne[] = "(111319.49";

} // namespace vuxtest
