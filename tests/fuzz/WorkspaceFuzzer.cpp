// The engine's reading of a workspace, mapping file or control file from someone else: decoding,
// macros and includes, which must end soon and hold little whatever the file says. The input is
// the file, which may include itself by its name, "workspace.vux".
#include "vux/engine/Options.h"
#include "vux/engine/mapping/MappingFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder;
    static const QString path = folder.filePath("workspace.vux");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    try {
        const auto mapping = vuxengine::MappingFile::fromFile(path, vuxengine::Options());
        // What a file can make the engine hold stays within the stated limits.
        qsizetype held = 0;
        for (const QString &line : mapping.directiveLines())
            held += line.size();
        if (held > 2 * vuxengine::MappingFile::kMaximumExpandedSize + 64 * 1024 * 1024)
            std::abort();
    } catch (const std::exception &) {
        // Refused, which is what much of such input deserves.
    }
    return 0;
}
