/*
 * Writes the two files of a saved batch through one helper, which replaces an existing file only
 * once the whole content is written. The shell file names the script by its absolute path, so it
 * runs from any working directory, but a pair that is moved no longer fits together.
 */
#include "formatdialogs/batch/ScriptFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString shellWord(QString text)
{
    // A quote inside closes the word, adds an escaped quote and opens the word again: it's becomes
    // 'it'\''s'.
    return '\'' + text.replace('\'', R"('\'')") + '\'';
}

bool writeExecutable(const QString &path, const QByteArray &contents)
{
    QSaveFile file(path);
    // A full disk may cut a write short without an error until it is flushed: only all of it
    // counts.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size()
           && file.setPermissions(file.permissions() | QFile::ExeOwner) && file.flush()
           && file.commit();
}

} // namespace

QString scriptPathForBatchFile(const QString &batchPath)
{
    const QFileInfo batch(batchPath);
    return batch.absoluteDir().filePath(batch.completeBaseName() + ".tcl");
}

bool writeBatchFile(const QString &batchPath, const QString &engine)
{
    const QString command = shellWord(engine) + ' ' + shellWord(scriptPathForBatchFile(batchPath));
    return writeExecutable(batchPath, "#!/bin/sh\nexec " + QFile::encodeName(command) + '\n');
}

bool writeScriptFile(const QString &path, const QString &script)
{
    return writeExecutable(path, script.toUtf8());
}
