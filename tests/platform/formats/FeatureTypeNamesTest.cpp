/*
 * Checks the captions for feature type names and how qualified names are split and joined, both of
 * which depend on the format.
 */
#include "platform/formats/FeatureTypeNames.h"
#include "support/TestSupport.h"

TEST(FeatureTypeNames, CaptionsSpeakTheFormatsTerms)
{
    QString qualifier;
    EXPECT_EQ(QVUXLocalizedFeatureTypeNameAndQualifierLabel("POSTGIS", &qualifier), "Table &Name:");
    EXPECT_EQ(qualifier, "Schema:");
    EXPECT_EQ(QVUXLocalizedFeatureTypeNameAndQualifierLabel("ACAD", &qualifier), "Layer &Name:");
    EXPECT_EQ(qualifier, "Table &Qualifier:");
    EXPECT_EQ(QVUXFormatFeatureTypeName("NO_SUCH_FORMAT"), "Feature Type");
}

TEST(FeatureTypeNames, OnlyADatabaseNameHasAQualifier)
{
    const std::tuple<QString, QString, QString, QString> cases[] = {
        {"POSTGIS", "public.roads", "roads", "public"},
        {"POSTGIS", ".roads", ".roads", ""},
        {"POSTGIS", "roads", "roads", ""},
        {"SHAPEFILE", "roads.v2", "roads.v2", ""},
    };
    for (const auto &[format, qualified, name, qualifier] : cases) {
        // Filled beforehand to show that a name without a qualifier clears the old value.
        QString gotName, gotQualifier = "left over";
        // "public.roads" splits at the dot, while ".roads" stays whole because nothing stands
        // before it.
        QVUXGetSchemaNameAndSchemaQualifierName(qualified, format, gotName, gotQualifier);
        EXPECT_EQ(gotName, name) << qualified;
        EXPECT_EQ(gotQualifier, qualifier) << qualified;
    }
    // The reverse of the split; an empty qualifier adds no dot.
    EXPECT_EQ(QVUXGetQualifiedSchemaName("roads", "public", "POSTGIS"), "public.roads");
    EXPECT_EQ(QVUXGetQualifiedSchemaName("roads", "", "POSTGIS"), "roads");
}
