#include "settings/OptionsFixture.h"

#include "settings/translation/LMHSettingsRuntime.h"
#include "settings/translation/PartnerPythonInstallation.h"
#include "settings/translation/SystemTexts.h"
#include "util/files/FileInfo.h"

#include <QDir>

using namespace vuxtest;
using namespace optionstest;

namespace {

/// Replaces the machine's registry by @p lines.
void writeRegistry(const QByteArray &lines)
{
    writeFile(qEnvironmentVariable("XDG_CONFIG_DIRS") + "/vux/registry/HKEY_LOCAL_MACHINE.ini",
              lines);
}

const QByteArray kPro25 = "[SOFTWARE\\VORN\\TramikPro]\n"
                          "RealVersion=2.5.1\n"
                          "PythonCondaRoot=/opt/pro/conda\n"
                          "PythonCondaEnv=pro-py3\n";
const QByteArray kServer109 = "[SOFTWARE\\VORN\\Server10.9]\n"
                              "RealVersion=10.9.0.123\n"
                              "PythonCondaRoot=/opt/server/conda\n"
                              "PythonCondaEnv=server-py3\n";

} // namespace

TEST(SystemTexts, WritesNumbersUnsigned)
{
    const std::pair<uint64_t, QByteArray> cases[] = {
        {0, "0"},
        {499, "499"},
        {500, "500"},
        {uint64_t{1} << 63, "9223372036854775808"},
        {UINT64_MAX, "18446744073709551615"},
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(numberToString(number), text);
}

TEST(SystemTexts, ReadsRegistryValuesOrTheDefault)
{
    writeRegistry("; the partner's products\n"
                  "[SOFTWARE\\VORN\\TramikPro]\n"
                  "RealVersion = 2.5\n"
                  "Empty=\n"
                  "[SOFTWARE\\VORN\\Other]\n"
                  "Quoted=\"C:\\Program Files\\x\"\n");
    const struct
    {
        QByteArray key;
        QByteArray value;
        QByteArray read;
    } cases[] = {
        {"SOFTWARE\\VORN\\TramikPro", "RealVersion", "2.5"},
        {"software\\vorn\\tramikpro", "realversion", "2.5"},
        {"SOFTWARE\\VORN\\TramikPro", "Empty", "none"},
        {"SOFTWARE\\VORN\\TramikPro", "Missing", "none"},
        {"SOFTWARE\\VORN\\Missing", "RealVersion", "none"},
        {"SOFTWARE\\VORN\\Other", "Quoted", "C:\\Program Files\\x"},
    };
    for (const auto &item : cases)
        EXPECT_EQ(readRegistryStringOr(item.key, item.value, "none"), item.read)
            << item.value.constData();
    EXPECT_FALSE(readRegistryString(QVUXRegistryRoot::CurrentUser, "SOFTWARE\\VORN\\TramikPro",
                                    "RealVersion"));
}

TEST(SystemTexts, NormalisesPathsButNotAddresses)
{
    const QString folder = scratchPath("folder");
    QDir().mkpath(folder);
    const QString file = writeFile(scratchPath("file.txt"), "");
    const struct
    {
        QString path;
        bool keepTrailing;
        bool directory;
        QString normalized;
    } cases[] = {
        {"ftp://host//a", false, false, "ftp://host//a"},
        {"http://host//a", false, false, "http://host//a"},
        {"https://host//a", false, false, "https://host//a"},
        {"IMAGESERVICE://x//y", false, false, "IMAGESERVICE://x//y"},
        {"user@//server//db", false, false, "user@//server//db"},
        {"ab://c", false, false, "AB:/c"},
        {"C:\\Python27\\\\Tramikx6410.8", false, false, "C:/Python27/Tramikx6410.8"},
        {"data//sub\\", true, false, "data/sub/"},
        {"data//sub\\", false, false, "data/sub"},
        {folder, false, true, folder + "/"},
        {file, false, true, file},
    };
    for (const auto &item : cases)
        EXPECT_EQ(normalizePath(item.path, item.keepTrailing, item.directory,
                                utilgen::ex::FileInfo::System),
                  item.normalized)
            << item.path;
}

TEST(PartnerPython, ReadsVersionsFromTags)
{
    EXPECT_EQ(pythonVersionFromTag("2or3"), PythonVersion::unknown());
    const PythonVersion code = pythonVersionFromTag("38");
    EXPECT_EQ(code.key, "38");
    EXPECT_EQ(code.description, "Python 3.8+");
    const PythonVersion partner = pythonVersionFromTag("TramikPro21");
    EXPECT_EQ(partner.dotted, "3.6");
    EXPECT_EQ(partner.key, "TramikPro21");
    EXPECT_EQ(partner.description, "Vorn Tramik Python 3.6+");
    EXPECT_EQ(PythonVersion::unknown().description, "Python 2.7 or 3");
    EXPECT_EQ(pythonVersionFromTag("").dotted, "2.7");
    EXPECT_EQ(PythonVersion(3, 6, "x"), PythonVersion(3, 6, {})) << "names do not count";
}

TEST(PartnerPython, ChoosesAmongTheInstalledProducts)
{
    const struct
    {
        const char *label;
        QByteArray registry;
        QByteArray tag;
        bool preferDesktop;
        bool found;
        QString key;
        QByteArray compatibility;
        QByteArray home;
    } cases[] = {
        {"pro alone", kPro25, "TramikPro21", true, true, "TramikPro21", "TramikPro",
         "/opt/pro/conda/envs/pro-py3"},
        {"a record's key may differ from its tag", kPro25, "TramikPro27", true, true, "TramikPro21",
         "TramikPro", "/opt/pro/conda/envs/pro-py3"},
        {"pro for its own version", kPro25 + kServer109, "TramikPro21", true, true, "TramikPro21",
         "TramikPro", "/opt/pro/conda/envs/pro-py3"},
        {"server for its own version", kPro25 + kServer109, "TramikPro27", true, true,
         "TramikPro27", "TramikServerProCompatible", "/opt/server/conda/envs/server-py3"},
        {"the same version, desktop preferred",
         "[SOFTWARE\\VORN\\TramikPro]\nRealVersion=2.8\nPythonCondaRoot=/p\nPythonCondaEnv=e\n"
             + kServer109,
         "TramikPro27", true, true, "TramikPro27", "TramikPro", "/p/envs/e"},
        {"the same version, server preferred",
         "[SOFTWARE\\VORN\\TramikPro]\nRealVersion=2.8\nPythonCondaRoot=/p\nPythonCondaEnv=e\n"
             + kServer109,
         "TramikPro27", false, true, "TramikPro27", "TramikServerProCompatible",
         "/opt/server/conda/envs/server-py3"},
        {"no conda values", "[SOFTWARE\\VORN\\TramikPro]\nRealVersion=2.5\n", "TramikPro21", true,
         false, "TramikPro21", "TramikPro", ""},
        {"nothing installed", "", "TramikPro21", true, false, "00", "TramikUnknown", ""},
        {"no tag", kPro25, "", true, false, "00", "TramikUnknown", ""},
        {"desktop, oldest release first",
         "[SOFTWARE\\VORN\\Python10.9]\nPythonDir=/opt/py9\n"
         "[SOFTWARE\\VORN\\Python10.8]\nPythonDir=/opt/py8/\n"
         "[SOFTWARE\\VORN\\Engine Background Geoprocessing (64-bit)]\nRealVersion=10.8\n",
         "TramikDesktop", true, true, "TramikDesktop", "TramikEngine", "/opt/py8/Tramikx6410.8"},
        {"desktop without background processing", "[SOFTWARE\\VORN\\Python10.3]\nPythonDir=/d\n",
         "TramikDesktop", true, true, "TramikDesktop", "TramikServer", "/d/Tramikx6410.3"},
    };
    for (const auto &item : cases) {
        writeRegistry(item.registry);
        const PartnerPythonInstallation installation(item.tag, item.preferDesktop);
        EXPECT_EQ(installation.found, item.found) << item.label;
        EXPECT_EQ(installation.version.key, item.key) << item.label;
        EXPECT_EQ(installation.compatibility, item.compatibility) << item.label;
        EXPECT_EQ(installation.pythonHome, item.home) << item.label;
    }
}

TEST(PartnerPython, NamesAnUnsupportedVersion)
{
    writeRegistry("[SOFTWARE\\VORN\\TramikPro]\nRealVersion=3.0.5\n");
    const PartnerPythonInstallation installation("TramikPro21", true);
    EXPECT_FALSE(installation.found);
    EXPECT_EQ(installation.message.number, PartnerPythonInstallation::kUnsupportedVersion);
    EXPECT_EQ(installation.message.parameters, QStringList({"Tramik Pro", "3.0", "2.1", "2.9"}));
}

TEST(PartnerPython, TheTranslationPageOffersTheInstalledInterpreters)
{
    writeRegistry(kPro25 + kServer109 + "[SOFTWARE\\VORN\\Python10.8]\nPythonDir=/opt/py\n");
    runOptions([](OptionsDialog &dialog) {
        auto *page = openPage<LMHSettingsRuntime>(dialog, "Translation");
        auto *python = child<QComboBox>(*page, "pythonVersion");
        ASSERT_GE(python->count(), 8);
        EXPECT_EQ(python->itemText(4), "Vorn Tramik Python 3.7");
        EXPECT_EQ(python->itemText(5), "Vorn Tramik Python 3.6+");
        EXPECT_EQ(python->itemText(6), "Vorn Tramik Python 2.7");
        EXPECT_EQ(python->itemText(7), "VUX Python 2.7 (deprecated)");
        choose(python, "Vorn Tramik Python 3.6+");
        screenshot(dialog);
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Python/PythonPreferredVersion 64", Store::Product).toString(),
              "TramikPro21");
}
