#pragma once

#include "vuxprompter_export.h"

class IVUXWebService;
class QWidget;

/// Uploads a web service to a Vux Server that the user picks among the saved server connections,
/// so that the server's users can connect through it. An OAuth service asks for the client the
/// server is to use. Asks before it replaces a service of the same name, and tries again until
/// the upload succeeds or the user gives up; true once it has succeeded.
VUXPROMPTER_EXPORT bool uploadWebServiceToServer(const IVUXWebService &service, QWidget *parent);
