#include "platform/connections/objects/IVUXWebService.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"

void IVUXWebService::setBaseServiceName(const QString &name)
{
    const std::unique_ptr<IVUXWebService> base =
        QVUXNamedConnectionMgr::instance()->getWebService(name);
    inherited_ = base ? base->allFields() : QJsonObject();
    baseName_ = name;
    builtIn_ = false;
    if (base && name == name_)
        own_ = {};
}
