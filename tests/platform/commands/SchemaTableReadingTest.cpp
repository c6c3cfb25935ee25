/*
 * Reads schemas out of a table whose rows describe attributes. The table is a CSV file that an
 * inner reader opens, and settings say which of its columns hold the feature type, the attribute's
 * name, its type, its geometry and its place. One test follows the rows into schemas, the other
 * checks what the log says when a column or the table is missing.
 */
#include "Reading.h"

#include "platform/core/Qapt.h"

using namespace vuxtest;
using List = QStringList;

namespace {

QList<QVUXReadAllSchemaCommandSchema> schemasFrom(const QString &table, const List &columns)
{
    // The dataset stays empty because READER_PARAMETERS names the inner format and the path. The
    // path is encoded since it is one item of a comma-separated list.
    const auto command = makeRead<QVUXReadAllSchemaCommand>(
        "SCHEMAFROMTABLE", "",
        List{"READER_PARAMETERS", "METAFILE,CSV2,DATASET," + QVUXQaptEncode(table),
             "SCHEMA_TABLE_NAME", "attributes"}
            + columns,
        QVUXReadAllSchemaCommand::AttributeTypes);
    command->setGenericizeSchema(true);
    EXPECT_EQ(finish(command), kStatusSuccess) << logOf(command);
    return command->schemas();
}

TEST(SchemaTableReading, EachRowOfTheTableIsAnAttributeOfItsFeatureType)
{
    // The two roads rows stand in the reverse of their place numbers, and the wells row names no
    // attribute.
    const QString table = writeFile("my attributes.csv", "kind,attribute,type,shape,place\n"
                                                         "roads,lanes,integer,line,2\n"
                                                         "roads,name,vux_varchar(40),line,1\n"
                                                         "rivers,depth,real,line,1\n"
                                                         "wells,,string,point,1\n");
    const List allColumns{"FEATURE_TYPE_COLUMN",
                          "kind",
                          "ATTRIBUTE_NAME_COLUMN",
                          "attribute",
                          "ATTRIBUTE_TYPE_COLUMN",
                          "type",
                          "GEOMETRY_TYPE_COLUMN",
                          "shape",
                          "ATTRIBUTE_NAME_SEQUENCE_COLUMN",
                          "place"};
    // schemasFrom asks for a table called "attributes", so the content is copied to a file of that
    // name.
    writeFile("attributes.csv", readFile(table));
    const auto schemas = schemasFrom(scratchPath("attributes.csv"), allColumns);
    ASSERT_EQ(schemas.size(), 3);
    EXPECT_EQ(schemas[0].name, "roads");
    // Place 1 puts name ahead of lanes, against the order of the rows.
    EXPECT_EQ(schemas[0].attributeNames, List({"name", "lanes"}));
    // A type already written as a vux_ type keeps its width, while a general word such as integer
    // is translated.
    EXPECT_EQ(schemas[0].attributeTypes.value("name"), "vux_varchar(40)");
    EXPECT_EQ(schemas[0].attributeTypes.value("lanes"), "vux_int32");
    EXPECT_EQ(schemas[1].attributeTypes.value("depth"), "vux_real64");
    // A row without an attribute name still creates its feature type.
    EXPECT_TRUE(schemas[2].attributeNames.isEmpty());

    // Without a feature type column the table is one feature type, in the table's order.
    const auto one = schemasFrom(scratchPath("attributes.csv"), allColumns.mid(2, 2));
    // mid(2, 2) passed on just the pair that names the attribute column. The nameless wells row
    // adds nothing, which leaves three names.
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].attributeNames, List({"lanes", "name", "depth"}));
}

TEST(SchemaTableReading, AMissingColumnOrTableSaysWhich)
{
    const QString table = writeFile("attributes.csv", "attribute\nname\n");
    // Uses the same parameters as schemasFrom, but leaves the dataset open so that a missing file
    // can be tried as well.
    const auto failure = [&](const QString &dataset, const List &columns) {
        return failureOf("SCHEMAFROMTABLE", "",
                         List{"READER_PARAMETERS",
                              "METAFILE,CSV2,DATASET," + QVUXQaptEncode(dataset),
                              "SCHEMA_TABLE_NAME", "attributes"}
                             + columns);
    };
    EXPECT_TRUE(failure(table, {"ATTRIBUTE_NAME_COLUMN", "nom"}).contains("no column 'nom'"));
    EXPECT_TRUE(failure(table, {}).contains("column of the attribute names is not given"));
    EXPECT_TRUE(failure(scratchPath("gone.csv"), {"ATTRIBUTE_NAME_COLUMN", "attribute"})
                    .contains("gone.csv"));
}

} // namespace
