/*
 * Checks the editor's dictionary form, in which value() reports the state as text by key and
 * setValue() writes such a dictionary back to the feature type. For a writer, the dictionary
 * describes the whole state, so an absent key clears its setting. A reader's dictionary has fewer
 * keys, and what they don't cover stays as it is. The usual path is to take value(), change some
 * entries and hand the result to setValue().
 */
#include "FeatureTypeFixture.h"

#include "featuretypes/properties/GeneralTabNames.h"
#include "platform/paramdef/IUIContext.h"

using namespace vuxtest;
using namespace ftpnames;

namespace {

using ValueDictionary = FeatureTypeFixture;

} // namespace

TEST_F(ValueDictionary, AWriterReportsItsStateAndTakesItBack)
{
    const auto geopackage = writer("GEOPACKAGE");
    auto parks = featureType(geopackage.get(), "parks");
    parks->setPortName("in");
    parks->setGeometryType("geopackage_polygon");
    // The comma matters: format parameters travel as one comma-separated text, and this value has
    // to come back in one piece.
    parks->setDeflineParmValue("geopackage_geometry_column", "shape, with comma");
    FeatureTypeProperties editor(parks.get(), {}, {geopackage.get()}, {}, false, nullptr, nullptr);

    const FeatureTypeProperties::Values values = editor.value();
    EXPECT_EQ(values.value(kName), "parks");
    EXPECT_EQ(values.value(kWriter), "GEOPACKAGE");
    EXPECT_EQ(values.value(kGeometry), "geopackage_polygon");
    EXPECT_EQ(values.value(kPortName), "in");
    EXPECT_EQ(values.value(kDynamic), "no");
    EXPECT_EQ(values.value(kDynamicNameType), "DYN_SCHEMA_PROP_AUTO");
    EXPECT_TRUE(values.contains(kFormatAttributes));
    EXPECT_TRUE(values.value(kFormatParameters).startsWith("geopackage_geometry_column,"));
    // The result is dropped on purpose. A second call must replace the record of the first rather
    // than add another.
    editor.value();
    EXPECT_EQ(editor.getChanges().size(), 1) << "each value() gathers anew";

    // Starts from the reported values, so the geometry and the format parameters are handed back
    // unchanged along with the new name.
    FeatureTypeProperties::Values edited = values;
    edited[kName] = "green_spaces";
    edited[kDynamic] = "Yes"; // only "yes" counts
    editor.setValue(edited);
    EXPECT_EQ(parks->getName(), "green_spaces");
    EXPECT_FALSE(parks->getDynamicSchema());
    EXPECT_EQ(parks->getDeflineParmValue("geopackage_geometry_column"), "shape, with comma");
    EXPECT_EQ(parks->getGeometryType(), "geopackage_polygon");
    EXPECT_EQ(editor.value().value(kName), "green_spaces") << "the tabs show what was set";
}

TEST_F(ValueDictionary, AnEmptyDictionaryClearsAWriter)
{
    const auto geopackage = writer("GEOPACKAGE");
    auto parks = featureType(geopackage.get(), "parks");
    parks->setDynamicSchema(true);
    parks->setSchemaReaders({"CSV2"});
    parks->setGeometryType("geopackage_point");
    parks->setDeflineParmValue("geopackage_geometry_column", "shape");
    FeatureTypeProperties editor(parks.get(), {}, {geopackage.get()}, {}, false, nullptr, nullptr);
    // Absent keys are not taken as "leave alone". A caller that wants to change one setting has to
    // start from value().
    editor.setValue({});
    EXPECT_EQ(parks->getName(), "");
    EXPECT_EQ(parks->getGeometryType(), "");
    EXPECT_FALSE(parks->getDynamicSchema());
    EXPECT_TRUE(parks->getSchemaReaders().isEmpty());
    // Checks just that the old column name is gone, and leaves open what the parameter holds
    // instead.
    EXPECT_NE(parks->getDeflineParmValue("geopackage_geometry_column"), "shape");
}

