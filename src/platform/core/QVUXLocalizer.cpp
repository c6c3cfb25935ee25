#include "platform/core/QVUXLocalizer.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>

namespace QVUXLocalizer {

namespace {
QMutex originalsMutex;
QHash<QString, QString> originals;
} // namespace

QString localize(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString translated = QCoreApplication::translate("VUXData", text.toUtf8().data());
    if (translated != text) {
        const QMutexLocker lock(&originalsMutex);
        originals.insert(translated, text);
    }
    return translated;
}

QString unLocalize(const QString &text)
{
    const QMutexLocker lock(&originalsMutex);
    return originals.value(text, text);
}

} // namespace QVUXLocalizer
