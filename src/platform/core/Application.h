#pragma once

#include "vuxplatform_export.h"

#include <QString>

/// Makes the application object, unless the process has one. \a argc and \a argv must outlive it.
VUXPLATFORM_EXPORT void createQApp(int &argc, char **argv, bool initialize);
/// Destroys the application object, if createQApp() made it.
VUXPLATFORM_EXPORT void destroyQApp();
/// Prepares an existing application object for the dialogs.
VUXPLATFORM_EXPORT void initQApp(bool localize);

/// Installs the translations of Qt and of the library for the user's locale.
VUXPLATFORM_EXPORT void initLocalization();
/// Installs "translations/<applicationName>_<locale>.qm" of the home folder, if there is one.
VUXPLATFORM_EXPORT void initAppSpecificLocalization(const QString &applicationName);

/// What the authoring application tells the dialogs about itself.
class VUXPLATFORM_EXPORT IQVUXLoomhallCallback
{
public:
    virtual ~IQVUXLoomhallCallback() = default;

    /// The Python version that the open workspace's scripts run under; empty when unknown.
    virtual QString pythonVersionText() const = 0;
};

namespace QVUXUtil {
/// Null until a host sets it.
extern VUXPLATFORM_EXPORT IQVUXLoomhallCallback *gLoomhallInfo;
} // namespace QVUXUtil
