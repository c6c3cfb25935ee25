#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QString>

/// The way to the partner platform's database connection files (.gdq), which only its own
/// library can read. A host that has it derives from this class; its object serves for as long
/// as it lives. Without one, the library counts as not installed.
class VUXPLATFORM_EXPORT VornConnectionFileProvider
{
public:
    /// Whether the partner's library is installed and licensed for this process.
    virtual bool isInstalled() const = 0;
    /// The file's parameters by name, such as "SERVER" and "AUTHENTICATION_MODE"; false when the
    /// file cannot be read.
    virtual bool readConnectionFile(const QString &path, QHash<QString, QString> &parameters) = 0;

protected:
    VornConnectionFileProvider();
    virtual ~VornConnectionFileProvider();

private:
    Q_DISABLE_COPY_MOVE(VornConnectionFileProvider)
};

VUXPLATFORM_EXPORT bool QVUXVornQuorvexInstalled();
/// False, with \a parameters left alone, when the file cannot be read or no provider is there.
VUXPLATFORM_EXPORT bool QVUXGetVornConnectionParameters(const QString &path,
                                                        QHash<QString, QString> &parameters);
