#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace vuxtest {

/// A PostgreSQL server of the test's own, on a free loopback port, with one database and one user.
/// It ends with this object, or with the test's process however that ends. Failures throw.
///
///     ScratchPostgres postgres;
///     postgres.run("CREATE EXTENSION postgis; CREATE TABLE parks (shape geometry)");
class ScratchPostgres
{
public:
    static constexpr char kHost[] = "127.0.0.1";
    static constexpr char kDatabase[] = "postgres";
    static constexpr char kUser[] = "surveyor";
    /// Awkward on purpose: pasted unquoted into a connection string, it would redirect the client.
    static constexpr char kPassword[] = R"(m4rker 'pa\ss" port=1)";

    ScratchPostgres();
    ~ScratchPostgres();

    quint16 port() const { return port_; }

    /// Runs statements as the user, and gives the rows that they yield, one a line.
    QString run(const QString &sql) const;

private:
    void createCluster();
    bool startServer();

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> server_;
    quint16 port_ = 0;
};

} // namespace vuxtest
