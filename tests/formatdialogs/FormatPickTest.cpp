/*
 * Tests the form field that picks a reader or writer format, and then the settings forms of the
 * formats themselves. PickForm builds a small form with the field F and an optional text T, and
 * its helpers type, move the focus and read back the state. A format reaches the field by typing,
 * by its drop-down list, through the gallery or by a call to setFormat(), and the tests compare
 * the stored short name with the text on show, the announced changes and the state of OK. Recent
 * formats, format files and hub settings are read by the form, so they are set up before it is
 * built.
 */
#include "formatdialogs/formats/QVUXFormatGallery.h"
#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/FormatProperties.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "support/FormTestSupport.h"
#include "support/LoopbackHttpServer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTableView>

using namespace vuxtest;
using Pick = QVUXParameterFormatPick;
using List = QStringList;

namespace {

// T is optional and exists to take the focus, so F alone decides whether OK is enabled.
struct PickForm : FormDialog
{
    explicit PickForm(const QString &type = "READERPICK", const QString &value = {})
        : FormDialog(
            {"DEFAULT_MACRO F " + value, "GUI " + type + " F Format:", "GUI OPTIONAL TEXT T Text:"})
    {}

    // The stored short name, such as SHAPEFILE, whereas shown() is the text the user sees, such as
    // Shapefile. The two part ways when the text names no format.
    QString format() const { return value("F"); }
    QString shown() const { return pick->lineEdit()->text(); }

    // Reads the short names kept as item data. The list may end with an empty entry and the one
    // that opens the gallery.
    List listed() const
    {
        List formats;
        for (int i = 0; i < pick->comboBox()->count(); ++i)
            formats << pick->comboBox()->itemData(i).toString();
        return formats;
    }

    // Sorted, because the gallery has an order of its own and the tests care only about which
    // formats are there.
    List offered() const
    {
        List formats = child<QVUXFormatGallery>(dialog)->getValidFormats();
        formats.sort();
        return formats;
    }

    /// Keys go to the completer's list while that is open, as they do for a user.
    QWidget *keyTarget() const
    {
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup : pick->comboBox();
    }

    // The target is looked up again for each key, since the completer's list may open after the
    // first one. Selecting everything beforehand makes the new text replace the old. Characters
    // outside Latin-1 would be lost in toLatin1().
    void typeKeys(const QString &text) const
    {
        pick->setFocus();
        pick->lineEdit()->selectAll();
        for (const QChar key : text)
            QTest::keyClick(keyTarget(), key.toLatin1());
    }

    // An open completer list would keep the keys and the focus, so it is closed first. Moving the
    // focus to T then ends the editing, which is when typed text is taken as a format.
    void leave() const
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        widget("T")->setFocus();
    }

    // The base class has built the form by the time this initializer runs, so the field can
    // already be found.
    Pick *const pick = widget<Pick>("F");
};

TEST(FormatPick, TakesATypedShortNameOrACompletionAndAnnouncesEachChangeOnce)
{
    const PickForm form;
    // Starts after the form is built, so it records only what the test does.
    const QSignalSpy changed(form.pick, &Pick::formatChanged);
    EXPECT_FALSE(form.okEnabled());

    form.typeKeys("shapefile");
    form.leave();
    EXPECT_EQ(form.format(), "SHAPEFILE");
    EXPECT_TRUE(form.okEnabled());

    form.typeKeys(".kmz");
    screenshot(*form.keyTarget());
    QTest::keyClick(form.keyTarget(), Qt::Key_Down);
    QTest::keyClick(form.keyTarget(), Qt::Key_Return);
    // The same format as the one just completed, in another case. It counts as no change, which is
    // why the spy holds two entries and not three.
    form.pick->setFormat("kml21");
    EXPECT_EQ(form.shown(), "OGC KML (Keyhole Markup Language)");
    EXPECT_EQ(QList<QVariantList>(changed), (QList<QVariantList>{{"SHAPEFILE"}, {"KML21"}}));
    EXPECT_TRUE(form.okEnabled());
}

