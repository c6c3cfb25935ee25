/*
 * Checks name validation for formats that name a Tcl script for it. The script's answer counts
 * where it runs; where it is not run, the format's naming keys decide and a warning is logged.
 */
#include "FeatureTypeFixture.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace vuxtest;

namespace {

using NameValidationScript = FeatureTypeFixture;

} // namespace

TEST_F(NameValidationScript, TheEngineMakesAGmlNameAnXmlName)
{
    const auto gml = writer("GML");
    ASSERT_EQ(gml->featTypeValidationScript(), "gml_feature_type_name.tcl");
    auto roads = featureType(gml.get(), "roads");
    auto taken = featureType(gml.get(), "_1st_floor");
    FeatureTypeProperties editor(roads.get(), {taken.get()}, {gml.get()}, {}, false, nullptr,
                                 nullptr);
    // This file would come into being if the command text inside a name were executed.
    const QString marker = scratchPath("hijacked");
    // The second name shows the order: the script gives _1st_floor, which the other feature type
    // already holds, and _1 is then appended.
    const std::pair<QString, QString> cases[] = {
        {"Main Roads", "Main_Roads"}, {"1st floor", "_1st_floor_1"}, // the script's answer is taken
    };
    for (const auto &[name, legal] : cases)
        EXPECT_EQ(editor.validateFeatureTypeName(gml.get(), name), legal) << name;
    const QRegularExpression xmlName("^[A-Za-z_][A-Za-z0-9_.-]*$");
    // Tcl syntax as names: one closes a brace and begins a command, the other is a command
    // substitution.
    for (const QString &hostile :
         {"a}; exec touch " + marker + "; {", "[exec touch " + marker + "]"}) {
        const QString legal = editor.validateFeatureTypeName(gml.get(), hostile);
        EXPECT_TRUE(xmlName.match(legal).hasMatch()) << legal;
        EXPECT_TRUE(legal.contains("exec_touch")) << "the name came back as a value: " << legal;
    }
    EXPECT_FALSE(QFileInfo::exists(marker)) << "a name is never run";
}

TEST_F(NameValidationScript, AScriptNameThatLeavesTheMetafileFolderIsNotRun)
{
    allowWarning("was not run");
    // A parent folder, an absolute path, braces and brackets. For each, FEATURE_TYPE_CASE turns
    // roads into ROADS.
    for (const QString &script :
         QStringList{"../formats/x.tcl", "/tmp/x.tcl", "a{b}.tcl", "[x].tcl"}) {
        const auto format = customWriter(
            {{"FEATURE_TYPE_VALIDATION_SCRIPT", script}, {"FEATURE_TYPE_CASE", "UPPER"}});
        auto roads = featureType(format.get(), "roads");
        FeatureTypeProperties editor(roads.get(), {}, {format.get()}, {}, false, nullptr, nullptr);
        EXPECT_EQ(editor.validateFeatureTypeName(format.get(), "roads"), "ROADS")
            << "the naming keys count instead: " << script;
    }
    EXPECT_TRUE(loggedText().contains("was not run"));
}
