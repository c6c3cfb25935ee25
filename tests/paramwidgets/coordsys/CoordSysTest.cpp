/*
 * Tests the coordinate system field from its drop-down list, typed completion and gallery, and the
 * proxy model that appends the gallery row. The helpers find the controls inside the form's CS
 * widget and queue the answer to the next gallery. Recently used systems are kept in settings
 * under one key for ordinary fields and another for PROJ fields, and choices made in a form are
 * added there. Since the gallery blocks, expectGalleryPick has to run before the entry or
 * completion that opens it.
 */
#include "paramwidgets/coordsys/QVUXCoordSysPickerProxyModel.h"
#include "platform/coordsys/gallery/QVUXCoordSysGallery.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/completion/QVUXCompleter.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "support/FormTestSupport.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QTest>

using namespace vuxtest;

namespace {

constexpr char kMore[] = "More Coordinate Systems...";

QVUXComboBox *comboBox(const FormDialog &form)
{
    return child<QVUXComboBox>(*form.widget("CS"));
}

void expectGalleryPick(const QString &name)
{
    expectModal<QVUXCoordSysGallery>([name](QVUXCoordSysGallery &gallery) {
        gallery.setCurrentCoordSys(name);
        clickOk(gallery);
    });
}

// Selects the gallery entry, which is last in an ordinary field. A PROJ field ends with "Define
// Coordinate System..." instead, so this helper does not suit it.
void pickLastEntry(const FormDialog &form)
{
    comboBox(form)->setCurrentIndex(comboBox(form)->count() - 1);
    settle();
}

// A negative row means the last completion. The popup must already be open, so text has to be
// typed first.
void pickCompletion(const FormDialog &form, int row)
{
    QAbstractItemView *popup = child<QVUXCompleter>(*form.widget("CS"))->popup();
    ASSERT_TRUE(popup->isVisible());
    popup->setCurrentIndex(
        popup->model()->index(row < 0 ? popup->model()->rowCount() - 1 : row, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    settle();
}

} // namespace

TEST(CoordSysParameter, ListsRecentSystemsBeforeTheQuickPicks)
{
    // The newest recent system leads the list. "Read from feature" is left out as it is no system,
    // while "ll84" and the quick pick "LL84" both stay, differing in case.
    for (const QString &name : QStringList{"LL-WGS84", "Read from feature", "ll84"})
        setVUXRecent(QVUXCore::kRecentCoordSysRegKey, name);
    const FormDialog required({"GUI COORDSYS CS System:"});
    EXPECT_EQ(comboBox(required)->itemTexts(),
              QStringList({"ll84", "LL-WGS84", "LL84", "NAD27-48.LL", "EPSG4326", "", kMore}));
    // Having entries must not preselect one: a required field starts empty.
    EXPECT_EQ(required.value("CS"), "");
    EXPECT_EQ(comboBox(required)->currentText(), "");

    // Twelve more systems overflow the list. After the blank entry come nine, from 32612 down to
    // 32604 at index 9, and no quick picks follow.
    for (int code = 32601; code <= 32612; ++code)
        setVUXRecent(QVUXCore::kRecentCoordSysRegKey, QString("EPSG:%1").arg(code));
    const FormDialog optional({"GUI OPTIONAL COORDSYS CS System:"});
    const QStringList entries = comboBox(optional)->itemTexts();
    EXPECT_EQ(entries.mid(0, 2), QStringList({"", "EPSG:32612"}));
    EXPECT_EQ(entries.mid(9), QStringList({"EPSG:32604", "", kMore}));
}

TEST(CoordSysParameter, AcceptsOnlyCoordinateSystems)
{
    const FormDialog form({"GUI COORDSYS CS System:"});
    for (const auto &[text, valid] :
         {std::pair{"LL84", true}, {"M", false}, {"EPSG:2193", true}, {"", false}}) {
        // Invalid text is still stored as typed; only the OK button tells the two cases apart.
        form.type("CS", QString::fromLatin1(text));
        EXPECT_EQ(form.value("CS"), QString::fromLatin1(text));
        EXPECT_EQ(form.okEnabled(), valid) << text;
    }
}

TEST(CoordSysParameter, OpensTheGalleryFromTheLastEntry)
{
    const FormDialog form({"DEFAULT_MACRO CS LL83", "GUI COORDSYS CS System:"});
    // The gallery opens on the current system. It is not accepted here, so the entry that opened
    // it must give way to "LL83" again.
    expectModal<QVUXCoordSysGallery>(
        [](QVUXCoordSysGallery &gallery) { EXPECT_EQ(gallery.selectedCoordSys(), "LL83"); });
    pickLastEntry(form);
    EXPECT_EQ(comboBox(form)->currentText(), "LL83");
    EXPECT_EQ(form.value("CS"), "LL83");
    EXPECT_TRUE(form.okEnabled());

    comboBox(form)->setCurrentIndex(0);
    expectGalleryPick("EPSG:2193");
    pickLastEntry(form);
    EXPECT_EQ(form.value("CS"), "EPSG:2193");
    EXPECT_EQ(comboBox(form)->currentText(), "EPSG:2193");
    // An accepted system also becomes the newest recent one and so moves to the top.
    EXPECT_EQ(comboBox(form)->itemText(0), "EPSG:2193");
    EXPECT_TRUE(form.okEnabled());
}

TEST(CoordSysParameter, ItsFormMayEndWhileTheGalleryIsOpen)
{
    auto form = std::make_unique<FormDialog>(QStringList{"GUI COORDSYS CS System:"});
    expectModal([&form](QDialog &) { form.reset(); });
    pickLastEntry(*form);
    EXPECT_FALSE(form);
}

TEST(CoordSysParameter, CompletesByDescriptionAndEndsWithTheGallery)
{
    TestContext context;
    // The attribute name shares its start with the typed text, yet the first completion has to be
    // the system whose description matches both words.
    context.attributes << "nzgd";
    const FormDialog form({"GUI COORDSYS_OR_ATTR CS System:"}, &context);
    form.type("CS", "nzgd2000 transverse");
    pickCompletion(form, 0);
    EXPECT_EQ(form.value("CS"), "EPSG:2193");
    EXPECT_EQ(getVUXRecent(QVUXCore::kRecentCoordSysRegKey), QStringList{"EPSG:2193"});

    form.type("CS", "nothing like it");
    // No system matches, so the last completion is the gallery row, and picking it opens the
    // gallery queued here.
    expectGalleryPick("LL27");
    pickCompletion(form, -1);
    EXPECT_EQ(form.value("CS"), "LL27");
}

TEST(CoordSysParameter, ShowsAProjSystemByNameAndStoresItsCode)
{
    const FormDialog form({"DEFAULT_MACRO CS EPSG:4269", "GUI PROJ_COORDSYS CS System:"});
    // The display adds the name in brackets, while the stored value is the bare code.
    EXPECT_EQ(comboBox(form)->currentText(), "EPSG:4269 (NAD83)");
    EXPECT_EQ(comboBox(form)->itemTexts(),
              QStringList({"EPSG:4326", "", kMore, "Define Coordinate System..."}));

    form.type("CS", "pseudo-mercator 3857");
    pickCompletion(form, 0);
    EXPECT_EQ(form.value("CS"), "EPSG:3857");
    EXPECT_TRUE(form.okEnabled());

    const QString definition = "+proj=longlat +ellps=GRS80";
    expectModal([&definition](QDialog &editor) {
        child<QPlainTextEdit>(editor)->setPlainText(definition);
        clickOk(editor);
    });
    // The argument selects the dialog: null opens the text editor for a definition, the widget
    // itself opens the gallery.
    EXPECT_TRUE(form.widget("CS")->doEditDialog(nullptr));
    EXPECT_EQ(form.value("CS"), definition);

    expectGalleryPick("EPSG:4326");
    EXPECT_TRUE(form.widget("CS")->doEditDialog(form.widget("CS")));
    EXPECT_EQ(form.value("CS"), "EPSG:4326");
    EXPECT_EQ(getVUXRecent(QVUXCore::kRecentProjCoordSysRegKey).value(0), "EPSG:4326 (WGS 84)");
}

TEST(CoordSysPickerProxyModel, AddsOneRowAtTheRootOnly)
{
    QStringListModel source({"a", "b"});
    QVUXCoordSysPickerProxyModel proxy;
    proxy.setSourceModel(&source);
    const QAbstractItemModelTester tester(&proxy,
                                          QAbstractItemModelTester::FailureReportingMode::Warning);

    ASSERT_EQ(proxy.rowCount(), 3);
    EXPECT_EQ(proxy.rowCount(proxy.index(0, 0)), 0);
    // Moves from a source row to the added row and back. The added row has no source index, so the
    // proxy must resolve siblings itself.
    EXPECT_EQ(proxy.index(0, 0).siblingAtRow(2).data().toString(), kMore);
    EXPECT_EQ(proxy.index(2, 0).siblingAtRow(1).data().toString(), "b");
}
