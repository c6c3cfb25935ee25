#include "platform/core/Odbc.h"

#include <QLibrary>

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

} // namespace

QStringList QVUXGetAllDSN()
{
    const Installer installer;
    if (!installer.isUsable())
        return {};
    QStringList names = installer.names(Installer::UserDsn) + installer.names(Installer::SystemDsn);
    names.removeDuplicates();
    return names;
}

bool QVUXDestroyDSN(const QStringList &names)
{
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
