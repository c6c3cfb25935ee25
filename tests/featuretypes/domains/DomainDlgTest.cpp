/*
 * Opens the dialogs for coded and range domains on a list of strings and checks the list they give
 * back: the name, then the field type, then the entries or limits. The last test passes the same
 * data through ArgumentHandler as one text joined by colons, once with a writer's format and once
 * with a reader's.
 */
#include "featuretypes/AttributeFixtures.h"
#include "featuretypes/arguments/ArgumentHandler.h"
#include "featuretypes/domains/QVUXCodedDomainDlg.h"
#include "featuretypes/domains/QVUXRangeDomainDlg.h"
#include "platform/schema/AttributeTypeArgument.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "support/TestSupport.h"

#include <QGroupBox>

namespace {

// The first checkable group box is the one that turns a bare name into a full definition. Returns
// null if the dialog has none, which the first test checks before using it.
QGroupBox *createBox(const QWidget &dialog)
{
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
        if (box->isCheckable())
            return box;
    }
    return nullptr;
}

// While the group is unchecked only the name is returned. Checking it adds the default field type:
// char(10) for a coded domain, long and two empty limits for a range.
TEST(DomainDlg, ANameAloneOpensWithTheDefaultFieldTypeAndComesBackAlone)
{
    const auto shapefile = vuxtest::writer("SHAPEFILE");
    QVUXSchema schema({}, shapefile.get());
    QVUXCodedDomainDlg coded({"roads"}, shapefile.get(), &schema, true);
    ASSERT_TRUE(createBox(coded));
    EXPECT_FALSE(createBox(coded)->isChecked());
    EXPECT_EQ(vuxtest::child<QVUXLineEdit>(coded, "DomainName")->text(), "roads");
    EXPECT_EQ(coded.data(), QStringList{"roads"});
    createBox(coded)->setChecked(true);
    EXPECT_EQ(coded.data(), (QStringList{"roads", "char(10)"}));

    QVUXRangeDomainDlg range({"limits"}, shapefile.get(), &schema, true);
    createBox(range)->setChecked(true);
    EXPECT_EQ(range.windowTitle(), "Range Domain");
    EXPECT_EQ(range.data(), (QStringList{"limits", "long", "", ""}));
}

// Coded entries are read in pairs, so 1, one, 2, two are kept and the trailing 3 is dropped. A
// range needs both limits: a lone 5 leaves both fields empty.
TEST(DomainDlg, ReadsTheEntriesItCanPair)
{
    const auto format = vuxtest::testFormat();
    QVUXSchema schema({}, format.get());
    QVUXCodedDomainDlg coded({"d", "int", "1", "one", "2", "two", "3"}, format.get(), &schema,
                             true);
    EXPECT_EQ(coded.tableData(), (QStringList{"1", "one", "2", "two"}));
    vuxtest::show(coded);
    vuxtest::screenshot(coded);

    QVUXRangeDomainDlg range({"d", "int", "5"}, format.get(), &schema, true);
    EXPECT_EQ(range.tableData(), (QStringList{"", ""}));
    vuxtest::show(range);
    vuxtest::screenshot(range);
}

TEST(DomainDlg, OpensFromTheDomainArgumentAndReadOnlyOnAReader)
{
    const auto writer = vuxtest::testFormat();
    const auto reader = vuxtest::testFormat(true);
    QVUXSchema schema({}, writer.get());
    ftprops::ArgumentHandler handler(*AttributeTypeArgument::fromLine("domain coded_domain"));
    QWidget parent;

    vuxtest::expectModal<QVUXCodedDomainDlg>([](QVUXCodedDomainDlg &dialog) {
        vuxtest::typeText(vuxtest::child<QVUXLineEdit>(dialog, "DomainName"), "kinds");
        vuxtest::clickOk(dialog);
    });
    EXPECT_EQ(handler.edit("d:int:1:one", writer.get(), &schema, &parent), "kinds:int:1:one");

    vuxtest::expectModal<QVUXCodedDomainDlg>([](QVUXCodedDomainDlg &dialog) {
        // On a reader every group box is disabled, yet OK still works and hands back the text
        // unchanged.
        for (QGroupBox *box : dialog.findChildren<QGroupBox *>())
            EXPECT_FALSE(box->isEnabled());
        vuxtest::clickOk(dialog);
    });
    EXPECT_EQ(handler.edit("d:int:1:one", reader.get(), &schema, &parent), "d:int:1:one");
}

} // namespace
