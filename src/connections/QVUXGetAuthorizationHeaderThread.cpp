/*
 * Runs a connection's authorization off the calling thread and keeps the outcome in two fields, to
 * be read once the thread has finished. A WebServiceException does not leave run(): it becomes the
 * failure reason and a logged warning.
 */
#include "connections/QVUXGetAuthorizationHeaderThread.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXTokenConnection.h"

QVUXGetAuthorizationHeaderThread::QVUXGetAuthorizationHeaderThread(IVUXNamedConnection &connection)
    : connection_(connection)
{}

QVUXGetAuthorizationHeaderThread::~QVUXGetAuthorizationHeaderThread()
{
    // run() still uses connection_ and the result fields, so they must outlive it.
    wait();
}

void QVUXGetAuthorizationHeaderThread::run()
{
    try {
        if (auto *oauth = dynamic_cast<IVUXOAuthV2Connection *>(&connection_))
            oauth->getAuthorizationHeader();
        else if (auto *token = dynamic_cast<IVUXTokenConnection *>(&connection_))
            token->getAuthorizationHeader();
        else if (connection_.getType() != VUX_NamedConnectionType::HttpAuthentication)
            return;
        // HTTP authentication gets here without any request; other unmatched types returned above,
        // leaving succeeded_ false and the reason empty.
        succeeded_ = true;
    } catch (const WebServiceException &error) {
        failureReason_ = QVUXNamedConnectionMgr::getWebServiceErrorMsg(error);
        QVUXNamedConnectionMgr::logWebServiceError(error, QVUXLogLevel::Warning);
    }
}
