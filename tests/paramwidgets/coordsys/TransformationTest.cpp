/*
 * Covers the fields that choose a transformation between two coordinate systems, either from a
 * catalogue or from GTrans files on disk. The catalogue fields take their source and destination
 * from the configuration string, and changing it rebuilds the list. The file fields search below
 * the session's home folder, which ScratchHome redirects to a scratch directory, so it must exist
 * before the form.
 */
#include "formatdialogs/galleries/QVUXTransformationGallery.h"
#include "paramwidgets/coordsys/QVUXParameterTransformation.h"
#include "platform/coordsys/VornCatalogue.h"
#include "platform/core/Qapt.h"
#include "platform/core/Session.h"
#include "platform/widgets/completion/QVUXCompleter.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "support/FormTestSupport.h"

#include <QTableView>
#include <QTest>

using namespace vuxtest;

namespace {

QVUXComboBox *comboBox(const FormDialog &form)
{
    return child<QVUXComboBox>(*form.widget("T"));
}

// Registers itself as the session for its lifetime and clears the session when destroyed.
struct ScratchHome : IVUXSession
{
    ScratchHome() { QVUXSetSession(this); }
    ~ScratchHome() override { QVUXSetSession(nullptr); }
    QString homeFolder() const override { return scratchPath("product") + '/'; }
};

// The default text is a minimal header that names a source and a target system.
QString writeGTransFile(const QString &name, const QByteArray &text = "FSYSTEM a /\nTSYSTEM b /\n")
{
    return writeFile("product/Reproject/Gtrans/" + name, text);
}

} // namespace

TEST(TransformationParameter, SuggestsWhatJoinsItsTwoSystems)
{
    const FormDialog form({"GUI XFORMATION T SOURCE:LL84%DEST:LL27 Transformation:"});
    EXPECT_EQ(comboBox(form)->currentText(), "<Auto>");
    EXPECT_EQ(form.value("T"), "");
    EXPECT_TRUE(form.okEnabled());
    // "<None>" is stored as NULL_VUX, whereas "<Auto>" is stored as an empty value.
    comboBox(form)->setCurrentIndex(1);
    EXPECT_EQ(form.value("T"), "NULL_VUX");

    const QString name = "NAD27 to WGS 84 (4) (Reversed)";
    QString picked;
    comboBox(form)->setCurrentIndex(comboBox(form)->findText(name));
    expectModal<QVUXTransformationGallery>([&](QVUXTransformationGallery &gallery) {
        EXPECT_EQ(gallery.selectedTransformationName(), name);
        // "<Auto>" and "<None>" exist only in the combo box, hence the difference of two.
        EXPECT_EQ(child<QTableView>(gallery)->model()->rowCount(), comboBox(form)->count() - 2);
        QTest::keyClick(gallery.focusWidget(), Qt::Key_Down);
        picked = gallery.selectedTransformationName();
        EXPECT_NE(picked, name);
        clickOk(gallery);
    });
    click(form.widget("T")->browseButton());
    EXPECT_EQ(form.value("T"), picked);

    // Without a source no transformation can be suggested, but the one already picked must survive
    // although the list no longer holds it.
    form.widget("T")->parameter()->setConfigString("SOURCE:<None>%DEST:LL27");
    EXPECT_EQ(comboBox(form)->itemTexts(), QStringList({"<Auto>", "<None>"}));
    EXPECT_EQ(comboBox(form)->currentText(), picked);
    EXPECT_EQ(form.value("T"), picked);
}

