#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>

/// Replaces each `$[NAME]` by the value of that setting, or by nothing. Values are not searched for
/// further references. Inline, because the worker uses it without the platform library.
inline QString expandSettingReferences(const QString &text, const QHash<QString, QString> &settings)
{
    static const QRegularExpression reference(R"(\$\[(\w+)\])");
    QString result;
    int copied = 0;
    for (auto matches = reference.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        result += text.midRef(copied, match.capturedStart() - copied);
        result += settings.value(match.captured(1));
        copied = match.capturedEnd();
    }
    return result + text.mid(copied);
}
