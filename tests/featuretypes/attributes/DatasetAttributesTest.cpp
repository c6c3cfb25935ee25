/*
 * Reads a real shapefile, made from sample data with GDAL's ogr2ogr, and carries its attributes
 * through the types of several writers. The schema read from the dataset fills the table model,
 * and each setFormat() followed by update() converts the rows to the next format.
 */
#include "featuretypes/AttributeFixtures.h"
#include "featuretypes/attributes/QVUXUserAttributeTableModel.h"
#include "platform/commands/Reading.h"
#include "support/TestSupport.h"

#include <QDir>

namespace {

/// The schema of \a dataset's first feature type, as the reader of \a format gives it.
QVUXSchema readSchema(const QString &format, const QString &dataset, const VUXFormat *reader)
{
    const auto command = makeRead<QVUXReadAllSchemaCommand>(
        format, dataset, {}, QVUXReadAllSchemaCommand::AttributeTypes);
    // Set before finish() runs the command: the tests compare and convert the format's own types,
    // not generic ones.
    command->setGenericizeSchema(false);
    EXPECT_EQ(finish(command), kStatusSuccess) << logOf(command);
    QStringList namesAndTypes;
    // With nothing read, value(0) is an empty schema, and the caller's check of the attribute
    // names then stops the test.
    const auto schema = command->schemas().value(0);
    for (const QString &name : schema.attributeNames)
        namesAndTypes << name << schema.attributeTypes.value(name);
    return QVUXSchema(namesAndTypes, reader);
}

TEST(DatasetAttributes, AShapefilesAttributesMoveToOtherWriters)
{
    const QString parks = vuxtest::writeParks();
    const QString folder = vuxtest::scratchPath("shapes");
    vuxtest::runGdalTool("ogr2ogr", {"-f", "ESRI Shapefile", folder, parks});
    const auto reader = VUXObjFormat::create("SHAPEFILE", FormatDirection::Reader);
    QVUXSchema schema = readSchema("SHAPEFILE", QDir(folder).filePath("parks.shp"), reader.get());
    ASSERT_EQ(schema.getAttrList(true, false), (QStringList{"name", "kind", "area", "opened"}));

    QVUXUserAttributeTableModel model(reader.get(), &schema, AttributeTypeEditContext::Table);
    ASSERT_EQ(model.rowCount(), 4);
    QString message;
    EXPECT_TRUE(model.valid(message)) << message; // GDAL's own widths are within the rules
    EXPECT_EQ(model.getAttributeTypeStringFromRow(model.unsortedData()[2]),
              schema.getAttrType("area"));

    std::vector<std::unique_ptr<VUXObjFormat>> writers;
    for (const QString &writer : QStringList{"GEOPACKAGE", "CSV2", "POSTGIS", "SHAPEFILE"}) {
        // The model is given a plain pointer, so the vector keeps each writer alive while the
        // model uses it. One model passes through all four formats in turn, without a reset
        // between them.
        writers.push_back(vuxtest::writer(writer));
        ASSERT_TRUE(model.setFormat(writers.back().get())) << writer;
        model.update();
        EXPECT_EQ(model.conversionFailures(), QStringList()) << writer;
        EXPECT_EQ(model.rowCount(), 4) << writer;
        EXPECT_TRUE(model.valid(message)) << writer << ' ' << message;
    }
    // Through a writer with the same types and back, each attribute has the type it was read with.
    QVUXUserAttributeTableModel direct(reader.get(), &schema, AttributeTypeEditContext::Table);
    // writers[2] is POSTGIS and writers[3] is SHAPEFILE, so this part depends on the order of the
    // list above.
    direct.setFormat(writers[2].get());
    direct.update();
    direct.setFormat(writers[3].get());
    direct.update();
    for (int row = 0; row < direct.rowCount(); ++row)
        EXPECT_EQ(direct.getAttributeTypeStringFromRow(direct.unsortedData()[row]),
                  schema.getAttrType(schema.getAttrList(true, false)[row]));
}

} // namespace
