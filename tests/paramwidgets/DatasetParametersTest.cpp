#include "paramwidgets/datasets/QVUXParameterFeatureTypes.h"
#include "platform/core/Paths.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/FormatProperties.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "platform/widgets/selection/QVUXSelectionTreeWidget.h"
#include "support/ConnectionFixtures.h"
#include "support/Datasets.h"
#include "support/FormTestSupport.h"

#include <QDir>
#include <QSignalSpy>

using namespace vuxtest;
using List = QStringList;

namespace {

/// The lines of a form with the dataset and the parameter X of \a type, which reads it.
List linesReading(const QString &format, const QString &dataset, const QString &type,
                  const QString &options = {})
{
    return {"DEFAULT_MACRO DATASET " + dataset, "GUI OPTIONAL TEXT DATASET Source:",
            QString("GUI OPTIONAL %1 X $[DATASET],_FORMAT_OVERRIDE_,%2%3 Things:")
                .arg(type, format, options)};
}

/// Browses X, expects \a offered with \a preselected among them, and accepts \a chosen.
void pick(const FormDialog &form, const List &offered, const List &preselected, const List &chosen)
{
    expectModal([=](QDialog &dialog) {
        auto *list = child<QVUXSelectionWidget>(dialog);
        List items = list->items();
        items.sort();
        EXPECT_EQ(items, offered);
        EXPECT_EQ(list->selection(), preselected);
        list->setSelection(chosen);
        clickOk(dialog);
    });
    click(form.widget("X")->browseButton());
}

TEST(FeatureTypesParameter, PicksTablesInARealSettingsForm)
{
    const FormDialog form(ui::param::model::getFormatProperties("GEOPACKAGE", true)
                          + List{"DEFAULT_MACRO _FORMAT_OVERRIDE_ GEOPACKAGE",
                                 "DEFAULT_VALUE TABLELIST parks",
                                 "DEFAULT_MACRO DATASET \"" + writeCity("my city.gpkg") + '"'});
    auto *tables = form.widget<QVUXParameterFeatureTypes>("TABLELIST");
    const QSignalSpy selected(tables, &QVUXParameterFeatureTypes::valueSelectedFromList);

    expectModal(clickCancel);
    click(tables->browseButton());
    EXPECT_TRUE(selected.isEmpty());

    expectModal([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Select Tables");
        EXPECT_EQ(child<QVUXSelectionWidget>(dialog)->selection(), List("parks"));
        child<QVUXSelectionWidget>(dialog)->setSelectAll(true);
        clickOk(dialog);
    });
    click(tables->browseButton());
    EXPECT_EQ(form.value("TABLELIST"), "\"main roads\" parks");
    EXPECT_EQ(selected.size(), 1);
}

TEST(FeatureTypesParameter, MergesTheAttributeNamesOfSeveralDatasets)
{
    const QString datasets = writeFile("a.csv", "id,vux_x,*y\n1,2,3\n") + ' '
                             + writeFile("b.csv", "id,full name\n1,2\n");
    const FormDialog form(
        linesReading("CSV2", datasets, "DYNAMIC_MULTI_SELECT_COMMAS", ",VUX_LIST,ATTRIBUTE_NAMES"));
    pick(form, {"full name", "id"}, {}, {"full name", "id"});
    EXPECT_EQ(form.value("X"), "full name,id");
}

TEST(FeatureTypesParameter, AnAttributeValueIsWrittenAsItsDisplayText)
{
    const QString table = writeFile("a.csv", "code,label\nr,Red\ng,Green\nr,Red\n");
    const FormDialog form(linesReading("CSV2", table, "DYNAMIC_SINGLE_SELECT",
                                       ",VUX_VALUE_MARKER,.code,VUX_DISPLAY_MARKER,.label"));
    form.type("X", "Red");
    pick(form, {"g", "r"}, {"r"}, {"g"});
    EXPECT_EQ(form.value("X"), "Green");
}

TEST(FeatureTypesParameter, DatesShowInTheUsersFormAndAreStoredInTheProducts)
{
    const FormDialog form(linesReading("GEOJSON", writeParks(), "DYNAMIC_MULTI_SELECT",
                                       ",VUX_VALUE_MARKER,.opened,VUX_RESULT_TYPE,date"));
    form.type("X", "2010-11-12 soon");
    EXPECT_EQ(form.value("X"), "20101112 soon");

    pick(form, {"2001-02-03", "2010-11-12"}, {"2010-11-12"}, {"2001-02-03"});
    EXPECT_EQ(form.value("X"), "20010203");
    EXPECT_EQ(form.widget("X")->lineEdit()->text(), "2001-02-03");
}

TEST(FeatureTypesParameter, ANodeDelimiterMakesATree)
{
    writeFile("t/north.roads.csv", "a,b\n");
    const FormDialog form(
        linesReading("CSV2", scratchPath("t"), "FEATURE_TYPES", ",VUX_NODE_DELIMITER,."));
    expectModal([](QDialog &dialog) {
        child<QVUXSelectionTreeWidget>(dialog)->setSelection({"north.roads"});
        clickOk(dialog);
    });
    click(form.widget("X")->browseButton());
    EXPECT_EQ(form.value("X"), "north.roads");
}

/// A home folder like the shipped one, less one format file.
void useHomeWithout(const QString &formatFile)
{
    const QDir shipped(QVUXVuxHome());
    QDir home(scratchPath("home"));
    home.mkpath("formats");
    for (const QFileInfo &entry : shipped.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != "formats")
            QFile::link(entry.absoluteFilePath(), home.filePath(entry.fileName()));
    }
    const QDir formats(shipped.filePath("formats"));
    for (const QFileInfo &entry : formats.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != formatFile)
            QFile::link(entry.absoluteFilePath(), home.filePath("formats/" + entry.fileName()));
    }
    qputenv("VUX_HOME", QFile::encodeName(home.absolutePath()));
}

