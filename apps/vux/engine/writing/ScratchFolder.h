#pragma once

#include <QProcess>
#include <QString>

namespace vuxengine {

/// A hidden folder, the user's alone from the moment it is made, that goes when this object does,
/// and also when the engine is killed.
class ScratchFolder
{
    Q_DISABLE_COPY_MOVE(ScratchFolder)

public:
    /// Throws EngineError when no folder can be made in \a parent.
    explicit ScratchFolder(const QString &parent);
    ~ScratchFolder();

    QString path() const { return path_; }
    QString filePath(const QString &name) const { return path_ + '/' + name; }

private:
    QString path_;
    QProcess janitor_;
};

} // namespace vuxengine
