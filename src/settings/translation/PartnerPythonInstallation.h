#pragma once

#include "vuxprompter_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

/// A Python version with its display text. Versions compare by major and minor only.
class VUXPROMPTER_EXPORT PythonVersion
{
public:
    PythonVersion(int major, int minor, const QByteArray &name);

    /// The unknown version 0.0, "Python 2.7 or 3".
    static const PythonVersion &unknown();

    bool operator==(const PythonVersion &other) const { return number() == other.number(); }
    bool operator!=(const PythonVersion &other) const { return !(*this == other); }
    bool operator<(const PythonVersion &other) const { return number() < other.number(); }
    bool operator>(const PythonVersion &other) const { return number() > other.number(); }

    int major = 0;
    int minor = 0;
    QByteArray dotted;
    QByteArray code;
    /// The name when there is one, else the code: what callers compare with a tag.
    QString key;
    QString name;
    QString description;
    bool valid = true;

private:
    int number() const { return (major << 4) | minor; }
};

/// A Python version from a partner tag such as "TramikPro21", or from a code such as "38".
VUXPROMPTER_EXPORT PythonVersion pythonVersionFromTag(const QByteArray &tag);

/// A message for the log: a number from the product's table with its parameters.
struct VUXPROMPTER_EXPORT InstallationMessage
{
    InstallationMessage() = default;
    InstallationMessage(int number, const QList<QByteArray> &parameters);

    int number = 0;
    QString text;
    QStringList parameters;
};

/// The Python that a product of the partner GIS platform installed, as its entries in the
/// registry describe it. Construction runs the detection that the tag asks for.
///
///     const PartnerPythonInstallation pro("TramikPro21", true);
///     if (pro.found && pro.version.key == "TramikPro21")
///         offer(pro.version.description);
class VUXPROMPTER_EXPORT PartnerPythonInstallation
{
public:
    /// Message number of a partner product whose version no table lists.
    static constexpr int kUnsupportedVersion = 908522;

    PartnerPythonInstallation(const QByteArray &tag, bool preferDesktop);

    PythonVersion version = PythonVersion::unknown();
    bool found = false;
    QByteArray pythonHome;
    QByteArray compatibility = "TramikUnknown";
    bool preferDesktop = false;
    InstallationMessage message;

private:
    void resetToUnknown();
    void detectDesktop();
    void detectProOrServer(const QByteArray &tag);
};
