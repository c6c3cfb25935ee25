#include "platform/core/Odbc.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMutex>

#include <sys/stat.h>

namespace {

/// The few functions of unixODBC's installer library that are needed. It is loaded on first use,
/// and a machine without it simply has no data sources.
struct Installer
{
    enum ConfigMode : unsigned short { BothDsn, UserDsn, SystemDsn };

    using SetConfigMode = int (*)(unsigned short mode);
    using GetProfileString = int (*)(const char *section, const char *entry, const char *fallback,
                                     char *buffer, int size, const char *file);
    using RemoveDsn = int (*)(const char *name);

    QLibrary library{"odbcinst", 2};
    SetConfigMode setConfigMode = SetConfigMode(library.resolve("SQLSetConfigMode"));
    GetProfileString getProfileString =
        GetProfileString(library.resolve("SQLGetPrivateProfileString"));
    RemoveDsn removeDsn = RemoveDsn(library.resolve("SQLRemoveDSNFromIni"));

    bool isUsable() const { return setConfigMode && getProfileString && removeDsn; }

    QStringList names(ConfigMode mode) const
    {
        QByteArray buffer(1 << 16, '\0');
        setConfigMode(mode);
        const int length =
            getProfileString(nullptr, nullptr, "", buffer.data(), buffer.size() - 1, "odbc.ini");
        setConfigMode(BothDsn);

        QStringList list = QString::fromLocal8Bit(buffer.data(), std::max(length, 0))
                               .split(QChar::Null, Qt::SkipEmptyParts);
        list.removeAll("ODBC");
        list.removeAll("ODBC Data Sources");
        return list;
    }
};

/// What tells one state of the files that list the data sources from another: their places, as
/// unixODBC finds them, and each one's identity, size and time of change.
QByteArray iniFilesState()
{
    const QString userFile = qEnvironmentVariableIsEmpty("ODBCINI")
                                 ? QDir::homePath() + "/.odbc.ini"
                                 : qEnvironmentVariable("ODBCINI");
    const QString systemFolder = qEnvironmentVariableIsEmpty("ODBCSYSINI")
                                     ? QString("/etc")
                                     : qEnvironmentVariable("ODBCSYSINI");
    QByteArray state;
    for (const QString &path : {userFile, systemFolder + "/odbc.ini"}) {
        const QByteArray local = QFile::encodeName(path);
        state += local + '\n';
        struct stat status = {};
        if (::stat(local.constData(), &status) == 0)
            state += QByteArray::number(qulonglong(status.st_dev)) + '/'
                     + QByteArray::number(qulonglong(status.st_ino)) + '/'
                     + QByteArray::number(qlonglong(status.st_size)) + '/'
                     + QByteArray::number(qlonglong(status.st_mtim.tv_sec)) + '.'
                     + QByteArray::number(qlonglong(status.st_mtim.tv_nsec)) + '\n';
    }
    return state;
}

/// unixODBC keeps some memory for good on every reading, and every prompt asks for the names, so
/// they are read again only when the files have changed.
struct KnownNames
{
    QMutex mutex;
    bool read = false;
    QByteArray state;
    QStringList names;
};

KnownNames &knownNames()
{
    static KnownNames known;
    return known;
}

} // namespace

QStringList QVUXGetAllDSN()
{
    KnownNames &known = knownNames();
    const QMutexLocker lock(&known.mutex);
    const QByteArray state = iniFilesState();
    if (known.read && state == known.state)
        return known.names;

    const Installer installer;
    QStringList names;
    if (installer.isUsable()) {
        names = installer.names(Installer::UserDsn) + installer.names(Installer::SystemDsn);
        names.removeDuplicates();
    }
    known.read = true;
    known.state = state;
    known.names = names;
    return names;
}

bool QVUXDestroyDSN(const QStringList &names)
{
    KnownNames &known = knownNames();
    const QMutexLocker lock(&known.mutex);
    known.read = false;
    const Installer installer;
    if (!installer.isUsable())
        return false;
    bool removedAll = true;
    for (const auto mode : {Installer::UserDsn, Installer::SystemDsn}) {
        for (const QString &name : installer.names(mode)) {
            installer.setConfigMode(mode);
            if (names.contains(name) && !installer.removeDsn(name.toLocal8Bit().data()))
                removedAll = false;
        }
    }
    installer.setConfigMode(Installer::BothDsn);
    return removedAll;
}
