/*
 * Remembers the provider constructed last and forwards both queries to it; without one, both
 * answer false.
 */
#include "platform/core/VornConnectionFiles.h"

namespace {

VornConnectionFileProvider *provider = nullptr;

} // namespace

VornConnectionFileProvider::VornConnectionFileProvider()
{
    provider = this;
}

VornConnectionFileProvider::~VornConnectionFileProvider()
{
    // A provider made later may have taken over, and its registration has to outlast this object.
    if (provider == this)
        provider = nullptr;
}

bool QVUXVornQuorvexInstalled()
{
    return provider && provider->isInstalled();
}

bool QVUXGetVornConnectionParameters(const QString &path, QHash<QString, QString> &parameters)
{
    return provider && provider->readConnectionFile(path, parameters);
}