TEST(FeatureTypesParameter, MapLayersNarrowTheImageFormatsAndReferenceSystems)
{
    // The shipped map service reads no layers as feature types; a stand-in of its name does.
    useHomeWithout("WMS.vxf");
    writeFile(getFormatsDir().filePath("wms.vxs"), "READER_TYPE CSV2\nVXS_FORMATNAME WMS\n");
    writeFile(
        "map/land.csv",
        "wms_map_format,wms_srs\nimage/gif,EPSG:3857\nimage/png,EPSG:4326\nimage/jpeg,EPSG:3857\n");
    writeFile("map/sea.csv", "wms_map_format,wms_srs\nimage/png,EPSG:3857\nimage/jpeg,EPSG:3857\n");
    const FormDialog form(
        linesReading("WMS", scratchPath("map"), "FEATURE_TYPES")
        + List{"DEFAULT_MACRO MAP_FORMAT image/gif",
               "GUI CHOICE MAP_FORMAT image/gif Format:", "GUI CHOICE SRS EPSG:1%EPSG:2 System:"});
    pick(form, {"land", "sea"}, {}, {"land", "sea"});
    EXPECT_EQ(form.value("MAP_FORMAT"), "image/png");
    EXPECT_EQ(form.value("SRS"), "EPSG:3857");
    EXPECT_EQ(form.form.toDict()["MAP_FORMAT_CHOICES"], "image/jpeg%image/png");
}

TEST(InputDatasetParameter, ResolvesParametersAndTheValuesOfASavedConnection)
{
    saveDatabaseConnection("Hall", "PostgreSQL", {{"HOST", "db.example"}});
    FormDialog form(
        {"DEFAULT_MACRO C Hall",
         "GUI NAMED_DB_CONNECTION C FMT:POSTGIS Connection:", "DEFAULT_MACRO E a<space>b",
         "GUI TEXT_ENCODED E E:", "DEFAULT_MACRO OFF x", "GUI TEXT OFF Off:",
         "GUI FEATURE_TYPES X $[C],H,$[HOST],E,$[E_DECODE],O,$[OFF],N,$[NONE],$(E),$(OFF) X:"});
    form.widget("OFF")->enableParameter(false, {});
    auto *widget = form.widget<QVUXInputDatasetParameter>("X");
    List directives;
    QString source;
    EXPECT_TRUE(widget->resolveConnectionString(
        widget->definition().choiceSettings.readerValueSettings(), directives, source, {}));
    EXPECT_EQ(directives,
              List({"Hall", "H", "db.example", "E", "a b", "O", "", "N", "", "$(E)", "$(OFF)"}));
    EXPECT_EQ(source, "C");
}

