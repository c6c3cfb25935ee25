/*
 * Checks the parameters that a writer's definition lines add to a feature type. writerWith turns
 * lines and defaults into a custom format, an editor builds its general tab from that, and
 * parameter() fetches a single parameter from the tab by name. The tests then follow values in
 * both directions: from the stored feature type and the host's connection into a parameter, and
 * from a parameter into the recorded changes.
 */
#include "FeatureTypeFixture.h"

#include "featuretypes/properties/GeneralTab.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/paramdef/settings/TextSettings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

using namespace vuxtest;

namespace {

/// A host whose SQL editors use a database with a password.
struct DatabaseContext : ui::param::def::IUIContext
{
    Connection getConnection() const override
    {
        // The last field alternates parameter names and values, which is how USER_NAME and
        // PASSWORD can be looked up one by one later.
        return {"POSTGIS", "city", "USER_NAME,ann,PASSWORD,s3cret"};
    }
};

struct Parameters : FeatureTypeFixture
{
    /// A writer whose feature types have the settings that \a linesAndDefaults alternate.
    static std::unique_ptr<VUXObjFormat> writerWith(const QStringList &linesAndDefaults)
    {
        // The list becomes one comma-separated value. A line without a default still needs its
        // empty string, or the lines and defaults after it would change places.
        return customWriter(
            {{VUXObjFormat::kWriterDeflineKey, QVUXListToString(linesAndDefaults, ",")},
             {"FEATURE_TYPE_FANOUT", "yes"}});
    }
    static ui::param::model::Parameter *parameter(FeatureTypeProperties &editor,
                                                  const QString &name)
    {
        return editor.generalTab()->parameterQuery()->parameterByName(name);
    }
};

} // namespace

TEST_F(Parameters, SqlEditorsGetTheDatabaseButNeverThePasswordInClear)
{
    const auto format =
        writerWith({"GUI OPTIONAL TEXT_EDIT_SQL_CFG where+clause MODE,WHERE Where:", ""});
    auto roads = featureType(format.get(), "roads");
    DatabaseContext context;
    FeatureTypeProperties editor(roads.get(), {}, {format.get()}, {}, false, &context, nullptr);
    ui::param::model::Parameter *where = parameter(editor, "where+clause");
    ASSERT_TRUE(where);
    const QString config = where->configString();
    EXPECT_FALSE(config.contains("s3cret")) << config;
    // Values are encoded within the config string, so the test has to search for the encoded name.
    EXPECT_TRUE(config.contains(QVUXQaptEncode("city"))) << config;

    const auto *text = where->definition().settingsIf<ui::param::def::TextSettings>();
    ASSERT_TRUE(text);
    const auto source = text->editorSettingsAs<ui::param::def::SqlTableSource>();
    EXPECT_EQ(source.format, "POSTGIS");
    EXPECT_EQ(source.parameters.value("USER_NAME"), "ann");
    // The password is there in protected form and still usable: it decrypts to the one the context
    // gave.
    EXPECT_TRUE(QVUXIsProtectedPassword(source.parameters.value("PASSWORD")));
    EXPECT_EQ(QVUXRSADecrypt(source.parameters.value("PASSWORD")), "s3cret");

    editor.generalTab()->updateParameterAttributes({}, "public.roads");
    editor.generalTab()->updateParameterAttributes({}, "public.lanes");
    // The second call replaces the table of the first, so a single START_TABLE entry is left, at
    // the end and with public.lanes.
    EXPECT_EQ(where->configString().count("START_TABLE"), 1);
    EXPECT_TRUE(where->configString().endsWith(";START_TABLE," + QVUXQaptEncode("public.lanes")));
    // An empty table name takes the entry out altogether.
    editor.generalTab()->updateParameterAttributes({}, {});
    EXPECT_FALSE(where->configString().contains("START_TABLE"));
}

TEST_F(Parameters, AnUnusedValueShowsTheDefaultAndComesBackAsStored)
{
    const auto format = writerWith({"GUI OPTIONAL TEXT index_name Index Name:", "idx",
                                    "GUI OPTIONAL WHOLE_LINE TEXT note Note:", "none"});
    auto roads = featureType(format.get(), "roads");
    // Names and stored values alternate here too, so both parameters are stored as unused.
    roads->setDeflineParameters({"index_name", "<Unused>", "note", "<Unused>"});
    FeatureTypeProperties editor(roads.get(), {}, {format.get()}, {}, false, nullptr, nullptr);
    // The field shows the default from the definition line, not the stored marker.
    EXPECT_EQ(parameter(editor, "index_name")->value(), "idx");
    // Puts the marker itself into both parameters, so the record has to carry it through rather
    // than turn it into idx or none.
    parameter(editor, "index_name")->setValue("<Unused>");
    parameter(editor, "note")->setValue("<Unused>");
    editor.applyChanges();
    const QList<FeatureTypeParamInfo> &changes = *editor.getChanges()[0]->parameterChanges;
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0].newValue, "<Unused>") << "stored as it was";
    EXPECT_EQ(changes[1].newValue, "<Unused>");
    EXPECT_EQ(changes[0].oldValue, "<Unused>");
}

TEST_F(Parameters, ASwitchLineBecomesAnActiveChoice)
{
    const auto format = writerWith({"GUI DISABLE use_index Use Index:", "Yes",
                                    "GUI OPTIONAL TEXT index_name Index Name:", "",
                                    "GUI OPTIONAL DISABLED_ONLY TEXT reason Reason:", "",
                                    "GUI OPTIONAL ALWAYS_ENABLED TEXT note Note:", "",
                                    "GUI OPTIONAL ATTRLIST_COMMAS fields Fields:", ""});
    auto roads = featureType(format.get(), "roads");
    FeatureTypeProperties editor(roads.get(), {}, {format.get()}, {}, false, nullptr, nullptr);
    ui::param::model::Parameter *choice = parameter(editor, "use_index");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->type(), "ACTIVECHOICE");
    // Parts are separated by %, and each begins with a choice followed by the parameters listed
    // with it. index_name and fields stand with Yes, while reason, marked DISABLED_ONLY, stands
    // with No. The ALWAYS_ENABLED note is in neither part.
    EXPECT_EQ(choice->configString(), "Yes,use_index,index_name,fields%No,reason");

    // Attributes given to the tab have to reach a parameter that picks from them, in the same
    // order.
    editor.generalTab()->updateParameterAttributes({"lanes", "name"}, "roads");
    EXPECT_EQ(parameter(editor, "fields")->getAttributes(), (QStringList{"lanes", "name"}));
}

TEST_F(Parameters, OnlyTheChosenParametersAreCarriedOver)
{
    const auto format = writerWith({"GUI OPTIONAL TEXT a A:", "1", "GUI OPTIONAL TEXT b B:", "2"});
    auto roads = featureType(format.get(), "roads");
    auto lanes = featureType(format.get(), "lanes");
    FeatureTypeProperties editor(roads.get(), {lanes.get()}, {format.get()}, {}, false, nullptr,
                                 nullptr);
    parameter(editor, "a")->setValue("10");
    QList<FeatureTypeParamInfo> changes;
    PromptReturn results;
    const QSet<QString> chosen{"a"};
    // Collects from the editor of roads, but for lanes, the way one edit is carried to other
    // feature types. b is not in the set, so it yields no change, and the value of a arrives both
    // in the change list and, by name, in the results.
    editor.generalTab()->collectParameterChanges(lanes.get(), &chosen, &changes, &results);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].name, "a");
    EXPECT_EQ(changes[0].newValue, "10");
    EXPECT_EQ(results.values.value("a"), "10");
}
