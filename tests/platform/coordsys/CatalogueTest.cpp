/*
 * Checks the coordinate system catalogue and the gallery dialogs that show it, partly by comparing
 * the catalogue with what PROJ itself reports. The catalogue is one shared instance, so whatever a
 * test makes it load stays loaded for the tests after it. The two tests that need a fresh state
 * therefore ask for a process of their own and return early when told that this has been done. The
 * gallery tests drive real widgets with text and key presses, then read the selection and the
 * state of the OK button back.
 */
#include "platform/coordsys/CoordSysNames.h"
#include "platform/coordsys/CoordSysTableModel.h"
#include "platform/coordsys/QVUXCoordSysUtils.h"
#include "platform/coordsys/gallery/QVUXCoordSysGalleryMultiSelect.h"
#include "platform/core/Paths.h"
#include "platform/core/Qapt.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <proj.h>

using namespace vuxtest;
using testing::HasSubstr;
using Mode = QVUXCoordSysGallery::Mode;

namespace {

QVUXCoordSysUtils &catalogue()
{
    return *QVUXCoordSysUtils::instance();
}

// Linux lists each file mapped into the process in /proc/self/maps, so the library shows up there
// once it has been loaded. The dot after the name keeps out libraries whose names merely begin
// with libproj.
bool isProjLoaded()
{
    return readFile("/proc/self/maps").contains("libproj.");
}

/// PROJ reached through the module that links it, so that this program does not load it by itself.
#define PROJ_FUNCTION(name)                                                                        \
    reinterpret_cast<decltype(&name)>(QLibrary::resolve(QVUXVuxHome() + "vuxproj.so", #name))

/// PROJ's own listing of every system, each once, without the datums that it does not list.
QVector<CoordSysRecord> projListing()
{
    using enum CoordSysRecord::Kind;
    // Types that are missing here, such as bound or engineering systems, become Other through the
    // default of the lookup below.
    const QHash<PJ_TYPE, CoordSysRecord::Kind> kinds{
        {PJ_TYPE_GEOGRAPHIC_2D_CRS, Geographic}, {PJ_TYPE_GEOGRAPHIC_3D_CRS, Geographic3D},
        {PJ_TYPE_GEOCENTRIC_CRS, Geocentric},    {PJ_TYPE_PROJECTED_CRS, Projected},
        {PJ_TYPE_VERTICAL_CRS, Vertical},        {PJ_TYPE_COMPOUND_CRS, Compound},
    };
    PJ_CONTEXT *context = PROJ_FUNCTION(proj_context_create)();
    int count = 0;
    // A null authority asks for the systems of every authority, and count receives the number of
    // entries.
    PROJ_CRS_INFO **list =
        PROJ_FUNCTION(proj_get_crs_info_list_from_database)(context, nullptr, nullptr, &count);
    QVector<CoordSysRecord> systems;
    for (int i = 0; i < count; ++i) {
        const PROJ_CRS_INFO &info = *list[i];
        // Authority and code make a name such as EPSG:4326. It is compared with the last record
        // kept and no other, so this relies on repeated entries of one system standing next to
        // each other.
        const QString name = QString::fromUtf8(info.auth_name) + ':' + QString::fromUtf8(info.code);
        // One entry for each area of use: the first counts.
        if (!systems.isEmpty() && systems.last().name == name)
            continue;
        systems += {.name = name,
                    .description = QString::fromUtf8(info.name),
                    .kind = kinds.value(info.type, Other),
                    .area = QString::fromUtf8(info.area_name),
                    .deprecated = info.deprecated != 0};
    }
    // The caller owns the list and must free it with PROJ's own function. The records hold QString
    // copies, so they outlive it.
    PROJ_FUNCTION(proj_crs_info_list_destroy)(list);
    PROJ_FUNCTION(proj_context_destroy)(context);
    return systems;
}

} // namespace

TEST(CoordSysCatalogue, LoadsProjOnFirstUse)
{
    // Only a process in which nothing has asked for a system yet shows when PROJ is loaded.
    if (ranInAProcessOfItsOwn())
        return;
    // Looking up a definition must not bring PROJ in, while asking for the list must. Any use of
    // systems() before the first isProjLoaded() would spoil the check.
    EXPECT_EQ(QVUXCoordSysDefinition("LL84"), "EPSG:4326");
    EXPECT_FALSE(isProjLoaded());
    // A loose floor: an empty or badly cut list fails, but the exact number in PROJ's database
    // does not matter.
    EXPECT_GT(catalogue().systems().size(), 10000);
    EXPECT_TRUE(isProjLoaded());
}

TEST(CoordSysCatalogue, ListsWhatProjListsInItsOrder)
{
    const QVector<CoordSysRecord> listed = projListing();
    // The entries before firstProjSystem() have no counterpart in PROJ's listing. With them cut
    // off, one index means the same system in both lists.
    const QVector<CoordSysRecord> systems =
        catalogue().systems().mid(catalogue().firstProjSystem());
    // This has to stop the test on a difference, since the loop reads both lists up to the size of
    // one.
    ASSERT_EQ(systems.size(), listed.size());
    for (int i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(listed.at(i).name);
        // One fault would fail every row after it.
        ASSERT_EQ(systems.at(i).name, listed.at(i).name);
        ASSERT_EQ(systems.at(i).description, listed.at(i).description);
        ASSERT_EQ(systems.at(i).kind, listed.at(i).kind);
        ASSERT_EQ(systems.at(i).area, listed.at(i).area);
        ASSERT_EQ(systems.at(i).deprecated, listed.at(i).deprecated);
    }
}

TEST(CoordSysCatalogue, GivesEachSystemTheDatumOfItsObject)
{
    using enum CoordSysRecord::Kind;
    // at() requires a valid index, so the names given below must be in the list.
    const auto found = [](const QString &name) {
        return catalogue().systems().at(catalogue().indexOf(name));
    };
    // One of each way to the datum: its own, its base's, a compound's horizontal part, whether
    // geographic or projected. A vertical datum has no ellipsoid.
    const struct
    {
        QString name;
        CoordSysRecord::Kind kind;
        QString datum;
        QString ellipsoid;
    } cases[] = {
        {"EPSG:4326", Geographic, "World Geodetic System 1984", "WGS 84"},
        {"IGNF:LAMB93", Projected, "Reseau Geodesique Francais 1993 v1", "GRS 1980"},
        {"EPSG:5498", Compound, "North American Datum 1983", "GRS 1980"},
        {"EPSG:7405", Compound, "Ordnance Survey of Great Britain 1936", "Airy 1830"},
        {"EPSG:5703", Vertical, "North American Vertical Datum 1988", ""},
    };
    // EPSG:5498 is the compound with a geographic horizontal part, EPSG:7405 the one with a
    // projected part.
    for (const auto &[name, kind, datum, ellipsoid] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(found(name).kind, kind);
        EXPECT_EQ(found(name).datum, datum);
        EXPECT_EQ(found(name).ellipsoid, ellipsoid);
    }

    // And a spread of the others agrees with what PROJ builds for them.
    const QVector<CoordSysRecord> &systems = catalogue().systems();
    // Taking one system in 151 limits how many objects PROJ has to build: 10000 systems would give
    // 67 samples, less the vertical ones.
    for (int i = catalogue().firstProjSystem(); i < systems.size(); i += 151) {
        const CoordSysRecord &system = systems.at(i);
        // These have no ellipsoid, and the search below ends the test when that property is
        // missing.
        if (system.kind == Vertical)
            continue;
        SCOPED_TRACE(system.name);
        EXPECT_EQ(system.datum, catalogue().database()->datum(system.name));
        const CoordSysProperties properties = catalogue().properties(system.name);
        const auto ellipsoid =
            std::find_if(properties.begin(), properties.end(),
                         [](const auto &property) { return property.first == "Ellipsoid"; });
        // Has to hold before the next line reads through the iterator, as end() points at no
        // property.
        ASSERT_NE(ellipsoid, properties.end());
        EXPECT_EQ(system.ellipsoid, ellipsoid->second);
    }
}

TEST(CoordSysCatalogue, ResolvesNamesAndDefinitions)
{
    // Taken from PROJ, so the cases below also show that well-known text written by PROJ is read
    // back as the same system, whether bare, quoted with a prefix or Qapt encoded.
    const QString wkt = catalogue().database()->wellKnownText("EPSG:26910");
    const struct
    {
        // The refused values fail in different ways: an unknown word, an unused code, well-known
        // text that breaks off, and a URN that names a real object which is an ellipsoid and no
        // system.
        QString value;
        QString name; ///< Empty for what is no coordinate system.
    } cases[] = {
        {"LL84", "WGS 84"},
        {"ll-wgs84", "WGS 84"},
        {"EPSG4326", "WGS 84"},
        {"NAD27-48.LL", "NAD27"},
        {" epsg:3857 ", "WGS 84 / Pseudo-Mercator"},
        {"EPSG:4269 (NAD83)", "NAD83"},
        {"+proj=utm +zone=10 +datum=WGS84", "unknown"},
        {wkt, "NAD83 / UTM zone 10N"},
        {"\"VORNWKT|x|" + wkt + '"', "NAD83 / UTM zone 10N"},
        {QVUXQaptEncode("VORNWKT|x|" + wkt), "NAD83 / UTM zone 10N"},
        {"foo", ""},
        {"EPSG:99999999", ""},
        {"GEOGCS[", ""},
        {"urn:ogc:def:ellipsoid:EPSG::7030", ""},
    };
    for (const auto &[value, name] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(catalogue().isAcceptable(value), !name.isEmpty());
        // The first property is the system's name. For a refused value the property list is
        // expected to be empty, and value(0) then yields a default pair with an empty text. A PROJ
        // string carries no name, hence "unknown" above.
        EXPECT_EQ(catalogue().properties(value).value(0).second, name);
    }
}

TEST(CoordSysCatalogue, FindsTransformationsEitherWayRound)
{
    const auto names = [](const QString &source, const QString &destination) {
        QStringList names;
        for (const DatumTransformation &found : catalogue().transformations(source, destination))
            names += found.listedName(found.usedReversed);
        return names;
    };
    // EPSG:26710 is a projected system on NAD27, so the transformation applies in the direction in
    // which it is defined. The next line asks for the opposite direction and expects the same one,
    // marked as reversed.
    EXPECT_TRUE(names("EPSG:26710", "LL84").contains("NAD27 to WGS 84 (4)"));
    EXPECT_TRUE(names("LL84", "LL27").contains("NAD27 to WGS 84 (4) (Reversed)"));
    // EPSG:4807 counts its longitudes from Paris, so the way to WGS 84 takes a change of meridian
    // as well as a datum shift.
    EXPECT_TRUE(names("EPSG:4807", "LL84").last().endsWith("(Multistep)"));
    // Both systems share the WGS 84 datum, so there is nothing to transform. An unknown name gives
    // an empty list too.
    EXPECT_EQ(names("LL84", "EPSG:3857"), QStringList());
    EXPECT_EQ(names("foo", "LL84"), QStringList());

    QSet<QString> distinct;
    for (const DatumTransformation &transformation : catalogue().transformations())
        distinct += transformation.name;
    // A name used twice would count once in the set: three transformations, two of them with the
    // same name, would give 2 against 3.
    EXPECT_EQ(distinct.size(), catalogue().transformations().size());
}

TEST(CoordSysCatalogue, ReportsADamagedDatabase)
{
    // PROJ, once loaded, keeps its database for the rest of the process.
    if (ranInAProcessOfItsOwn())
        return;
    // The file, the variable and the allowed warning must be in place before the gallery is built,
    // because that is the first thing here to ask for the systems.
    writeFile("proj/proj.db", "not a database");
    qputenv("PROJ_DATA", QFile::encodeName(scratchPath("proj")));
    allowWarning("could not be loaded");

    QVUXCoordSysGallery gallery(Mode::Pick);
    show(gallery);
    EXPECT_FALSE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
    EXPECT_TRUE(loggedText().contains("The coordinate systems could not be loaded"));
    // LL84 is still accepted without a usable database, and the transformations come back as an
    // empty list.
    EXPECT_TRUE(catalogue().isAcceptable("LL84"));
    EXPECT_TRUE(catalogue().transformations().isEmpty());
}

TEST(CoordSysGallery, SearchesTextFoldedAsQtFoldsIt)
{
    // ASCII throughout, then texts whose first other character comes late, early and first.
    const QStringList names{"NAD83 / UTM zone 10N", "NAD27 / \u00C9tat GR\u00DCN", "\u00C5LAND",
                            "\u03A3 Greek \u03A3igma", ""};
    for (const QString &name : names) {
        CoordSysRecord system;
        system.name = name;
        system.description = "Mixed Case";
        system.kind = CoordSysRecord::Kind::Projected;
        system.datum = "North American Datum";
        // Single spaces join the fields, and the two at the end stand next to fields that are
        // empty here. The empty name likewise leaves a text that begins with a space.
        const QString expected =
            (name + " Mixed Case Projected North American Datum  ").toCaseFolded();
        EXPECT_EQ(CoordSysTableModel::searchText(system), expected) << qPrintable(name);
    }
}

TEST(CoordSysGallery, FiltersSortsAndKeepsTheCurrentRow)
{
    QVUXCoordSysGallery gallery(Mode::Pick);
    // Given without its colon, the name comes back from selectedCoordSys() as EPSG:26910.
    gallery.setCurrentCoordSys("EPSG26910");
    show(gallery);
    screenshot(gallery);
    auto *view = child<QTableView>(gallery);
    auto *filter = child<QLineEdit>(gallery, "Filter");
    // visualRect() is in viewport coordinates, so an overlap means that the view has scrolled to
    // the current row.
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));

