#include "platform/core/Connect.h"

#include "platform/core/QVUXLogManager.h"

#include <QMetaMethod>

#include <cctype>

namespace {

QMetaMethod findMethod(const QObject *object, const char *signature)
{
    if (!object || !signature)
        return {};
    if (std::isdigit(static_cast<unsigned char>(*signature)))
        ++signature;
    const QMetaObject *meta = object->metaObject();
    return meta->method(meta->indexOfMethod(QMetaObject::normalizedSignature(signature).data()));
}

} // namespace

bool QVUXConnect(const QObject *sender, const char *signal, const QObject *receiver,
                 const char *member, Qt::ConnectionType type)
{
    const QMetaMethod from = findMethod(sender, signal);
    const QMetaMethod to = findMethod(receiver, member);
    if (from.isValid() && to.isValid() && QObject::connect(sender, from, receiver, to, type))
        return true;
    QVUXLogManager::instance()->logWarning(
        QString("Cannot connect %1 to %2.").arg(QLatin1String(signal), QLatin1String(member)));
    return false;
}
