#include "platform/core/Directives.h"

#include "platform/core/Lists.h"

QString QVUXGetDirectiveValue(const QStringList &directives, const QString &name)
{
    for (int i = 0; i + 1 < directives.size(); i += 2) {
        if (directives[i] == name)
            return directives[i + 1];
    }
    return {};
}

QString QVUXRemoveDirectiveNameAndValue(QStringList &directives, const QString &name)
{
    QString value = QVUXGetDirectiveValue(directives, name);
    for (int i = 0; i + 1 < directives.size();) {
        if (directives[i] == name)
            directives.erase(directives.begin() + i, directives.begin() + i + 2);
        else
            i += 2;
    }
    return value;
}

void QVUXAppendExtraDatasetsToMacros(const QStringList &extraDatasets, QString &macros)
{
    if (extraDatasets.isEmpty())
        return;
    if (!macros.isEmpty())
        macros += ',';
    macros += QVUXListToString({kExtraDatasetsMacro, QVUXListToString(extraDatasets, ",")}, ",");
}

QStringList QVUXFlattenDirectives(const QStringList &directives)
{
    QStringList pairs;
    for (int i = 0; i + 1 < directives.size(); i += 2) {
        if (directives[i] == "RUNTIME_MACROS")
            pairs += QVUXFlattenDirectives(QVUXStringToList(directives[i + 1], ","));
        else
            pairs << directives[i] << directives[i + 1];
    }
    return pairs;
}
