#pragma once

#include "platform/connections/network/NetworkModule.h"
#include "vuxplatform_export.h"

#include <QStringList>

/// \file
/// The proxy settings that the options dialog keeps, applied to the library's own requests.
///
/// The settings say whether to use no proxy or the system's, with an optional user name and
/// password, and hold a map of proxies chosen by source address. Where they are kept follows
/// QVUXGetUseHKLM(): in the product's store under "Proxy" when it is set, else at the top level of
/// the authoring application's store.
///
/// The map is one text of entries of QVUXProxyMapFieldCount comma-joined fields: source address,
/// proxy address, port, whether the proxy requires authentication ("true" or "false"), user name,
/// password in its stored form, and authentication method.

constexpr int QVUXProxyMapFieldCount = 7;

/// Whether the proxy settings are kept for all users ("Use HKLM" in the product's store).
VUXPLATFORM_EXPORT bool QVUXGetUseHKLM();

/// The map's fields: \a text split at every comma, keeping empty parts; empty for the empty text.
VUXPLATFORM_EXPORT QStringList QVUXSplitProxyMap(const QString &text);
/// The position of the first field of the entry whose source address is \a sourceUrl, exactly; -1
/// for none. Only first fields of entries are compared.
VUXPLATFORM_EXPORT int QVUXFindProxyEntry(const QStringList &fields, const QString &sourceUrl);

/// The proxy that the settings choose for a request to \a url; the map comes first. The system's
/// proxy is asked of the network module, and is none when that cannot be loaded. Code that links
/// Qt Network itself finds QVUXSetNetworkProxy() in NetworkProxyQt.h.
VUXPLATFORM_EXPORT network::Proxy QVUXConfiguredProxy(const QUrl &url);
