/*
 * Converts a multi-part value between its comma-separated text and a list that alternates names
 * and values, and reads the definition lines of a set kept in a file. For such a set, the choice
 * first becomes a file path under the home folder, and that path then goes through the same
 * limited read as a direct reference.
 */
#include "platform/paramdef/settings/MultiSettings.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/Qapt.h"
#include "platform/core/RegularFile.h"
#include "platform/engine/ControlFiles.h"

#include <QDir>
#include <QFile>

namespace ui::param::def {

QStringList MultiSettings::getKeyValueList(const QString &value)
{
    QStringList namesAndValues = QVUXStringToQaptDecodedPartsList(value, ",");
    // A name without a value gets an empty one, so that callers can step through the list in twos:
    // the parts a, 1, b become a, 1, b and an empty text.
    if (namesAndValues.size() % 2 != 0)
        namesAndValues.append(QString());
    return namesAndValues;
}

QString MultiSettings::getValueFromList(const QStringList &namesAndValues)
{
    return QVUXListToQaptEncodedPartsString(namesAndValues, ",");
}

QStringList configLinesForFile(const QString &reference)
{
    // A set's file comes with the form, which may come from anyone: what is not a regular file
    // of a definition's size is not read.
    const QString path = QDir(QVUXVuxHome()).absoluteFilePath(reference);
    const qvux::RegularFileContents read = qvux::readRegularFile(path, kMaximumEngineFileSize);
    if (!read.bytes) {
        const QString why =
            read.problem == qvux::RegularFileProblem::NotAFile
                ? "it is not a file but a folder, a device or a pipe"
            : read.problem == qvux::RegularFileProblem::TooLarge
                ? QString("it is larger than %1 MB").arg(kMaximumEngineFileSize / 1024 / 1024)
                : read.reason;
        QVUXLogManager::instance()->logWarning(
            QString("Cannot read the parameter definitions in %1: %2.").arg(path, why));
        return {};
    }
    QString text = QString::fromUtf8(*read.bytes);
    // With the carriage returns gone, CRLF and LF files split into the same lines. A final newline
    // still yields an empty last line.
    text.remove(u'\r');
    return text.split(u'\n');
}

QString choiceToControlFile(const QString &reference, const QString &choice)
{
    // A set's name names a file in that folder and nowhere else.
    const QString fileName = QString(choice).replace(u'/', u'_') + ".vux";
    // The result is absolute, so configLinesForFile() does not put the home folder before it
    // again. The choice "a/b" leads to "a_b.vux".
    return QDir::cleanPath(QDir(QVUXVuxHome()).absoluteFilePath(reference) + u'/' + fileName);
}

QStringList configLinesForChoice(const QString &reference, const QString &choice)
{
    return configLinesForFile(choiceToControlFile(reference, choice));
}

} // namespace ui::param::def