TEST(TransformationParameter, RecordsTheDirectionOfVornTransformations)
{
    using Direction = QVUXParameterTransformation::Direction;
    // Builds a system value in the form the field reads: a prefix, a name and the encoded
    // definition, separated by bars.
    const auto value = [](const QString &code) {
        return "VORNWKT|name|" + QVUXQaptEncode(QVUXGetVornSpatialReferenceDefinition(code));
    };
    const FormDialog form({"GUI VORN_XFORMATION T Transformation:"});
    auto *widget = form.widget<QVUXParameterTransformation>("T");
    EXPECT_EQ(comboBox(form)->count(), 0);
    EXPECT_FALSE(widget->includeBrowseButton());

    const QString name = "NAD27 to WGS 84 (4)";
    // The same transformation is looked up with the systems in both orders. The name stays the
    // same, so the direction alone records that it is applied backwards.
    widget->parameter()->setConfigString("SOURCE:" + value("EPSG:26710")
                                         + "%DEST:" + value("EPSG:4326"));
    EXPECT_EQ(widget->transformDirection(name), Direction::Forward);
    widget->parameter()->setConfigString("SOURCE:" + value("EPSG:4326")
                                         + "%DEST:" + value("EPSG:26710"));
    EXPECT_EQ(widget->transformDirection(name), Direction::Reverse);
    EXPECT_TRUE(comboBox(form)->itemTexts().contains(name));
    EXPECT_EQ(widget->transformDirection("other"), Direction::Unknown);
    EXPECT_EQ(form.value("T"), "");
}

TEST(GTransParameter, OffersTheUsableFiles)
{
    const ScratchHome home;
    // The first file repeats FSYSTEM, the second time spread over several lines; the later name,
    // "RT 90", is the one to show. Below, one file names its target only after STOP and another
    // has no header at all. Of the five files, two are to be listed.
    const QString path = writeGTransFile(
        "Arkiv/rt90.tf", "FSYSTEM old /\nFSYSTEM\n RT 90\n /\nTSYSTEM SWEREF 99 /\nSTOP /");
    writeGTransFile("Sys/my_RT90.tfi");
    writeGTransFile("Sys/stopped.tf", "FSYSTEM a /\nSTOP /\nTSYSTEM b /");
    writeGTransFile("Sys/junk.tf", QByteArray(200000, 'x'));
    writeGTransFile("Sys/local.tfi");
    const FormDialog form({"GUI GTRANS T File:"});

    expectModal([](QDialog &dialog) {
        EXPECT_EQ(child<QTableView>(dialog)->model()->rowCount(), 2);
        clickOk(dialog);
    });
    // Accepting without a selection succeeds but leaves the value empty.
    EXPECT_TRUE(form.widget("T")->doEditDialog(form.widget("T")));
    EXPECT_EQ(form.value("T"), "");

    expectModal([](QDialog &dialog) {
        typeText(child<QLineEdit>(dialog, "filterT"), "RT");
        auto *table = child<QTableView>(dialog);
        table->setCurrentIndex(table->model()->index(0, 1));
        EXPECT_EQ(table->currentIndex().data().toString(), "RT 90");
        clickOk(dialog);
    });
    click(form.widget("T")->browseButton());
    EXPECT_EQ(form.value("T"), path);
    // The file is checked in the background, so the OK button is waited for instead of read at
    // once.
    EXPECT_TRUE(waitUntil([&form] { return form.okEnabled(); }));
}

TEST(GTransParameter, LooksAgainForFoldersThatWereMissing)
{
    const ScratchHome home;
    // The form is created before the folders exist, which causes this warning. The files written
    // afterwards must still be found, so a failed search may not be remembered as final.
    allowWarning("GTrans translation files not found.");
    const FormDialog form({"GUI GTRANS T File:"});
    writeGTransFile("Arkiv/a.tf");
    writeGTransFile("Sys/local.tfi");

    form.type("T", "loc");
    QAbstractItemView *popup = child<QVUXCompleter>(*form.widget("T"))->popup();
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    // A file chosen by completion is stored by its bare name, while the browse dialog stores the
    // full path.
    EXPECT_EQ(form.value("T"), "local.tfi");
    EXPECT_TRUE(waitUntil([&form] { return form.okEnabled(); }));
}