TEST(InputDatasetParameter, SaysWhatIsMissingOrLetsTheUserType)
{
    const auto browse = [](const List &lines) {
        const FormDialog form(lines);
        return form.widget("X")->doEditDialog(nullptr);
    };
    expectMessage("Please enter a valid format");
    EXPECT_FALSE(browse({"GUI FEATURE_TYPES X a.csv X:"}));
    expectMessage("Please fill in a valid dataset name for the parameter 'Source'.");
    EXPECT_FALSE(browse(linesReading("CSV2", "", "FEATURE_TYPES")));
    expectMessage("Unable to read dataset because none is specified.");
    EXPECT_FALSE(browse({"GUI FEATURE_TYPES X $[DATASET],_FORMAT_OVERRIDE_,CSV2 X:"}));
    EXPECT_TRUE(loggedText().contains("unable to find current dataset"));

    expectModal<QVUXCodeDialog>(clickCancel);
    EXPECT_FALSE(
        browse({"GUI FEATURE_TYPES X ,_FORMAT_OVERRIDE_,CSV2,LINE_EDIT_IF_EMPTY,GONE X:"}));

    // With no condition to stop it, the read goes ahead without any path.
    expectModal<QVUXLogDialog>(
        [](QVUXLogDialog &log) { EXPECT_TRUE(log.logText().contains("No dataset is given")); });
    EXPECT_TRUE(browse({"GUI FEATURE_TYPES X ,_FORMAT_OVERRIDE_,CSV2 X:"}));
}

TEST(InputDatasetParameter, AFailedReadShowsItsOwnLog)
{
    const FormDialog form(linesReading("GEOPACKAGE", "", "FEATURE_TYPES"));
    for (const QString &name : List{"first.gpkg", "second.gpkg"}) {
        form.type("DATASET", writeFile(name, "not a database"));
        expectModal<QVUXLogDialog>([&](QVUXLogDialog &log) {
            EXPECT_EQ(log.message(), "Failed to retrieve feature types.");
            EXPECT_EQ(log.logText().count("Unable to open"), 1);
            EXPECT_TRUE(log.logText().contains(name));
        });
        EXPECT_TRUE(form.widget("X")->doEditDialog(nullptr));
    }
}

TEST(InputDatasetParameter, CancelOrTheEndOfTheFormStopsAReadThatNeverAnswers)
{
    ignoreModal("QVUXProgressDialog", false);
    const SilentServer silent;
    auto form = std::make_unique<FormDialog>(
        linesReading("GEOJSON", silent.dataset("silent.json"), "FEATURE_TYPES"));
    const auto readUntil = [&](const std::function<void(QDialog &)> &stop) {
        expectModal<QVUXProgressDialog>([&](QDialog &progress) {
            ASSERT_TRUE(
                waitUntil([&] { return workerProcesses().size() == 1 && silent.isCalled(); }));
            stop(progress);
        });
        EXPECT_TRUE(form->widget("X")->doEditDialog(nullptr));
        EXPECT_TRUE(waitUntil([] { return workerProcesses().isEmpty(); }));
        settle();
    };
    readUntil(clickCancel);
    readUntil([&](QDialog &) { form.reset(); });
}

TEST(VersionParameter, ListsWhatTheFormatsSearchFinds)
{
    writeFile(getFormatsDir().filePath("VERSIONED.vxf"),
              "FORMAT_LONG_NAME Versioned\nDATASET_TYPE FILE\n[reader]\nDRIVER GPKG\n"
              "SEARCH vux_get_version_list SELECT NULLIF(name, 'A1') AS vux_version_name FROM "
              "\"main roads\"\n");
    const QString city = writeCity();
    const FormDialog current(linesReading("VERSIONED", city, "GDQ_VERSION_LIST"));
    pick(current, {"A2"}, {}, {"A2"});
    EXPECT_EQ(current.value("X"), "A2");

    const FormDialog historical(linesReading("VERSIONED", city, "GDQ_H_VERSION_LIST"));
    expectModal<QVUXLogDialog>([](QVUXLogDialog &log) {
        EXPECT_TRUE(log.logText().contains("vux_get_historical_version_list"));
    });
    click(historical.widget("X")->browseButton());
}

} // namespace
