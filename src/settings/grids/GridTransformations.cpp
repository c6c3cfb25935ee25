/*
 * Lists the engine's datum transformations and keeps the user's own choice of grid files for them
 * in a JSON file. The engine's definitions are read once and cached, while the overrides are read
 * from the file for each query and laid over copies of those definitions. A change to an override
 * is checked first; then the whole list is read, one entry altered and everything written back, so
 * the other named entries survive. Failures leave a translated reason in lastError_, which the
 * query and both changing calls clear when they start.
 */
#include "settings/grids/GridTransformations.h"

#include "platform/coordsys/QVUXCoordSysUtils.h"
#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

/// Enough of a file to recognise every kind of grid by.
constexpr qint64 kHeaderSize = 256;

/// The engine's methods that interpolate in grids, with the type of grid file each reads.
QString gridTypeOfMethod(const QString &method)
{
    // Names must match exactly. A method that is not listed gets an empty type, and originals()
    // then treats it as one that uses no grids.
    static const QList<QPair<QString, QString>> kMethods = {
        {"NTv2", "NTv2"},
        {"NTv1", "NTv1"},
        {"NADCON", "NADCON"},
        {"NADCON5 (2D)", "NADCON5"},
        {"Geocentric translation by Grid Interpolation (IGN)",
         GridTransformationService::kGeocentricType},
    };
    for (const auto &[name, type] : kMethods) {
        if (name == method)
            return type;
    }
    return {};
}

bool isGridFileParameter(const QString &label)
{
    // Picks the parameters that name a file by the end of their label: "Grid File" counts, "File
    // format" does not.
    return label.endsWith(QLatin1String(" file"), Qt::CaseInsensitive);
}

bool looksLikeTiff(const QByteArray &bytes)
{
    // The length is passed because of the zero byte: without it, "MM\0*" would end after "MM" and
    // match far more. II and MM are TIFF's two byte orders; * marks the classic format and +
    // BigTIFF.
    return bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4))
           || bytes.startsWith(QByteArray("II+\0", 4)) || bytes.startsWith(QByteArray("MM\0+", 4));
}

QJsonObject toJson(const GridFileEntry &grid)
{
    return {{"type", grid.typeName}, {"path", grid.path}, {"forward", grid.forward}};
}

} // namespace

GridTransformationService &GridTransformationService::instance()
{
    static GridTransformationService service;
    return service;
}

QList<GridFileType> GridTransformationService::gridTypes() const
{
    return {
        {"NTv1", tr("NTv1 Grid Files"), "dat"},
        {"NTv2", tr("NTv2 Grid Files"), "gsb"},
        {"NADCON", tr("NADCON Grid Files"), "las"},
        {"NADCON5", tr("NADCON5 Grid Files"), "b"},
        {"GTiff", tr("GeoTIFF Grid Files"), "tif"},
        {kGeocentricType, tr("Geocentric Translation Grid Files"), "txt"},
    };
}

QString GridTransformationService::overridesFile()
{
    return QVUXUserAppDataDirectory() + "/GridTransformations.json";
}

