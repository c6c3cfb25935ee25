#pragma once

#include "platform/connections/ConnectionTypes.h"

#include <QJsonObject>
#include <QMap>

struct BuiltInService
{
    VUX_NamedConnectionType kind = VUX_NamedConnectionType::HttpAuthentication;
    QJsonObject fields;
};

/// The web services that come with the product, by name: the files of "webservices" in the home
/// folder.
const QMap<QString, BuiltInService> &builtInServices();
