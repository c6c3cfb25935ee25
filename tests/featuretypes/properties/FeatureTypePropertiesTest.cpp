/*
 * Drives the feature type editor, alone and inside its dialog, with shipped formats and a custom
 * one. A test builds formats and feature types, opens an editor over one of them, types or picks
 * something, and then checks names, widgets or the recorded changes. Edits are gathered into
 * change records with old and new values, and applyFeatureTypeChanges then writes a record to the
 * feature type. The writer keyword is the exception, being changed as soon as another writer is
 * picked.
 */
#include "FeatureTypeFixture.h"

#include "featuretypes/properties/GeneralTabDestination.h"
#include "featuretypes/properties/WriterSelectionWidget.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace vuxtest;

namespace {

using Editor = FeatureTypeFixture;

} // namespace

TEST_F(Editor, NamesAreMadeLegalForTheWriter)
{
    const auto postgis = writer("POSTGIS");
    auto roads = featureType(postgis.get(), "roads");
    auto taken = featureType(postgis.get(), "parcels");
    auto otherWriter = featureType(writer("SHAPEFILE").get(), "main_roads", "SHAPEFILE");
    FeatureTypeProperties editor(roads.get(), {taken.get(), otherWriter.get()}, {postgis.get()}, {},
                                 false, nullptr, nullptr);
    // Outer blanks go, letters turn lower case, and the inner blank and hyphen become underscores.
    // The reserved word gets a trailing underscore, a name held by another feature type of the
    // same writer gets _1, an expression passes unchanged, and 70 letters are cut to 63.
    const std::pair<QString, QString> cases[] = {
        {"  Main Roads-2024 ", "main_roads_2024"},
        {"SELECT", "select_"},
        {"parcels", "parcels_1"},
        {"main_roads", "main_roads"}, // another writer's name is no clash
        {"@Value(road class)", "@Value(road class)"},
        {QString(70, 'a'), QString(63, 'a')},
    };
    for (const auto &[name, legal] : cases)
        EXPECT_EQ(editor.validateFeatureTypeName(postgis.get(), name), legal) << name;
}

TEST_F(Editor, AllowedNamesGiveTheFirstFreeOneOrNothing)
{
    // A closed list: the result has to be A or B, so a clash can't be solved by adding a number.
    const auto fixed = customWriter({{"ALLOWED_FEATURE_TYPES", "A,B"}});
    auto edited = featureType(fixed.get(), "A");
    auto a = featureType(fixed.get(), "A");
    FeatureTypeProperties editor(edited.get(), {a.get()}, {fixed.get()}, {}, false, nullptr,
                                 nullptr);
    // The other feature type holds A, which leaves B as the first free entry. C is not in the list
    // and ends at the same answer.
    EXPECT_EQ(editor.validateFeatureTypeName(fixed.get(), "A"), "B");
    EXPECT_EQ(editor.validateFeatureTypeName(fixed.get(), "C"), "B");
    auto b = featureType(fixed.get(), "B");
    FeatureTypeProperties full(edited.get(), {a.get(), b.get()}, {fixed.get()}, {}, false, nullptr,
                               nullptr);
    // Both entries are held by others, so the answer is an empty string, which callers have to
    // expect.
    EXPECT_EQ(full.validateFeatureTypeName(fixed.get(), "A"), "");
}

TEST_F(Editor, PickingAnotherWriterKeepsTheTypedNameAndCarriesTheGeometry)
{
    const auto shapefile = writer("SHAPEFILE");
    const auto postgis = writer("POSTGIS");
    auto roads = featureType(shapefile.get(), "roads");
    roads->setGeometryType("shapefile_arc");
    // Declared before the dialog, which gets its address, so that it is destroyed after the
    // dialog.
    ui::param::def::IUIContext context;
    FeatureTypePropertiesDlg dialog(nullptr, roads.get(), {}, {shapefile.get(), postgis.get()}, {},
                                    false, &context);
    show(dialog);
    screenshot(dialog);
    FeatureTypeProperties *editor = dialog.properties();
    ASSERT_TRUE(editor->writerFeatureTypeNameParameter());
    typeText(editor->writerFeatureTypeNameParameter()->lineEdit(), "Main Roads");

    auto *picker = child<QVUXComboBox>(dialog, "writer-choices");
    picker->setCurrentIndex(picker->findData("POSTGIS"));
    // The typed text survives the switch and is made legal for the new writer at once, before OK:
    // "Main Roads" becomes main_roads.
    EXPECT_EQ(editor->writerFeatureTypeNameParameter()->parameter()->value(), "main_roads");
    settle();
    screenshot(dialog);
    clickOk(dialog);

    ASSERT_EQ(dialog.getChanges().size(), 1);
    // A cast to a reference throws if the record is not of the writer's kind, so a wrong kind
    // fails the test here.
    const auto &general =
        dynamic_cast<const FeatureTypeGeneralDestInfo &>(*dialog.getChanges()[0]->generalInfo);
    EXPECT_EQ(general.oldWriter, "SHAPEFILE");
    EXPECT_EQ(general.newWriter, "POSTGIS");
    EXPECT_EQ(general.newName, "main_roads");
    // The geometry is translated to the new writer's own term, shapefile_arc to
    // postgis_linestring, rather than copied as text.
    EXPECT_EQ(general.newGeometry, "postgis_linestring");
    EXPECT_EQ(roads->getKeyword(), "POSTGIS") << "the writer changes at once";
    // The flag is false for a writer's feature type and true for a reader's, as in SourceTabTest.
    applyFeatureTypeChanges(*dialog.getChanges()[0], false);
    EXPECT_EQ(roads->getName(), "main_roads");
    EXPECT_EQ(roads->getGeometryType(), "postgis_linestring");
}

