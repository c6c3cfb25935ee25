#pragma once

#include <QString>

namespace vuxengine {

/// Zip archives keep their members' names in UTF-8 and say so with the flag of each entry, so that
/// a name outside code page 437 reads back as it was written.
///
///     const ZipNamesInUtf8 names; // while GDAL writes the archive
///     ...
///     markNamesAsUtf8(archive);
class ZipNamesInUtf8
{
public:
    ZipNamesInUtf8();
    ~ZipNamesInUtf8();
    Q_DISABLE_COPY_MOVE(ZipNamesInUtf8)

private:
    QByteArray previous_;
    bool wasSet_ = false;
};

/// Sets the flag for names in UTF-8 on every entry of the archive that GDAL wrote. Returns false
/// when the file is not such an archive.
bool markNamesAsUtf8(const QString &archive);

} // namespace vuxengine
