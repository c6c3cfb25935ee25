#pragma once

#include "vuxplatform_export.h"

class QNetworkAccessManager;
class QUrl;

/// Has \a manager use the proxy that the system names for \a url, or none.
VUXPLATFORM_EXPORT void QVUXSetNetworkProxy(QNetworkAccessManager &manager, const QUrl &url);
