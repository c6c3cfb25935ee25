#include "settings/translation/PartnerPythonInstallation.h"

#include "settings/translation/SystemTexts.h"
#include "util/files/FileInfo.h"

#include <QHash>
#include <QRegularExpression>

#include <utility>

namespace {

constexpr int kFirstRelease = 1;
constexpr int kLastRelease = 9;
constexpr int kFirstServerRelease = 6;

const QByteArray kProKey = "SOFTWARE\\VORN\\TramikPro";
const QByteArray kServerKeyPrefix = "SOFTWARE\\VORN\\Server10.";
const QByteArray kPythonKeyPrefix = "SOFTWARE\\VORN\\Python10.";
const QByteArray kDesktopBackgroundKey =
    "SOFTWARE\\VORN\\Desktop Background Geoprocessing (64-bit)";
const QByteArray kEngineBackgroundKey = "SOFTWARE\\VORN\\Engine Background Geoprocessing (64-bit)";

const QHash<QString, QString> &descriptions()
{
    static const QHash<QString, QString> table{
        {"27", "Python 2.7"},
        {"34", "Python 3.4+"},
        {"35", "Python 3.5+"},
        {"36", "Python 3.6+"},
        {"37", "Python 3.7+"},
        {"38", "Python 3.8+"},
        {"00", "Python 2.7 or 3"},
        {"TramikDesktop", "Vorn Tramik Python 2.7"},
        {"TramikPro13", "Vorn Tramik Pro 1.3+ (Python 3.4+)"},
        {"TramikPro14", "Vorn Tramik Python 3.5+"},
        {"TramikPro21", "Vorn Tramik Python 3.6+"},
        {"TramikPro27", "Vorn Tramik Python 3.7"},
    };
    return table;
}

const QHash<QByteArray, QByteArray> &tagCodes()
{
    static const QHash<QByteArray, QByteArray> table{
        {"TramikDesktop", "27"}, {"TramikPro13", "34"}, {"TramikPro14", "35"},
        {"TramikPro21", "36"},   {"TramikPro27", "37"},
    };
    return table;
}

struct VersionTable
{
    QHash<QByteArray, QByteArray> tags;
    QByteArray smallest;
    QByteArray greatest;
};

const VersionTable &proVersions()
{
    static const VersionTable table{{{"2.1", "TramikPro21"},
                                     {"2.2", "TramikPro21"},
                                     {"2.3", "TramikPro21"},
                                     {"2.4", "TramikPro21"},
                                     {"2.5", "TramikPro21"},
                                     {"2.6", "TramikPro21"},
                                     {"2.7", "TramikPro27"},
                                     {"2.8", "TramikPro27"},
                                     {"2.9", "TramikPro27"}},
                                    "2.1",
                                    "2.9"};
    return table;
}

const VersionTable &serverVersions()
{
    static const VersionTable table{{{"10.6", "TramikPro21"},
                                     {"10.7", "TramikPro21"},
                                     {"10.8", "TramikPro21"},
                                     {"10.9", "TramikPro27"}},
                                    "10.6",
                                    "10.9"};
    return table;
}

QByteArray registryValue(const QByteArray &key, const QByteArray &value)
{
    return readRegistryStringOr(key, value, {});
}

/// The leading "major.minor" of a version text such as 10.9.0.123.
QByteArray cutVersion(const QByteArray &text)
{
    static const QRegularExpression version(QStringLiteral("[0-9]*\\.[0-9]*"));
    const QRegularExpressionMatch match = version.match(QString::fromLatin1(text));
    return match.hasMatch() ? match.captured().toLatin1() : QByteArray();
}

struct ProductVersion
{
    QByteArray key;
    QByteArray version;
};

ProductVersion readProVersion()
{
    const QByteArray &key = kProKey;
    return {key, cutVersion(registryValue(key, "RealVersion"))};
}

ProductVersion readServerVersion()
{
    QByteArray key;
    for (int release = kLastRelease; release >= kFirstServerRelease; --release) {
        key = kServerKeyPrefix + numberToString(static_cast<uint64_t>(release));
        const QByteArray found = registryValue(key, "RealVersion");
        if (!found.isEmpty())
            return {key, cutVersion(found)};
    }
    return {key, {}};
}

PythonVersion versionFromTable(const VersionTable &table, const QByteArray &version)
{
    const auto tag = table.tags.constFind(version);
    return tag == table.tags.cend() ? PythonVersion::unknown() : pythonVersionFromTag(*tag);
}

QByteArray normalizedHome(const QByteArray &path)
{
    return normalizeNarrowPath(path, true, false, utilgen::ex::FileInfo::System, false);
}

} // namespace

