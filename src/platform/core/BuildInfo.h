#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QString>

/// Facts about the build, under keys such as "PRODUCTNAME" and "BUILDSTRING".
VUXPLATFORM_EXPORT const QHash<QString, QString> &QVUXBuildInfo();
/// Records the host's build string, such as " (20210115 - Build 21222 - linux-x64)". The number
/// after "Build" also becomes "BUILDNUMBER".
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
