#pragma once

#include <QTemporaryDir>

namespace vuxtest {

/// Points HOME, the XDG folders and TMPDIR of this process at a folder that is removed again, and
/// selects the offscreen platform. To be made before the application object.
class ScratchEnvironment
{
public:
    ScratchEnvironment();

    QString path(const QString &name) const { return root_.filePath(name); }

private:
    QTemporaryDir root_;
};

} // namespace vuxtest