PythonVersion::PythonVersion(int major, int minor, const QByteArray &name)
    : major(major)
    , minor(minor)
    , dotted(QByteArray::number(major) + '.' + QByteArray::number(minor))
    , code(QByteArray::number(major) + QByteArray::number(minor))
    , name(QString::fromUtf8(name))
{
    key = this->name.isEmpty() ? QString::fromLatin1(code) : this->name;
    description = QStringLiteral("Python 2.7");
    const QHash<QString, QString> &table = descriptions();
    if (this->name.isEmpty() && table.contains(QString::fromLatin1(code)))
        description = table.value(QString::fromLatin1(code));
    else if (table.contains(this->name))
        description = table.value(this->name);
}

const PythonVersion &PythonVersion::unknown()
{
    static const PythonVersion version(0, 0, {});
    return version;
}

PythonVersion pythonVersionFromTag(const QByteArray &tag)
{
    if (tag.isEmpty())
        return PythonVersion(2, 7, {});
    const auto partner = tagCodes().constFind(tag);
    const QByteArray code = partner == tagCodes().cend() ? tag : *partner;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (code.size() >= 2 && isDigit(code[0]) && isDigit(code[1]))
        return PythonVersion(code[0] - '0', code[1] - '0',
                             partner == tagCodes().cend() ? QByteArray() : tag);
    return PythonVersion::unknown();
}

InstallationMessage::InstallationMessage(int number, const QList<QByteArray> &parameters)
    : number(number)
{
    for (const QByteArray &parameter : parameters)
        this->parameters.append(bytesToUtf8ForLogging(parameter));
}

PartnerPythonInstallation::PartnerPythonInstallation(const QByteArray &tag, bool preferDesktop)
    : preferDesktop(preferDesktop)
{
    if (tag.isEmpty())
        return;
    if (tag == "TramikDesktop")
        detectDesktop();
    else
        detectProOrServer(tag);
}

void PartnerPythonInstallation::resetToUnknown()
{
    version = PythonVersion::unknown();
    found = false;
    pythonHome.clear();
    compatibility = "TramikUnknown";
}

void PartnerPythonInstallation::detectDesktop()
{
    resetToUnknown();
    version = pythonVersionFromTag("TramikDesktop");
    // The oldest release that names a Python folder wins.
    int release = kFirstRelease;
    QByteArray folder;
    for (; release <= kLastRelease && folder.isEmpty(); ++release)
        folder = registryValue(kPythonKeyPrefix + numberToString(release), "PythonDir");
    if (folder.isEmpty())
        return;
    const QByteArray number = numberToString(static_cast<uint64_t>(release - 1));
    pythonHome = normalizedHome(folder + "\\Tramikx6410." + number);
    found = true;

    if (!registryValue(kDesktopBackgroundKey, "RealVersion").isEmpty())
        compatibility = "TramikDesktop";
    else if (!registryValue(kEngineBackgroundKey, "RealVersion").isEmpty())
        compatibility = "TramikEngine";
    else
        compatibility = "TramikServer";
    if (!preferDesktop && compatibility != "TramikServer"
        && !registryValue(kServerKeyPrefix + number, "RealVersion").isEmpty())
        compatibility = "TramikServer";
}

void PartnerPythonInstallation::detectProOrServer(const QByteArray &tag)
{
    resetToUnknown();
    const ProductVersion pro = readProVersion();
    const ProductVersion server = readServerVersion();
    if (pro.version.isEmpty() && server.version.isEmpty())
        return;
    const PythonVersion proPython = versionFromTable(proVersions(), pro.version);
    const PythonVersion serverPython = versionFromTable(serverVersions(), server.version);
    const PythonVersion &none = PythonVersion::unknown();

    if (proPython == none && serverPython == none) {
        if (!pro.version.isEmpty())
            message = InstallationMessage(
                kUnsupportedVersion,
                {"Tramik Pro", pro.version, proVersions().smallest, proVersions().greatest});
        if (!server.version.isEmpty())
            message = InstallationMessage(kUnsupportedVersion,
                                          {"Tramik Server", server.version,
                                           serverVersions().smallest, serverVersions().greatest});
        return;
    }

    bool chooseServer = false;
    if (proPython == none) {
        chooseServer = true;
    } else if (serverPython == none) {
        chooseServer = false;
    } else if (proPython == serverPython) {
        chooseServer = !preferDesktop;
    } else {
        const PythonVersion wanted = pythonVersionFromTag(tag);
        if (proPython == wanted)
            chooseServer = false;
        else if (serverPython == wanted)
            chooseServer = true;
        else if (proPython > wanted && serverPython > wanted)
            chooseServer = serverPython < proPython;
        else
            chooseServer = serverPython > proPython;
    }
    const QByteArray &key = chooseServer ? server.key : pro.key;
    version = chooseServer ? serverPython : proPython;
    compatibility = chooseServer ? "TramikServerProCompatible" : "TramikPro";

    const QByteArray root = registryValue(key, "PythonCondaRoot");
    const QByteArray environment = registryValue(key, "PythonCondaEnv");
    if (!root.isEmpty() && !environment.isEmpty()) {
        pythonHome = normalizedHome(root + "\\envs\\" + environment);
        found = true;
    }
}
