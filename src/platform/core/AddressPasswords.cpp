#include "platform/core/AddressPasswords.h"

#include "platform/core/Passwords.h"

#include <QHash>
#include <QRegularExpression>

QString QVUXReplaceAddressPasswords(const QString &text,
                                    const std::function<QString(const QString &)> &replacement)
{
    static const QRegularExpression password(R"(://[^/\s:]*:\K[^/\s]+(?=@))");
    QString result;
    int copied = 0;
    for (auto matches = password.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        result += text.midRef(copied, match.capturedStart() - copied);
        result += replacement(match.captured());
        copied = match.capturedEnd();
    }
    return result + text.mid(copied);
}

QStringList QVUXProtectAddressPasswords(QStringList texts)
{
    QHash<QString, QString> storedForms;
    const auto protect = [&storedForms](const QString &password) {
        QString &stored = storedForms[password];
        if (stored.isEmpty())
            stored = QVUXIsProtectedPassword(password) ? password : QVUXProtectPassword(password);
        return stored;
    };
    for (QString &text : texts)
        text = QVUXReplaceAddressPasswords(text, protect);
    return texts;
}
