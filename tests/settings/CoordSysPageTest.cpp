/*
 * Checks the coordinate system page of the options dialog: what it loads from the settings, what
 * it writes on OK and what it refuses. Settings are written before runOptions() opens the dialog
 * and read after it returns, and the lambda acts as the user in between. The networking settings
 * share one prefix, which networking() puts in front of the key.
 */
#include "OptionsFixture.h"

#include "platform/widgets/controls/QVUXLineEdit.h"
#include "settings/LMHSettingsCoordSys.h"

#include <QGroupBox>
#include <QSpinBox>

using namespace vuxtest;
using namespace optionstest;

namespace {

constexpr char kNetworking[] = "Reproject/PROJ/Networking/";

QString networking(const char *key)
{
    return QLatin1String(kNetworking) + QLatin1String(key);
}

LMHSettingsCoordSys *coordSysPage(OptionsDialog &dialog)
{
    return openPage<LMHSettingsCoordSys>(dialog, "Coordinate Systems");
}

// Looks the box up by its title and throws when there is none, so callers can use the result
// directly.
QGroupBox *onlineGrids(QWidget &page)
{
    for (auto *box : page.findChildren<QGroupBox *>()) {
        if (box->title() == "Online Grids Enabled")
            return box;
    }
    throw std::runtime_error("no online grids box");
}

TEST(CoordSysPage, StoresTheImplicitTransformationByItsName)
{
    runOptions([](OptionsDialog &dialog) {
        // With nothing stored, the first entry is selected.
        EXPECT_EQ(child<QComboBox>(*coordSysPage(dialog), "xform")->currentIndex(), 0);
        clickCancel(dialog);
    });
    // Names are stored in lower case and matched to the entries without regard to case, so "canada
    // only" selects "Canada Only".
    writeSetting("CoordSys/NAD2783 Datum Shift", "canada only");
    runOptions([](OptionsDialog &dialog) {
        auto *transformation = child<QComboBox>(*coordSysPage(dialog), "xform");
        EXPECT_EQ(transformation->currentText(), "Canada Only");
        choose(transformation, "USA Only");
        clickOk(dialog);
    });
    EXPECT_EQ(setting("CoordSys/NAD2783 Datum Shift").toString(), "usa only");
}

TEST(CoordSysPage, OnlineGridsSwitchTheirRowsAndRestoreToDefaults)
{
    // All three values differ from the defaults, so restoring them is visible in each control.
    writeSetting(networking("Enabled"), false);
    writeSetting(networking("Grid Cache Maximum Size"), 300);
    writeSetting(networking("CDN Endpoint"), "https://grids.example/");
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsCoordSys *page = coordSysPage(dialog);
        auto *cache = child<QSpinBox>(*page, "PROJ_MAX_CACHE_SIZE");
        auto *endpoint = child<QVUXLineEdit>(*page, "PROJ_CDN_ENDPOINT");
        EXPECT_FALSE(onlineGrids(*page)->isChecked());
        // Unticking the box disables the rows below it, but they still show their stored values.
        EXPECT_FALSE(cache->isEnabled());
        EXPECT_EQ(cache->value(), 300);
        EXPECT_EQ(endpoint->text(), "https://grids.example/");

        click(button(dialog, QDialogButtonBox::RestoreDefaults));
        EXPECT_TRUE(onlineGrids(*page)->isChecked());
        EXPECT_TRUE(cache->isEnabled());
        EXPECT_EQ(cache->value(), -1);
        EXPECT_EQ(endpoint->text(), LMHSettingsCoordSys::defaultCdnEndpoint());
        // The smallest 32-bit integer has to pass through the spin box and the settings unchanged.
        typeNumber(cache, "-2147483648");
        clickOk(dialog);
    });
    // Read as text, so the stored form "true" is checked and not just something that converts to
    // it.
    EXPECT_EQ(setting(networking("Enabled")).toString(), "true");
    EXPECT_EQ(setting(networking("Grid Cache Maximum Size")).toInt(), -2147483648);
    EXPECT_EQ(setting(networking("CDN Endpoint")).toString(),
              LMHSettingsCoordSys::defaultCdnEndpoint());

    runOptions([](OptionsDialog &dialog) {
        QGroupBox *box = onlineGrids(*coordSysPage(dialog));
        // Space toggles a checkable group box that has the focus.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(child<QVUXLineEdit>(*box, "PROJ_CDN_ENDPOINT")->isEnabled());
        clickOk(dialog);
    });
    EXPECT_EQ(setting(networking("Enabled")).toString(), "false");
}

TEST(CoordSysPage, RefusesAnEndpointThatIsNoWebAddress)
{
    runOptions([](OptionsDialog &dialog) {
        auto *endpoint = child<QVUXLineEdit>(*coordSysPage(dialog), "PROJ_CDN_ENDPOINT");
        openPage<OptionsPage>(dialog, "Loomhall");
        // One address lacks a scheme, one has a scheme other than http or https, and one has no
        // host.
        for (const QString &bad :
             QStringList{"cdn.example.org", "ftp://cdn.example.org", "https://"}) {
            openPage<OptionsPage>(dialog, "Coordinate Systems");
            typeText(endpoint, bad);
            expectMessage("is not a web address");
            clickOk(dialog);
            // The remaining steps need the open dialog, so a failure here leaves the lambda at
            // once.
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.page(dialog.currentIndex())->title(), "Coordinate Systems");
            EXPECT_EQ(endpoint->text(), bad);
        }
        // None of the refused attempts may have stored anything.
        EXPECT_FALSE(hasSetting(networking("CDN Endpoint")));
        typeText(endpoint, "http://grids.example:8080/proj");
        clickOk(dialog);
    });
    EXPECT_EQ(setting(networking("CDN Endpoint")).toString(), "http://grids.example:8080/proj");

    // A stored value is not judged again: the user is not held up by what someone else wrote.
    writeSetting(networking("CDN Endpoint"), "grids");
    runOptions(clickOk);
    EXPECT_EQ(setting(networking("CDN Endpoint")).toString(), "grids");
}

} // namespace
