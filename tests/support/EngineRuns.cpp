#include "support/EngineRuns.h"

#include "platform/engine/Programs.h"
#include "support/Datasets.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

namespace vuxtest {

ProgramRun runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(QDir::rootPath());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error((program + ": " + process.errorString()).toStdString());
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

ProgramRun runEngine(const QStringList &arguments)
{
    return runProgram(QVUXEnginePath(), arguments);
}

QString featureDump(const QString &dataset)
{
    return runGdalTool("ogrinfo", {"-ro", "-al", "-q", dataset});
}

QStringList attributeValues(const QString &dataset, const QString &attribute)
{
    const QRegularExpression line("\n  " + attribute + R"( \(\S+\) = (.*))",
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList values;
    for (auto matches = line.globalMatch(featureDump(dataset)); matches.hasNext();)
        values << matches.next().captured(1);
    values.sort();
    return values;
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    for (QDirIterator entry(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         entry.hasNext();)
        files << QDir(folder).relativeFilePath(entry.next());
    files.sort();
    return files;
}

QString writePoint(const QString &file, const QString &name)
{
    const QByteArray point = R"({"type": "FeatureCollection", "name": "points", "features": [
        {"type": "Feature", "properties": {"name": ")"
                             + name.toUtf8()
                             + R"("}, "geometry": {"type": "Point", "coordinates": [1, 1]}}]})";
    if (file.endsWith(".geojson"))
        return writeFile(file, point);

    const QString path = scratchPath(file);
    QDir().mkpath(QFileInfo(path).path());
    runGdalTool("ogr2ogr", {path, writeFile("point-seed.geojson", point)});
    return path;
}

} // namespace vuxtest
