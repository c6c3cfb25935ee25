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

namespace {

QHash<QString, QString> firstValues(const QStringList &directives)
{
    QHash<QString, QString> values;
    for (int i = 0; i + 1 < directives.size(); i += 2) {
        if (!values.contains(directives[i]))
            values.insert(directives[i], directives[i + 1]);
    }
    return values;
}

} // namespace

bool QVUXCompareDirectives(const QStringList &left, const QStringList &right)
{
    // A dangling name has no value to compare, so such lists are equal only as they stand.
    if (left.size() % 2 != 0 || right.size() % 2 != 0)
        return left == right;
    return firstValues(left) == firstValues(right);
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
