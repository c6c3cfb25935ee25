#pragma once

#include "vuxprompter_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

class SqlExecuteCommand;

/// Runs a query or script against a database in the background and logs the run to a file.
///
///     QVUXSqlConstraintsReader reader(logPath);
///     connect(&reader, &QVUXSqlConstraintsReader::done, &dialog, &QDialog::accept);
///     reader.read("SQLITE3", "city.sqlite", {"RUNTIME_MACROS", macros}, "DELETE FROM t;", {});
class VUXPROMPTER_EXPORT QVUXSqlConstraintsReader : public QObject
{
    Q_OBJECT

public:
    explicit QVUXSqlConstraintsReader(const QString &logPath, QObject *parent = nullptr);
    ~QVUXSqlConstraintsReader() override;

    /// Starts the run and returns at once. `settings` are directives as alternating names and
    /// values; `script` may begin with a "VUX_SQL_DELIMITER" header. `ids` name the tables that
    /// the connection is to list, as for a read.
    void read(const QString &format, const QString &dataset, const QStringList &settings,
              const QString &script, const QStringList &ids);

    /// Whether the last run executed every statement.
    bool succeeded() const { return succeeded_; }

public slots:
    /// Ends the run. No done() follows.
    void abort();

signals:
    void done();

private:
    void finish();

    const QString logPath_;
    QSharedPointer<SqlExecuteCommand> command_;
    bool succeeded_ = false;
};
