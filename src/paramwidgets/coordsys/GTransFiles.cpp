/*
 * Lists the grid transformation files of two folders below the session's home folder.
 * scanGTransFiles collects candidates from both, and readFile parses each one's entries and keeps
 * it if both systems are named. If either folder is missing, the result is an empty list and a
 * logged warning.
 */
#include "paramwidgets/coordsys/GTransFiles.h"

#include "platform/core/Session.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

QString gtransFolder(const QString &name)
{
    const QDir home(QDir::fromNativeSeparators(QVUXGetSession()->homeFolder()));
    return home.absoluteFilePath("Reproject/Gtrans/" + name);
}

QFileInfoList filesIn(const QDir &folder)
{
    return folder.entryInfoList({"*.tfi", "*.tf"}, QDir::Files | QDir::Readable);
}

/// An entry is a keyword and a value that runs, over any number of lines, up to a slash.
QHash<QString, QString> parseEntries(const QString &text)
{
    // From "FSYSTEM A / TSYSTEM B /" come FSYSTEM = A and TSYSTEM = B. A keyword that occurs twice
    // keeps its last value, and entries after STOP are ignored.
    static const QRegularExpression entry(R"(\s*([^\s]*)\s*([^/]*)/)");
    QHash<QString, QString> entries;
    // Without the tail that no slash ends, the search never has to backtrack for long.
    for (auto matches = entry.globalMatch(text.left(text.lastIndexOf('/') + 1));
         matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (match.captured(1) == "STOP")
            break;
        entries.insert(match.captured(1), match.captured(2).trimmed());
    }
    return entries;
}

std::optional<GTransFile> readFile(const QFileInfo &info)
{
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;

    const QHash<QString, QString> entries = parseEntries(QString::fromLocal8Bit(file.readAll()));
    // Presence is what counts: an entry with an empty value passes.
    if (!entries.contains("FSYSTEM") || !entries.contains("TSYSTEM"))
        return std::nullopt;
    return GTransFile{info.fileName(), info.absoluteFilePath(), entries.value("FSYSTEM"),
                      entries.value("TSYSTEM")};
}

} // namespace

QString gtransArchiveFolder()
{
    return gtransFolder("Arkiv");
}

QString gtransSystemFolder()
{
    return gtransFolder("Sys");
}

QList<GTransFile> scanGTransFiles()
{
    const QDir archiveFolder(gtransArchiveFolder());
    const QDir systemFolder(gtransSystemFolder());
    if (!archiveFolder.exists() || !systemFolder.exists()) {
        qWarning("GTrans translation files not found.");
        return {};
    }

    const QFileInfoList archived = filesIn(archiveFolder);
    QFileInfoList candidates = archived;
    for (const QFileInfo &system : filesIn(systemFolder)) {
        // An archive file hides a system file whose name contains its own, whatever the case:
        // "A.tf" in the archive hides "a.tfi" in the system folder, but "A.tfi" does not hide
        // "a.tf".
        const auto hidesIt = [&system](const QFileInfo &file) {
            return system.fileName().contains(file.fileName(), Qt::CaseInsensitive);
        };
        if (std::none_of(archived.begin(), archived.end(), hidesIt))
            candidates += system;
    }

    QList<GTransFile> files;
    for (const QFileInfo &candidate : std::as_const(candidates)) {
        if (const std::optional<GTransFile> file = readFile(candidate))
            files += *file;
    }
    return files;
}
