#include "support/ScratchEnvironment.h"

#include <QDir>

namespace vuxtest {

ScratchEnvironment::ScratchEnvironment()
    : root_(QDir::tempPath() + "/scratch-XXXXXX")
{
    if (!root_.isValid())
        qFatal("Cannot make a scratch folder: %s", qPrintable(root_.errorString()));

    constexpr std::pair<const char *, const char *> folders[] = {
        {"HOME", "home"},
        {"TMPDIR", "tmp"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"ODBCSYSINI", "odbc"},
        {"XDG_CONFIG_DIRS", "config-dirs"}};
    for (const auto &[variable, name] : folders) {
        const QString folder = path(QLatin1String(name));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
    qputenv("ODBCINI", QFile::encodeName(path("home/.odbc.ini")));

    for (const char *variable :
         {"VUX_HOME", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "LANGUAGE", "http_proxy",
          "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        qunsetenv(variable);
    qputenv("LC_ALL", "C.UTF-8");
    // A test may be run on a display of its own, as tests/host/small-screen does.
    if (!qEnvironmentVariableIsSet("VUX_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace vuxtest
