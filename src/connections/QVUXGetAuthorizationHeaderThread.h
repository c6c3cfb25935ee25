#pragma once

#include <QThread>

class IVUXNamedConnection;

/// Has a connection obtain its authorization, which may take a request over the network.
/// Leave the connection alone, and read the outcome only, once the thread has finished.
class QVUXGetAuthorizationHeaderThread : public QThread
{
    Q_OBJECT

public:
    explicit QVUXGetAuthorizationHeaderThread(IVUXNamedConnection &connection);
    ~QVUXGetAuthorizationHeaderThread() override;

    bool succeeded() const { return succeeded_; }
    QString failureReason() const { return failureReason_; }

protected:
    void run() override;

private:
    IVUXNamedConnection &connection_;
    bool succeeded_ = false;
    QString failureReason_;
};