TEST(FormatPick, AnUnknownNameStaysOnShowButOneNotOfferedIsCleared)
{
    const PickForm form("WRITERPICK", "gml");
    const QSignalSpy changed(form.pick, &Pick::formatChanged);
    EXPECT_EQ(form.shown(), "OGC GML (Geography Markup Language)");

    form.typeKeys("nonsense");
    form.leave();
    // The text stays so that the user can correct it, but the stored value is empty.
    EXPECT_EQ(form.format() + '|' + form.shown(), "|nonsense");
    QString message;
    form.view().valid(true, &message);
    EXPECT_TRUE(message.contains("Invalid writer name")) << message;
    EXPECT_FALSE(form.okEnabled());
    // Dropping the value because of an unknown name is not announced as a change of format.
    EXPECT_TRUE(changed.isEmpty());

    // This format is not offered to writers, and even Force does not let it in: value and text are
    // both cleared.
    form.pick->setFormat("XLSXR", Pick::IfNotOffered::Force);
    EXPECT_EQ(form.format() + form.shown(), "");
}

TEST(FormatPick, ListsAtMostElevenRecentFormatsOfItsOwnSide)
{
    List recent;
    for (int i = 0; i < 13; ++i) {
        // The newest goes first, giving R12 down to R0. Eleven entries fit, so R12 to R2 are
        // listed and R1 and R0 fall off.
        recent.prepend("R" + QString::number(i));
        // Each name gets a format file, so that it belongs to a format the reader field can offer.
        writeFile(getFormatsDir().filePath(recent.first() + ".vxs"),
                  "READER_TYPE GML\nVXS_FORMATNAME " + recent.first().toUtf8());
        setVUXRecent(QVUXCore::kRecentSrcFormatsRegKey, recent.first());
    }
    setVUXRecent(QVUXCore::kRecentDestFormatsRegKey, "GML");
    setVUXRecent(QVUXCore::kRecentDestFormatsRegKey, "WFS");
    const List end{"", ui::param::model::FormatUtil::browseEntryText()};
    EXPECT_EQ(PickForm().listed(), recent.mid(0, 11) + end);

    const PickForm writer("WRITERPICK");
    // The writer's list is separate from the reader's, so no R format appears. WFS was recorded
    // last and is absent all the same, while LAS, DGNV8 and POSTGIS are listed without having been
    // recorded here.
    EXPECT_EQ(writer.listed(), List({"GML", "LAS", "DGNV8", "POSTGIS"}) + end);
    // A listed format is a suggestion; none is chosen until the user picks one.
    EXPECT_EQ(writer.format(), "");
    writer.pick->comboBox()->setCurrentIndex(writer.listed().indexOf("POSTGIS"));
    EXPECT_EQ(writer.format(), "POSTGIS");
    EXPECT_TRUE(writer.okEnabled());
}

TEST(FormatPick, TheBrowseEntryOpensTheGallery)
{
    const PickForm form("READERPICK", "GML");
    const auto browse = [&] {
        // The entry that opens the gallery is the last one.
        form.pick->comboBox()->setCurrentIndex(form.pick->comboBox()->count() - 1);
        settle();
    };
    expectModal<QVUXFormatGallery>(clickCancel);
    browse();
    // Cancelling puts the earlier format back, so the text of the browse entry does not remain in
    // the field.
    EXPECT_EQ(form.shown(), "OGC GML (Geography Markup Language)");
    EXPECT_TRUE(form.okEnabled());

    expectModal<QVUXFormatGallery>([](QVUXFormatGallery &gallery) {
        child<QTableView>(gallery)->selectRow(gallery.getValidFormats().indexOf("SHAPEFILE"));
        clickOk(gallery);
    });
    browse();
    // A format accepted in the gallery also moves to the front of the drop-down list.
    EXPECT_EQ(form.format() + '|' + form.shown() + '|' + form.listed().first(),
              "SHAPEFILE|Shapefile|SHAPEFILE");
    EXPECT_TRUE(form.okEnabled());
}

