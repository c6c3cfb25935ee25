#pragma once

#include "platform/commands/QVUXReaderCommand.h"

/// Runs SQL statements against a database, in the worker process, which opens the database for
/// update through the format's own driver. The first statement that fails ends the run.
class SqlExecuteCommand : public QVUXReaderCommand
{
    Q_OBJECT

public:
    explicit SqlExecuteCommand(const QStringList &statements);

    QString name() const override;

protected:
    void completeRequest(vuxworker::Request &request) const override;
    void takeRecord(const QJsonObject &record) override;

private:
    const QStringList statements_;
};
