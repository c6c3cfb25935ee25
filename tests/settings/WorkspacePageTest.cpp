/*
 * Checks the Workspace Defaults page in two rounds: the first starts from the defaults, edits the
 * inputs and reads the stored forms, the second opens the dialog again on those values.
 */
#include "OptionsFixture.h"

#include "settings/LMHSettingsWorkspace.h"

#include <QCheckBox>
#include <QDoubleSpinBox>

using namespace vuxtest;
using namespace optionstest;

namespace {

TEST(WorkspacePage, ShowsDefaultsAndStoresTheKeysForms)
{
    runOptions([](OptionsDialog &dialog) {
        auto *page = openPage<LMHSettingsWorkspace>(dialog, "Workspace Defaults");
        EXPECT_EQ(child<QDoubleSpinBox>(*page)->text(), "0.00");
        EXPECT_EQ(child<QComboBox>(*page, "rejectedHandling")->currentText(),
                  "Terminate Translation");
        EXPECT_TRUE(child<QCheckBox>(*page)->isChecked());
        const QList<QSpinBox *> counts = page->findChildren<QSpinBox *>();
        // Guards the indexing below. QDoubleSpinBox does not derive from QSpinBox, so the
        // tolerance box is not among the two.
        ASSERT_EQ(counts.size(), 2);
        for (QSpinBox *count : counts)
            EXPECT_EQ(count->value(), 200);

        // Zero is shown as words but stored as the number 0, which the second round shows as "All
        // Features" again.
        typeNumber(counts[0], "0");
        EXPECT_EQ(counts[0]->text(), "All Features");
        // 5000 is the top of the range and must still be accepted.
        typeNumber(counts[1], "5000");
        EXPECT_EQ(counts[1]->value(), 5000);
        EXPECT_EQ(counts[1]->maximum(), 5000);
        choose(child<QComboBox>(*page, "rejectedHandling"), "Continue Translation");
        typeNumber(child<QDoubleSpinBox>(*page), "1.25");
        screenshot(dialog);
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Max Features to Log").toInt(), 0);
    EXPECT_EQ(setting("Max Features to Record").toInt(), 5000);
    EXPECT_EQ(setting("Terminate On Rejected Features").toString(), "NO");
    EXPECT_DOUBLE_EQ(setting("VUX Stroking Tolerance").toDouble(), 1.25);
    EXPECT_EQ(setting("Save Parameter Values On Prompt And Run").toString(), "true");

    // The key's usual form is "true", but "NO" must be read as off as well. OK then leaves "NO" in
    // place and does not rewrite it as "false".
    writeSetting("Save Parameter Values On Prompt And Run", "NO");
    runOptions([](OptionsDialog &dialog) {
        auto *page = openPage<LMHSettingsWorkspace>(dialog, "Workspace Defaults");
        EXPECT_FALSE(child<QCheckBox>(*page)->isChecked());
        EXPECT_EQ(page->findChildren<QSpinBox *>().first()->text(), "All Features");
        choose(child<QComboBox>(*page, "rejectedHandling"), "Terminate Translation");
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Terminate On Rejected Features").toString(), "YES");
    EXPECT_EQ(setting("Save Parameter Values On Prompt And Run").toString(), "NO");
}

} // namespace
