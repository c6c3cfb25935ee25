#include "platform/paramdef/settings/MultiSettings.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/Qapt.h"

#include <QDir>
#include <QFile>

namespace ui::param::def {

QStringList MultiSettings::getKeyValueList(const QString &value)
{
    QStringList namesAndValues = QVUXStringToQaptDecodedPartsList(value, ",");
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
    QFile file(QDir(QVUXVuxHome()).absoluteFilePath(reference));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QVUXLogManager::instance()->logWarning(
            QString("Cannot read the parameter definitions in %1: %2.")
                .arg(file.fileName(), file.errorString()));
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

QString choiceToControlFile(const QString &reference, const QString &choice)
{
    // A set's name names a file in that folder and nowhere else.
    const QString fileName = QString(choice).replace(u'/', u'_') + ".vux";
    return QDir::cleanPath(QDir(QVUXVuxHome()).absoluteFilePath(reference) + u'/' + fileName);
}

QStringList configLinesForChoice(const QString &reference, const QString &choice)
{
    return configLinesForFile(choiceToControlFile(reference, choice));
}

} // namespace ui::param::def