    // The words match in any order and case: the row sought reads "NAD83 / UTM zone 10N".
    filter->setText("utm nad83 10n");
    // From here on the tester watches the model's signals and indexes, so it covers the sort and
    // the later change of column. It reports faults as warnings.
    const QAbstractItemModelTester tester(view->model(),
                                          QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_LT(view->model()->rowCount(), 50);
    view->sortByColumn(CoordSysTableModel::Name, Qt::DescendingOrder);
    EXPECT_EQ(gallery.selectedCoordSys(), "EPSG:26910");

    // Has to be set up before the click, since a modal dialog holds up the code that opened it
    // until it closes.
    expectModal([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "EPSG:26910 Properties");
        EXPECT_THAT(child<QTextEdit>(dialog)->toPlainText().toStdString(),
                    HasSubstr("False easting: 500000 metre"));
    });
    click(child<QPushButton>(gallery, "Properties"));

    // The key goes to the filter field and not to the table, yet it must move the current row.
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_NE(gallery.selectedCoordSys(), "EPSG:26910");

    // Matched against the ellipsoid alone, the three words fit no row. The selection is then empty
    // and OK must be disabled.
    child<QComboBox>(gallery, "Column")->setCurrentText("Ellipsoid");
    EXPECT_EQ(gallery.selectedCoordSys(), "");
    EXPECT_FALSE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
}

