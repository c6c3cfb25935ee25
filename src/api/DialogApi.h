#pragma once

#include "vuxprompter_export.h"

#include <QString>

class IQVUXLoomhallCallback;
class IVUXSession;
class IVUXString;

/// \file
/// Starting and stopping the library.
///
///     initDialogs(buildString, argc, argv, nullptr);
///     parameterPromptFromFile(...);
///     cleanupDialogs();
///
/// All exported functions are called on the GUI thread and run their dialog modally. A parent
/// handle is the host window's WId, or 0. An int result is 1 for accepted and 0 for cancelled or
/// failed.

extern "C" {

/// Makes the application object unless the host has one. \a session may be null and stays the
/// host's. May be called again; the first build string that is not empty holds.
VUXPROMPTER_EXPORT void initDialogs(const char *buildString, int argc, char **argv,
                                    IVUXSession *session);
/// Destroys what the library made itself. No dialog may be opened afterwards.
VUXPROMPTER_EXPORT void cleanupDialogs();

// For a host that manages the application object step by step.
VUXPROMPTER_EXPORT void createQApplication(int &argc, char **argv, bool initialize);
VUXPROMPTER_EXPORT void destroyQApplication();
VUXPROMPTER_EXPORT void initializeQApplication();
VUXPROMPTER_EXPORT void initializeLocalization();
VUXPROMPTER_EXPORT void initializeAppSpecificLocalization(const QString &applicationName);

/// Looks up \a key, such as "BUILDSTRING". For an unknown key returns 0 and leaves \a value alone.
VUXPROMPTER_EXPORT int getBuildInfo(const IVUXString &key, IVUXString &value);
VUXPROMPTER_EXPORT void getVersionString(IVUXString &version);

VUXPROMPTER_EXPORT void setLoomhallInfoInstance(IQVUXLoomhallCallback *callback);
VUXPROMPTER_EXPORT IQVUXLoomhallCallback *getLoomhallInfoInstance();

/// Removes what the product left in its own and the system's temporary folder, and its temporary
/// ODBC data sources.
VUXPROMPTER_EXPORT void removeTempObjects();
}

namespace vuxprompter {
/// Does nothing. Calling it makes a linker keep the library, and so its widgets' registrations.
VUXPROMPTER_EXPORT int init();
} // namespace vuxprompter
