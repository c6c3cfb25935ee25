#include "platform/coordsys/CorvaleHost.h"

namespace {
CorvaleHost *currentHost = nullptr;
}

CorvaleHost::CorvaleHost()
{
    currentHost = this;
}

CorvaleHost::~CorvaleHost()
{
    if (currentHost == this)
        currentHost = nullptr;
}

CorvaleHost *CorvaleHost::instance()
{
    return currentHost;
}