TEST(CoordSysGallery, KeepsADefinitionThatTheListLacksUntilARowIsPicked)
{
    // A system with an ellipsoid of its own, radius 6378000, so that no listed system equals it.
    const QString wkt = R"(GEOGCRS["Own",DATUM["Own datum",ELLIPSOID["Own",6378000,298.3,)"
                        R"(LENGTHUNIT["metre",1]]],CS[ellipsoidal,2],AXIS["lat",north],)"
                        R"(AXIS["lon",east],ANGLEUNIT["degree",0.0174532925199433]])";
    const QString definitions[] = {
        "+proj=tmerc +lat_0=0 +lon_0=9.5 +k=0.9996 +x_0=500000 +y_0=0 +ellps=GRS80 +units=m",
        wkt,
        "urn:ogc:def:crs:OGC:1.3:CRS83x",
        "MY_OWN.Zone-7",
    };
    for (const QString &definition : definitions) {
        // Each pass builds a new gallery, so no selection carries over from one mode or definition
        // to the next.
        for (const Mode mode : {Mode::Pick, Mode::Proj}) {
            QVUXCoordSysGallery gallery(mode);
            gallery.setCurrentCoordSys(definition);
            show(gallery);
            auto *label = child<QLabel>(gallery, "OwnDefinition");
            EXPECT_TRUE(label->isVisible());
            // Only the first 60 characters are compared, which leaves the label free to shorten a
            // long text such as the WKT.
            EXPECT_THAT(label->text().toStdString(), HasSubstr(definition.left(60).toStdString()));
            // No row is current, so the selection read next can come only from the definition that
            // the gallery keeps.
            EXPECT_FALSE(child<QTableView>(gallery)->currentIndex().isValid());
            EXPECT_EQ(gallery.selectedCoordSys(), definition);
            EXPECT_TRUE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
            if (definition == wkt && mode == Mode::Pick)
                screenshot(gallery);

            // A picked row replaces it; a name that the list holds shows no label.
            QTest::keyClick(child<QTableView>(gallery), Qt::Key_Down);
            EXPECT_NE(gallery.selectedCoordSys(), definition);
            EXPECT_FALSE(gallery.selectedCoordSys().isEmpty());
            gallery.setCurrentCoordSys("EPSG26910");
            EXPECT_FALSE(label->isVisible());
        }
    }
}

TEST(CoordSysGallery, KeepsTicksWhileTheFilterChanges)
{
    QVUXCoordSysGalleryMultiSelect gallery(Mode::Pick);
    show(gallery);
    EXPECT_FALSE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
    // Space ticks the row that the filter has left current. Filtering for LL84 then hides the row
    // of EPSG:26910, whose tick must survive.
    for (const QString &name : QStringList{"EPSG:26910", "LL84"}) {
        typeText(child<QLineEdit>(gallery, "Filter"), name);
        QTest::keyClick(child<QTableView>(gallery), Qt::Key_Space);
    }

    QStringList displayNames;
    QStringList values;
    // Fills two parallel lists, so index 1 is LL84 in both. The values are expected in the order
    // in which they were ticked.
    gallery.selectedCoordSystems(displayNames, values);
    EXPECT_EQ(values, QStringList({"EPSG:26910", "LL84"}));
    EXPECT_EQ(displayNames.value(1), "LL84 (WGS 84)");
    EXPECT_TRUE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
    gallery.deselectAll();
    EXPECT_FALSE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
}
