/*
 * Deletes the connections one after another on the worker thread and records the index of each
 * success.
 */
#include "settings/connections/QVUXRemoveNcThread.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"

QVUXRemoveNcThread::QVUXRemoveNcThread(const QStringList &names, const QStringList &owners)
    : names_(names)
    , owners_(owners)
{}

QVUXRemoveNcThread::~QVUXRemoveNcThread()
{
    // A QThread must not be destroyed while it runs, so this blocks until run() returns.
    wait();
}

void QVUXRemoveNcThread::run()
{
    for (int i = 0; i < names_.size(); ++i) {
        try {
            QVUXNamedConnectionMgr::instance()->deleteNamedConnection(names_.at(i), owners_.at(i));
            // A throw skips this line: when the second of three fails, deleted_ holds 0 and 2.
            deleted_.append(i);
        } catch (const WebServiceException &error) {
            QVUXNamedConnectionMgr::logWebServiceError(error, QVUXLogLevel::Warning);
        }
    }
}
