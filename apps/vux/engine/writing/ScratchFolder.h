#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace vuxengine {

/// A hidden folder that goes when this object does, and also when the engine is killed.
class ScratchFolder
{
    Q_DISABLE_COPY_MOVE(ScratchFolder)

public:
    /// Throws EngineError when no folder can be made in \a parent.
    explicit ScratchFolder(const QString &parent);
    ~ScratchFolder();

    QString path() const { return folder_.path(); }
    QString filePath(const QString &name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    QProcess janitor_;
};

} // namespace vuxengine
