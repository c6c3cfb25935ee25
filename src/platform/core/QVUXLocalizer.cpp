#include "platform/core/QVUXLocalizer.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>

namespace QVUXLocalizer {

namespace {
QMutex originalsMutex;
QHash<QString, QString> originals;

/// Texts of up to this many characters, the choices of most lists, are passed on in a buffer on
/// the stack: a long list translates its choices one by one.
constexpr int kShortText = 256;

/// @p text in UTF-8, in @p buffer when the text is short and plain ASCII, else in @p encoded.
const char *utf8Of(const QString &text, char (&buffer)[kShortText + 1], QByteArray &encoded)
{
    const int size = text.size();
    if (size <= kShortText) {
        const QChar *const units = text.constData();
        int i = 0;
        while (i < size && units[i].unicode() < 0x80) {
            buffer[i] = char(units[i].unicode());
            ++i;
        }
        if (i == size) {
            buffer[i] = '\0';
            return buffer;
        }
    }
    encoded = text.toUtf8();
    return encoded.constData();
}

} // namespace

QString localize(const QString &text)
{
    if (text.isEmpty())
        return text;
    char buffer[kShortText + 1];
    QByteArray encoded;
    QString translated = QCoreApplication::translate("VUXData", utf8Of(text, buffer, encoded));
    // The text itself, shared, where nothing changed: a long list keeps one copy of its texts.
    if (translated == text)
        return text;
    const QMutexLocker lock(&originalsMutex);
    originals.insert(translated, text);
    return translated;
}

QString unLocalize(const QString &text)
{
    const QMutexLocker lock(&originalsMutex);
    return originals.value(text, text);
}

} // namespace QVUXLocalizer