TEST_F(Editor, AFeatureTypeOfAnUnknownWriterKeepsItsWriter)
{
    const auto shapefile = writer("SHAPEFILE");
    // Built on the SHAPEFILE format, but with a keyword that the editor's format list doesn't
    // hold.
    auto roads = featureType(shapefile.get(), "roads", "MY_WRITER");
    FeatureTypeProperties editor(roads.get(), {}, {shapefile.get()}, {}, false, nullptr, nullptr);
    EXPECT_EQ(editor.format("MY_WRITER"), nullptr);
    // The first format serves as a stand-by for editing. It must not leak into the record, or
    // applying the changes would move the feature type to a writer nobody picked.
    EXPECT_EQ(editor.currentFormat(), shapefile.get()) << "edited with the first writer";
    EXPECT_EQ(editor.formatFromDescription(""), nullptr);
    editor.applyChanges();
    const auto &general =
        dynamic_cast<const FeatureTypeGeneralDestInfo &>(*editor.getChanges()[0]->generalInfo);
    EXPECT_EQ(general.newWriter, "MY_WRITER");
    EXPECT_EQ(roads->getKeyword(), "MY_WRITER");
    EXPECT_EQ(general.newGeometry, general.oldGeometry) << "no writer to carry it to";
}

TEST_F(Editor, WithoutAnyFormatThereAreNoTabsAndNoParts)
{
    auto roads = featureType(nullptr, "roads", "MY_WRITER");
    FeatureTypeProperties editor(roads.get(), {}, {}, {}, false, nullptr, nullptr);
    EXPECT_EQ(editor.tabWidget()->count(), 0);
    EXPECT_TRUE(editor.valid());
    EXPECT_TRUE(editor.value().isEmpty());
    // There is a record without applyChanges because value() above gathers the changes as well.
    ASSERT_EQ(editor.getChanges().size(), 1);
    const FeatureTypePropsInfo &record = *editor.getChanges()[0];
    // A record can come without any of its three parts, so code that reads one has to test a part
    // before it dereferences it.
    EXPECT_FALSE(record.generalInfo || record.formatAttrInfo || record.parameterChanges);
    EXPECT_EQ(record.schema, roads.get());
}

TEST_F(Editor, EachTabHandsOverTheFormatsHelpBeforeTheGeneralOne)
{
    const auto shapefileWriter = writer("SHAPEFILE");
    const auto shapefileReader = reader("SHAPEFILE");
    auto written = featureType(shapefileWriter.get(), "roads");
    auto read = featureType(shapefileReader.get(), "roads");
    const QString writerTitle = "How to Edit Writer Feature Type Parameters";
    const QString readerTitle = "How to Edit Reader Feature Type Parameters";
    // An expected pair is a help topic followed by its title. The format's topic carries the
    // format name, the general one does not, and both change with the tab.
    const struct
    {
        bool isReader;
        int tab;
        QVUXStringPairList expected;
    } cases[] = {
        {false,
         0,
         {{"format_shapefile_writer_feature_type", "Format Writer Feature Type Parameters"},
          {"lmh_writer_ftprops", writerTitle}}},
        {false,
         1,
         {{"format_shapefile_user_attributes", "Format User Attributes"},
          {"lmh_writer_ftprops_user", writerTitle}}},
        {false,
         2,
         {{"format_shapefile_format_attributes", "Format Attributes (Feature Representation)"},
          {"lmh_writer_ftprops_format", writerTitle}}},
        {true,
         0,
         {{"format_shapefile_reader_feature_type", "Format Reader Feature Type Parameters"},
          {"lmh_reader_ftprops", readerTitle}}},
    };
    // The reader flag is fixed when an editor is constructed, so each case opens a new one with
    // the matching format and feature type.
    for (const auto &[isReader, tab, expected] : cases) {
        VUXObjFormat *format = isReader ? shapefileReader.get() : shapefileWriter.get();
        FeatureTypeProperties editor(isReader ? read.get() : written.get(), {}, {format}, {},
                                     isReader, nullptr, nullptr);
        editor.setIndex(tab);
        const QVUXStringPairList handed = editor.helpContexts();
        // Stops the test on a wrong count, since the lines below index both entries.
        ASSERT_EQ(handed.size(), 2);
        EXPECT_EQ(handed[0], expected[0]) << isReader << " " << tab;
        EXPECT_EQ(handed[1], expected[1]) << isReader << " " << tab;
    }
}

