#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QString>

inline constexpr char kVersionBanner[] = "VUX(R) 2021.1.0.0";
inline constexpr int kBuildNumber = 21607;

/// Facts about the build, under keys such as "PRODUCTNAME" and "BUILDSTRING".
VUXPLATFORM_EXPORT const QHash<QString, QString> &QVUXBuildInfo();
/// Records the host's build string, which is shown right after the version banner.
VUXPLATFORM_EXPORT void QVUXSetBuildStringHash(const QString &buildString);
/// The version banner followed by the build string.
VUXPLATFORM_EXPORT QString QVUXVersionText();

struct QVUXLocaleInfo
{
    QString locale;
    QString codePage;
};
VUXPLATFORM_EXPORT QVUXLocaleInfo QVUXGetLocaleInfo();
VUXPLATFORM_EXPORT QString VUX_getOperatingSystem();
