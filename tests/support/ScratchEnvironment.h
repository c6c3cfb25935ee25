#pragma once

#include <QTemporaryDir>

#include <map>
#include <string>

namespace vuxtest {

/// Points HOME, the XDG folders and TMPDIR of this process at a folder that is removed again, and
/// selects the offscreen platform. To be made before the application object.
///
/// Each test gets folders of its own through renew(), and finds the environment variables as the
/// one before it found them: a test run whole then sees what it would see as a process of its own.
class ScratchEnvironment
{
public:
    ScratchEnvironment();

    /// The folder \a name ("home", "tmp", "config", "files"...) of the current test.
    QString path(const QString &name) const;

    /// Whether no test has had folders of its own yet.
    bool isFresh() const { return generation_ == 1; }
    /// Removes the folders of the last test and makes fresh ones for the next.
    void renew();
    /// Puts back every environment variable as the last renew() left it.
    void restoreVariables() const;

private:
    void pointFoldersAt(const QString &folder);

    QTemporaryDir root_;
    int generation_ = 0;
    QString current_;
    std::map<std::string, std::string> variables_;
};

} // namespace vuxtest