TEST(FormatPick, FiltersNarrowWhatIsOfferedAndForceWidensIt)
{
    const PickForm form;
    // Taken before any filter is set, as the measure for the counts below.
    const int all = form.offered().size();
    form.pick->setForceFormatString("@GML");
    // Sets no limit, so the filter of the line before is gone.
    form.pick->setForceFormatString("^");
    EXPECT_EQ(form.offered().size(), all);
    // With this prefix the named formats are left out, hence two fewer; without it, below, they
    // are the only ones offered.
    form.pick->setForceFormatString("$^GML|WFS");
    EXPECT_EQ(form.offered().size(), all - 2);
    form.pick->setForceFormatString("GML|WFS");
    EXPECT_EQ(form.offered(), List({"GML", "WFS"}));

    form.pick->setFormat("CSV2");
    EXPECT_EQ(form.format(), "");
    // Without Force the format was refused. With it, CSV2 joins the offered formats and the filter
    // keeps the other two.
    form.pick->setFormat("CSV2", Pick::IfNotOffered::Force);
    EXPECT_EQ(form.offered(), List({"CSV2", "GML", "WFS"}));

    // With one format forced there is nothing to choose: the text is read-only, the list is empty
    // and OK is enabled.
    form.pick->forceFormats({"SHAPEFILE"});
    EXPECT_EQ(form.format() + '|' + form.shown(), "SHAPEFILE|Shapefile");
    EXPECT_TRUE(form.pick->lineEdit()->isReadOnly() && form.listed().isEmpty() && form.okEnabled());
}

TEST(FormatPick, AFormatOfTheHubIsDownloadedOnceWhenItIsPicked)
{
    LoopbackHttpServer hub;
    // Set up before the form, which asks for this list. The name survey is offered in capitals,
    // and no route exists for gone.vxs, so that download fails.
    hub.route("/formats.json",
              {.body = R"([{"name": "survey", "description": "Survey", "file": "s.vxs"},
        {"name": "BROKEN", "file": "gone.vxs"}, {"name": "../EVIL", "file": "s.vxs"},
        {"name": "LOCAL", "file": "file:///etc/passwd"}])"});
    hub.route("/s.vxs", {.body = "READER_TYPE CSV2\nVXS_FORMATNAME SURVEY\nVXS_LONGNAME Survey\n"});
    QVUXSettingsMgr::setValue("Web Addresses/Hub", hub.url());
    const PickForm form;
    // The list arrives while the event loop runs, so the test has to wait for it.
    ASSERT_TRUE(waitUntil([&] { return form.offered().contains("SURVEY"); }));
    // An entry with a path in its name and one whose file is a local address are both left out of
    // the offer.
    EXPECT_FALSE(form.offered().contains("../EVIL") || form.offered().contains("LOCAL"));

    form.pick->setFormat("SURVEY");
    EXPECT_EQ(form.format(), "SURVEY");
    // The answer comes from the downloaded definition, so the format can be used at once.
    EXPECT_EQ(QVUXFormatDatasetType("SURVEY"), "FILEDIR");

    // One message is expected for two picks, and the server sees one request: a failed download is
    // not tried again.
    expectMessage("Unable to download the format 'BROKEN'.");
    form.pick->setFormat("BROKEN");
    form.pick->setFormat("BROKEN");
    EXPECT_EQ(form.format(), "");
    EXPECT_EQ(hub.requests("/gone.vxs").size(), 1);
}

TEST(SettingsForms, DefaultsAreEnoughUnlessAConnectionIsNeeded)
{
    for (const QString &format : ui::param::model::FormatUtil::instance()->formatNames()) {
        for (const bool isSource : {true, false}) {
            const List lines = ui::param::model::getFormatProperties(format, isSource);
            // No lines means that the format has no settings for this direction.
            if (lines.isEmpty())
                continue;
            FormDialog form(lines);
            screenshot(form.dialog);
            // These cannot do without the database that the user names, the table's dataset or
            // the columns laid out over a file's lines; the map services without their address or
            // their vendor's key.
            const bool needsDatabase =
                QStringList{"POSTGIS",          "MGE",       "SPATIALWARE", "SCHEMAFROMTABLE",
                            "ORACLEPOINTCLOUD", "WMS",       "WMTS",        "BINGMAPS",
                            "GSI_WMTS",         "HERE",      "MAPBOX_WMTS", "STAMEN",
                            "TRAMIKONLINE",     "FIXEDWIDTH"}
                    .contains(format);
            EXPECT_EQ(form.okEnabled(), !needsDatabase) << format;
        }
    }
}

} // namespace