QString GridTransformationService::locateGrid(const QString &name)
{
    if (name.isEmpty() || QFileInfo(name).isAbsolute())
        return name;
    // This folder takes precedence over those of PROJ. The result stays relative, and
    // checkGridFile() resolves it against the same folder. The home path is joined without a
    // separator, so it has to end in one.
    if (QFileInfo::exists(QVUXVuxHome() + "Reproject/" + name))
        return "./" + QDir::toNativeSeparators(name);

    // The places that PROJ searches: its variables, then the user's and the system's data
    // folders.
    QStringList folders;
    // Both variables count, PROJ_DATA first, and each may list several folders: with ":" as the
    // separator, "/a:/b" adds /a and then /b. The first folder that has the file wins.
    for (const char *variable : {"PROJ_DATA", "PROJ_LIB"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            folders += value.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    }
    for (const QString &data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders += data + "/proj";
    for (const QString &folder : std::as_const(folders)) {
        const QFileInfo candidate(QDir(folder), name);
        if (candidate.isFile())
            return QDir::toNativeSeparators(candidate.absoluteFilePath());
    }
    // A grid that is found nowhere keeps its bare name, so the definition still tells which file
    // it needs.
    return name;
}

// Returns the problem as text for the user, or an empty string when the file fits its type. The
// tests run from general to specific, so a missing file, a folder and an empty file each get their
// own message.
QString GridTransformationService::checkGridFile(const QString &path, const QString &typeName)
{
    const QString full = QFileInfo(path).isRelative() ? QVUXVuxHome() + "Reproject/" + path : path;
    const QFileInfo info(full);
    if (!info.exists())
        return tr("The grid file %1 does not exist.").arg(path);
    if (!info.isFile())
        return tr("%1 is not a file.").arg(path);
    QFile file(full);
    if (!file.open(QIODevice::ReadOnly))
        return tr("The grid file %1 cannot be read: %2").arg(path, file.errorString());
    if (file.size() == 0)
        return tr("The grid file %1 is empty.").arg(path);

    const QByteArray bytes = file.read(kHeaderSize);
    // Most types are known by a mark in the first bytes, which for NTv2 means both of its words
    // within kHeaderSize. NADCON5 is judged by its size and by not being a TIFF. A shorter file
    // simply yields fewer bytes.
    bool fits = false;
    if (typeName == "NTv2")
        fits = bytes.startsWith("NUM_OREC") && bytes.contains("GS_TYPE");
    else if (typeName == "NTv1")
        fits = bytes.startsWith("HEADER");
    else if (typeName == "NADCON")
        fits = bytes.contains("NADGRD") || bytes.contains("NADCON");
    else if (typeName == "NADCON5")
        fits = file.size() >= 52 && !looksLikeTiff(bytes);
    else if (typeName == "GTiff")
        fits = looksLikeTiff(bytes);
    else if (typeName == kGeocentricType)
        fits = bytes.startsWith("GR3D");
    else
        return tr("%1 is no known type of grid file (grid file %2).").arg(typeName, path);
    if (!fits)
        return tr("The grid file %1 is not a grid file of type %2.").arg(path, typeName);
    return {};
}

const QList<GridTransformationDefinition> &GridTransformationService::originals()
{
    // The grid paths found on the first call are cached along with the definitions, so a grid file
    // installed later does not change them while the cache stands.
    if (originals_)
        return *originals_;
    originals_.emplace();
    auto &utils = *QVUXCoordSysUtils::instance();
    for (const DatumTransformation &transformation : utils.transformations()) {
        // Transformations left out here cannot be overridden or named as a fallback either, since
        // overrideDefinition() looks names up in this list.
        if (transformation.multistep)
            continue;
        GridTransformationDefinition definition;
        definition.name = transformation.name;
        const QString type = gridTypeOfMethod(transformation.method);
        // Methods that read grids share one name from here on, and what sets them apart moves into
        // the type of their grid files. A method filter is therefore compared with the shared
        // name, not with "NTv2".
        definition.method = type.isEmpty() ? transformation.method : QString(kGridInterpolation);
        if (!type.isEmpty()) {
            for (const auto &[label, value] : utils.parameters(transformation)) {
                if (isGridFileParameter(label) && !value.isEmpty())
                    definition.gridFiles.append({type, locateGrid(value), true});
            }
        }
        originals_->append(definition);
    }
    return *originals_;
}

bool GridTransformationService::readOverrides(Overrides &overrides)
{
    overrides.clear();
    QFile file(overridesFile());
    // No file means that nothing has been overridden yet, which is a success with an empty list.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        lastError_ = tr("The grid transformation overrides in %1 cannot be read: %2")
                         .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Damage is an error and not an empty list: the callers stop on it, whereas carrying on would
    // let the next write replace all that the file holds.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        lastError_ = tr("The grid transformation overrides in %1 are damaged and were left as "
                        "they are.")
                         .arg(QDir::toNativeSeparators(file.fileName()));
        return false;
    }
    // Absent keys read as empty values, so a file with just {} holds no overrides. A grid without
    // "forward" counts as forward.
    for (const QJsonValue value : document.object().value("overrides").toArray()) {
        const QJsonObject record = value.toObject();
        Override entry;
        entry.fallback = record.value("fallback").toString();
        for (const QJsonValue grid : record.value("grids").toArray()) {
            const QJsonObject fields = grid.toObject();
            entry.grids.append({fields.value("type").toString(), fields.value("path").toString(),
                                fields.value("forward").toBool(true)});
        }
        const QString name = record.value("name").toString();
        // Overrides are matched by name, so a record without one could apply to nothing.
        if (!name.isEmpty())
            overrides.append({name, entry});
    }
    return true;
}

bool GridTransformationService::writeOverrides(const Overrides &overrides)
{
    QJsonArray records;
    for (const auto &[name, entry] : overrides) {
        QJsonArray grids;
        for (const GridFileEntry &grid : entry.grids)
            grids.append(toJson(grid));
        records.append(QJsonObject{{"name", name}, {"fallback", entry.fallback}, {"grids", grids}});
    }
    const QByteArray json = QJsonDocument(QJsonObject{{"overrides", records}}).toJson();
    // QSaveFile writes to a temporary file and puts it in place of the old one at commit().
    // Leaving before that keeps the previous overrides intact.
    QSaveFile file(overridesFile());
    // A full disk may cut a write short without an error until it is flushed: only all of it
    // counts.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.flush()
        || !file.commit()) {
        lastError_ = tr("The grid transformation overrides cannot be written to %1: %2")
                         .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
        return false;
    }
    return true;
}