TEST_F(ValueDictionary, SchemaReadersNeedTheDynamicSchema)
{
    const auto geopackage = writer("GEOPACKAGE");
    auto parks = featureType(geopackage.get(), "parks");
    FeatureTypeProperties editor(parks.get(), {}, {geopackage.get()}, {}, false, nullptr, nullptr);
    // Sources are given, but with the dynamic schema off they are not stored.
    editor.setValue({{kDynamic, "no"}, {kSources, "CSV2 SCHEMA_FROM_FIRST_FEATURE"}});
    EXPECT_TRUE(parks->getSchemaReaders().isEmpty());
    editor.setValue({{kDynamic, "yes"},
                     {kSources, "CSV2 SCHEMA_FROM_FIRST_FEATURE"},
                     {kDynamicNameType, "DYN_SCHEMA_PROP_FROM_ATTRIBUTE"},
                     {kNameExpression, "@Value(class)"},
                     {kDefinitionNameType, "nonsense"}});
    // The blank separates the sources, so the one text gives two readers.
    EXPECT_EQ(parks->getSchemaReaders(), (QStringList{"CSV2", "SCHEMA_FROM_FIRST_FEATURE"}));
    const DynamicSchemaInfo definition = parks->getDynamicSchemaDefintion();
    EXPECT_EQ(definition.featureTypeNameType(), DYN_SCHEMA_PROP_FROM_ATTRIBUTE);
    EXPECT_EQ(definition.featureTypeName(), "@Value(class)");
    // A name type that isn't known becomes the automatic one, without an effect on the valid
    // settings beside it.
    EXPECT_EQ(definition.schemaDefNameType(), DYN_SCHEMA_PROP_AUTO);
}

TEST_F(ValueDictionary, AReaderKeepsItsNameThroughItsOwnValue)
{
    const auto shapefile = reader("SHAPEFILE");
    auto parks = featureType(shapefile.get(), "parks", {}, {"id", "long"});
    parks->setGeometryType("shapefile_point");
    FeatureTypeProperties editor(parks.get(), {}, {shapefile.get()}, {}, true, nullptr, nullptr);
    const FeatureTypeProperties::Values values = editor.value();
    QStringList keys = values.keys();
    // The keys of a hash come in no fixed order. After sorting, the expected list has to follow
    // the order of the key texts, not of the constants' names.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{kAttributeSource, kFormatAttributes, kUserAttributeValues,
                                 kUserAttributes}))
        << "no writer's keys";
    EXPECT_EQ(values.value(kUserAttributes), "id,long");
    // The dictionary has no key for name, writer or geometry, yet all three must survive, unlike
    // with a writer.
    editor.setValue(values);
    EXPECT_EQ(parks->getName(), "parks");
    EXPECT_EQ(parks->getKeyword(), "SHAPEFILE");
    EXPECT_EQ(parks->getGeometryType(), "shapefile_point");
    // These flags ask for the user attributes; the next test swaps them to get the format
    // attributes.
    EXPECT_EQ(parks->getAttrList(true, false), QStringList{"id"});
}

TEST_F(ValueDictionary, AFormatAttributeJustExposedTakesTheFormatsType)
{
    const auto geopackage = customWriter({{"WRITER_FORMAT_ATTRIBUTES", "vux_fid,integer"}});
    // Read from the format rather than spelled out, so the test uses the name as the format itself
    // reports it.
    const QStringList attributes = geopackage->formatAttrs();
    ASSERT_FALSE(attributes.isEmpty());
    auto parks = featureType(geopackage.get(), "parks");
    FeatureTypeProperties editor(parks.get(), {}, {geopackage.get()}, {}, false, nullptr, nullptr);
    FeatureTypeProperties::Values values = editor.value();
    // Just the name is handed over, without a type, so the type has to be looked up in the format.
    values[kFormatAttributes] = attributes.first();
    editor.setValue(values);
    EXPECT_EQ(parks->getAttrList(false, true), QStringList{attributes.first()});
    EXPECT_EQ(parks->getAttrType(attributes.first()),
              geopackage->formatAttrType(attributes.first()));
    // Needed beside the comparison above, which would also hold if both types were empty.
    EXPECT_FALSE(parks->getAttrType(attributes.first()).isEmpty());
}