TEST_F(Editor, TheGeneralPageOffersOnlyTheWritersGeometriesAndLinesUpItsFields)
{
    const auto shapefile = writer("SHAPEFILE");
    auto roads = featureType(shapefile.get(), "roads");
    roads->setGeometryType("shapefile_arc");
    FeatureTypePropertiesDlg onShapefile(nullptr, roads.get(), {}, {shapefile.get()}, {}, false,
                                         nullptr);
    show(onShapefile);
    QVUXComboBox *geometries = nullptr;
    // The geometry choice is recognised by its content: findData gives -1 for a combo box that has
    // no such entry.
    for (auto *combo : onShapefile.findChildren<QVUXComboBox *>()) {
        if (combo->findData("shapefile_arc") >= 0)
            geometries = combo;
    }
    ASSERT_TRUE(geometries);
    EXPECT_EQ(geometries->itemData(0).toString(), "shapefile_arc") << "no blank entry above it";
    EXPECT_EQ(geometries->findText(QString()), -1);

    // The writer's own parameters stand in line with the General group's fields.
    const auto geopackage = writer("GEOPACKAGE");
    auto table = featureType(geopackage.get(), "nc");
    ui::param::def::IUIContext context;
    FeatureTypePropertiesDlg onGeopackage(nullptr, table.get(), {}, {geopackage.get()}, {}, false,
                                          &context);
    show(onGeopackage);
    screenshot(onGeopackage);
    // Right edges by label text, in dialog coordinates. Labels can sit in different parents, so
    // their own x values could not be compared. Hidden labels are left out.
    QHash<QString, int> rightEdges;
    for (auto *label : onGeopackage.findChildren<QLabel *>()) {
        if (label->isVisible())
            rightEdges.insert(label->text(),
                              label->mapTo(&onGeopackage, label->rect().topRight()).x());
    }
    // This has to come first: value() gives 0 for a missing key, so two missing labels would
    // compare as equal below.
    ASSERT_TRUE(rightEdges.contains("Geometry Column:"))
        << rightEdges.keys().join(", ").toStdString();
    EXPECT_EQ(rightEdges.value("Geometry Column:"), rightEdges.value("Geometry:"));

    // The dialog grows until its choices read whole.
    table->setGeometryType("geopackage_multipolygon");
    const auto geojson = writer("GEOJSON");
    auto parks = featureType(geojson.get(), "parks");
    for (auto [shown, writerFormat] :
         {std::pair{table.get(), geopackage.get()}, std::pair{parks.get(), geojson.get()}}) {
        FeatureTypePropertiesDlg dialog(nullptr, shown, {}, {writerFormat}, {}, false, &context);
        show(dialog);
        settle();
        for (auto *combo : dialog.findChildren<QVUXComboBox *>()) {
            // The size hint is the width the combo box asks for, so a narrower one could cut its
            // text. Hidden ones are skipped, as their size says nothing about the layout.
            if (combo->isVisible())
                EXPECT_GE(combo->width(), combo->sizeHint().width())
                    << combo->currentText().toStdString();
        }
    }
}

TEST_F(Editor, TabReachesTheUserAttributesValueCellWithRoomToRead)
{
    const auto postgis = writer("POSTGIS");
    // The list alternates attribute names and types, so this is one attribute, name, of type
    // varchar(40).
    auto roads = featureType(postgis.get(), "roads", {}, {"name", "varchar(40)"});
    FeatureTypePropertiesDlg dialog(nullptr, roads.get(), {}, {postgis.get()}, {}, false, nullptr);
    show(dialog);
    dialog.properties()->setIndex(1);
    auto *manual = child<QRadioButton>(dialog, "ManualDefinition");
    // Gives the Tab presses a known starting point on the user attributes page.
    manual->setFocus();
    QLineEdit *value = nullptr;
    // Stops as soon as the focus lands on the cell. The limit of 12 ends the loop if the focus
    // goes round without reaching it, and value then stays null for the check below.
    for (int press = 0; press < 12 && !value; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        if (QApplication::focusWidget()->objectName() == "VALUE")
            value = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    }
    ASSERT_TRUE(value) << "Tab never reached the Value cell";
    screenshot(dialog);
    // Two separate conditions: the cell is wide enough for this text in its own font, and its full
    // width is in view rather than clipped by a surrounding widget.
    EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance("Enter expression"));
    EXPECT_TRUE(value->visibleRegion().boundingRect().width() == value->width());
}