VUX_Status GridTransformationService::fail(const QString &reason)
{
    // Lets a caller record the reason and return in one statement. Where readOverrides() or
    // writeOverrides() fails, the reason is already set, and callers return VUX_Failure directly.
    lastError_ = reason;
    return VUX_Failure;
}

VUX_Status GridTransformationService::definitions(const QString &nameFilter,
                                                  const QString &methodFilter,
                                                  QList<GridTransformationDefinition> &found)
{
    found.clear();
    lastError_.clear();
    Overrides overrides;
    if (!readOverrides(overrides))
        return VUX_Failure;
    // A copy on purpose: the override is laid over it below, and a reference would carry the
    // change into the cached originals.
    for (GridTransformationDefinition definition : originals()) {
        // The filters are case-sensitive parts of the text, and an empty one lets everything
        // through.
        if (!definition.name.contains(nameFilter) || !definition.method.contains(methodFilter))
            continue;
        // The loop runs to the end, so if the file names a transformation twice, the later entry
        // wins. An entry for a name that the engine does not know is never shown.
        for (const auto &[name, entry] : std::as_const(overrides)) {
            if (name == definition.name) {
                definition.state = GridTransformationDefinition::Overridden;
                definition.fallback = entry.fallback;
                definition.gridFiles = entry.grids;
            }
        }
        found.append(definition);
    }
    return VUX_Success;
}

VUX_Status GridTransformationService::overrideDefinition(const QString &name,
                                                         const ICrdImpList<IGridDetails> &grids,
                                                         const QString &fallback)
{
    lastError_.clear();
    const QList<GridTransformationDefinition> &known = originals();
    const auto named = [&](const QString &wanted) {
        return std::any_of(known.begin(), known.end(),
                           [&](const auto &definition) { return definition.name == wanted; });
    };
    if (!named(name))
        return fail(tr("There is no transformation named %1.").arg(name));
    // An empty fallback means none. Otherwise it must be another known transformation, as one that
    // falls back on itself would lead nowhere.
    if (!fallback.isEmpty() && (fallback == name || !named(fallback)))
        return fail(tr("%1 cannot be the fallback of %2.").arg(fallback, name));
    if (grids.count() == 0)
        return fail(tr("A grid transformation needs at least one grid file."));

    Override entry{fallback, {}};
    for (int i = 0; i < grids.count(); ++i) {
        const IGridDetails *grid = grids.item(i);
        const GridFileEntry file{QString::fromUtf8(grid->typeName()),
                                 QString::fromUtf8(grid->path()), grid->forward()};
        // The first grid with a problem ends the call before the overrides file is touched, so an
        // override is stored with all of its grids or not at all.
        if (const QString problem = checkGridFile(file.path, file.typeName); !problem.isEmpty())
            return fail(problem);
        entry.grids.append(file);
    }

    Overrides overrides;
    if (!readOverrides(overrides))
        return VUX_Failure;
    // Removing before appending keeps one entry per name. With A and B stored, overriding A again
    // leaves B, then the new A.
    overrides.erase(std::remove_if(overrides.begin(), overrides.end(),
                                   [&](const auto &stored) { return stored.first == name; }),
                    overrides.end());
    overrides.append({name, entry});
    return writeOverrides(overrides) ? VUX_Success : VUX_Failure;
}

VUX_Status GridTransformationService::revert(const QString &name)
{
    lastError_.clear();
    Overrides overrides;
    if (!readOverrides(overrides))
        return VUX_Failure;
    const auto kept = std::remove_if(overrides.begin(), overrides.end(),
                                     [&](const auto &stored) { return stored.first == name; });
    // remove_if() returns the end when nothing matched. That is reported as a failure, and the
    // file is not rewritten.
    if (kept == overrides.end())
        return fail(tr("%1 has not been overridden.").arg(name));
    overrides.erase(kept, overrides.end());
    return writeOverrides(overrides) ? VUX_Success : VUX_Failure;
}

// Names are held as UTF-8 bytes, the form in which overrideDefinition() reads them back, so a path
// with accented letters survives the round trip.
QVUXGridShiftOptionGridDetails::QVUXGridShiftOptionGridDetails(const QString &typeName,
                                                               const QString &path, bool forward)
    : typeName_(typeName.toUtf8())
    , path_(path.toUtf8())
    , forward_(forward)
{}
