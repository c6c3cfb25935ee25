/*
 * Gives the process a numbered folder below one temporary root and points its environment
 * variables there. renew() deletes the previous folder, sets up the next and then takes a snapshot
 * of the variables, against which restoreVariables() later undoes what a test changed. The
 * environment belongs to the whole process, so these calls affect all code running in it.
 */
#include "support/ScratchEnvironment.h"

#include <QDir>
#include <QSettings>

#include <filesystem>

#include <unistd.h>

namespace vuxtest {

namespace {

std::map<std::string, std::string> currentVariables()
{
    std::map<std::string, std::string> variables;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        // Splits at the first equals sign, so "A=b=c" gives the name "A" and the value "b=c".
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return variables;
}

/// Removes \a path even where a test took its owner's rights away.
void removeTree(const QString &path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root(QFile::encodeName(path).toStdString());
    // Rights are added to a folder before the iterator opens it, here for the root and in the loop
    // for each subfolder before the next increment descends into it. Errors do not throw; what
    // cannot be removed stays.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto entry = fs::recursive_directory_iterator(root, error);
         entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // is_directory() follows symbolic links, so links are left out; otherwise the rights of a
        // folder outside the tree could change.
        if (entry->is_directory(error) && !entry->is_symlink(error))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(root, error);
}

} // namespace

ScratchEnvironment::ScratchEnvironment()
    : root_(QDir::tempPath() + "/scratch-XXXXXX")
{
    if (!root_.isValid())
        qFatal("Cannot make a scratch folder: %s", qPrintable(root_.errorString()));

    // These would carry the proxies, theme, style and language of the surrounding session into the
    // tests.
    for (const char *variable :
         {"VUX_HOME", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "LANGUAGE", "http_proxy",
          "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        qunsetenv(variable);
    qputenv("LC_ALL", "C.UTF-8");
    // A test may be run on a display of its own, as tests/host/small-screen does.
    if (!qEnvironmentVariableIsSet("VUX_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    renew();
}

QString ScratchEnvironment::path(const QString &name) const
{
    return QDir(current_).filePath(name);
}

void ScratchEnvironment::renew()
{
    if (!current_.isEmpty())
        removeTree(current_);
    // Must be set before pointFoldersAt(), which uses path() and so current_. The constructor's
    // call takes number 0 and leaves generation_ at 1, which isFresh() looks for; the next call
    // takes number 1.
    current_ = root_.filePath(QString::number(generation_++));
    pointFoldersAt(current_);
    // Taken last, so that restoring brings back the new folders and not the removed ones.
    variables_ = currentVariables();
}

void ScratchEnvironment::restoreVariables() const
{
    // Goes through a copy, since unsetenv() changes the list that environ points to. This loop
    // drops variables that were added, the next one puts back those changed or removed.
    for (const auto &[name, value] : currentVariables()) {
        if (!variables_.contains(name))
            unsetenv(name.c_str());
    }
    for (const auto &[name, value] : variables_) {
        const char *now = getenv(name.c_str());
        if (!now || value != now)
            setenv(name.c_str(), value.c_str(), 1);
    }
}

void ScratchEnvironment::pointFoldersAt(const QString &folder)
{
    // Made private, as the folders of a user's own session are.
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
        const QString path = QDir(folder).filePath(QLatin1String(name));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(path));
    }
    // Only names the file; nothing creates it here.
    qputenv("ODBCINI", QFile::encodeName(QDir(folder).filePath("home/.odbc.ini")));

    // Qt finds the settings folders once for the whole process.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, path("config"));
}

} // namespace vuxtest
