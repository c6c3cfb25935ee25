/*
 * Checks the form parameter that wraps a format prompt, and above all the single string in which
 * it stores the choice. That string is a comma-separated run of names and values such as METAFILE,
 * DATASET, RUNTIME_MACROS and IDLIST, whose values are encoded where they contain commas
 * themselves. Tests either edit the prompt and read the string, or start a form from a string and
 * read the prompt; several feed a form's own value into a second form to show that nothing is
 * lost.
 */
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/prompt/logic/SettingNames.h"
#include "formatdialogs/readerwriter/QVUXParameterFormatPrompt.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "support/ConnectionFixtures.h"
#include "support/Datasets.h"
#include "support/FormTestSupport.h"
#include "util/QuotedLists.h"

#include <QSignalSpy>

using namespace vuxtest;

namespace {

// A form with the one parameter P, built from a default value and a GUI line. Options are appended
// directly to NO_SESSION_DEFAULTS, so they have to bring their own leading %.
struct PromptForm : FormDialog
{
    explicit PromptForm(const QString &options, const QString &value = {},
                        const QString &type = "READERPROMPT",
                        ui::param::def::IUIContext *context = nullptr)
        : FormDialog({"DEFAULT_MACRO P " + value,
                      "GUI " + type + " P NO_SESSION_DEFAULTS" + options + " Input:"},
                     context)
    {}

    QString value() const { return FormDialog::value("P"); }
    QString setting(const QString &name) const
    {
        return QVUXGetDirectiveValue(QVUXSplitQuotedList(prompt->runtimeMacros()), name);
    }
    void enterSetting(const QString &name, const QString &text) const
    {
        // The handler is registered first because showSettingsBox opens the modal box that it
        // fills in and confirms.
        expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &settings) {
            typeValue(parameterWidget(settings, name), text);
            clickOk(settings);
        });
        prompt->showSettingsBox();
    }

    // Order matters: members are initialised as declared, after the base class has built the form,
    // and prompt is taken from parameter.
    QVUXParameterFormatPrompt *const parameter = widget<QVUXParameterFormatPrompt>("P");
    QVUXFormatPrompt *const prompt = parameter->formatPrompt();
};

} // namespace

TEST(FormatPromptParameter, ChoiceSurvivesInTheValue)
{
    const QString first = writeFile("my data/Ünï, one.csv", "a\n");
    const QString both = QVUXPathJoiner({first, writeFile("two.csv", "a\n")});
    // The comma in "a,b" and the space in "main roads" show whether the ids are quoted properly on
    // their way through the value.
    const QStringList ids{"main roads", "a,b", "plain"};

    // Both paths are set in either round, but without MULTIPLE_DATASETS only the first one comes
    // back.
    for (const bool several : {false, true}) {
        const QString options = several ? QString("%MULTIPLE_DATASETS") : QString();
        PromptForm edited(options);
        EXPECT_EQ(edited.value(), "");
        EXPECT_FALSE(edited.okEnabled());
        edited.prompt->setIdList(ids);
        edited.prompt->setFormat("CSV2");
        edited.prompt->setDatasets(both);
        edited.prompt->setCoordSys("EPSG:4326");
        // A comma and quotes inside a setting pass through two layers, the macro list and then the
        // encoded value.
        edited.enterSetting("X_FIELD", "x, \"y\"");
        EXPECT_TRUE(waitUntil([&] { return edited.okEnabled(); }));
        screenshot(edited.dialog);

        PromptForm restored(options, edited.value());
        EXPECT_EQ(restored.value(), edited.value());
        EXPECT_EQ(restored.prompt->datasets(), several ? both : QVUXPathJoiner({first}));
        EXPECT_EQ(restored.prompt->coordSys(), "EPSG:4326");
        EXPECT_EQ(restored.setting("X_FIELD"), "x, \"y\"");
        EXPECT_EQ(QVUXSplitQuotedList(restored.prompt->idList()), ids);
        EXPECT_TRUE(waitUntil([&] { return restored.okEnabled(); }));
    }
}

TEST(FormatPromptParameter, RestoresConnectionsAndFollowsTheTableList)
{
    saveDatabaseConnection("City, main", "PostgreSQL");
    // The first dataset is a saved connection whose name has a comma, so the name is quoted within
    // the macros. The second is a plain database name that brings its host and user along.
    const std::pair<QString, QString> cases[] = {
        {"City, main", "NAMED_CONNECTION,\"City, main\",TABLELIST,parks"},
        {"city", "HOST,db.example,USER_NAME,ann,TABLELIST,parks"},
    };
    for (const auto &[dataset, macros] : cases) {
        PromptForm form({}, "METAFILE,POSTGIS,DATASET," + QVUXQaptEncode(dataset)
                                + ",RUNTIME_MACROS," + QVUXQaptEncode(macros) + ",IDLIST,parks");
        EXPECT_EQ(form.parameter->dataset(), dataset);
        EXPECT_TRUE(form.parameter->isSettingBoxValid()) << dataset;

        // The table list and the id list are kept in step: replacing parks with roads in the
        // settings also changes the end of the value from IDLIST,parks to IDLIST,roads.
        form.enterSetting("TABLELIST", "roads");
        EXPECT_TRUE(form.value().endsWith(",IDLIST,roads")) << form.value();
    }
}

TEST(FormatPromptParameter, EncryptsAPasswordThatWasGivenInTheClear)
{
    // The password is a macro of its own in the first case. In the second it sits one level
    // deeper, in a list that is itself the value of the network authentication setting.
    const std::pair<QString, QString> cases[] = {
        {"POSTGIS,DATASET,city", "HOST,db.example,USER_NAME,ann,PASSWORD,m4rker"},
        {"WFS,DATASET," + QVUXQaptEncode("http://maps.example/wfs"),
         QVUXJoinQuotedList(
             {SettingName::kNetworkAuthentication, "AUTH_USERNAME,ann,AUTH_PASSWORD,m4rker"})},
    };
    for (const auto &[source, macros] : cases) {
        const PromptForm form({},
                              "METAFILE," + source + ",RUNTIME_MACROS," + QVUXQaptEncode(macros));
        EXPECT_FALSE(form.value().contains("m4rker")) << form.value();
        EXPECT_TRUE(form.value().contains("vux_decrypt")) << form.value();
        // A second form started from the encrypted value must return it unchanged, so an encrypted
        // password is not encrypted once more.
        EXPECT_EQ(PromptForm({}, form.value()).value(), form.value());
    }
}

TEST(FormatPromptParameter, AnOptionalOneMayStayEmptyButNotHalfFilled)
{
    for (const QString &type : QStringList{"OPTIONAL READERPROMPT", "OPTIONAL WRITERPROMPT"}) {
        SCOPED_TRACE(type.toStdString());
        PromptForm form({}, {}, type);
        EXPECT_TRUE(form.okEnabled());
        // A format without a dataset is half an answer and blocks OK, although no answer at all is
        // allowed. Clearing the parameter makes the form acceptable again.
        form.prompt->setFormat("GML");
        EXPECT_TRUE(waitUntil([&] { return !form.okEnabled(); }));
        form.parameter->setToValue({});
        EXPECT_TRUE(waitUntil([&] { return form.okEnabled(); }));
    }
}

TEST(FormatPromptParameter, GuessesTheFormatAndClears)
{
    // The format field between the first two commas is empty, so it is guessed from the dataset.
    // The trailing OTHER has no value and must not upset the reading.
    PromptForm form({}, "METAFILE,,DATASET," + QVUXQaptEncode(writeParks()) + ",OTHER");
    EXPECT_EQ(form.parameter->format(), "GEOJSON");

    form.parameter->setToValue({});
    EXPECT_EQ(form.parameter->format(), "");
    EXPECT_EQ(form.parameter->dataset(), "");
    EXPECT_EQ(form.value(), "");
    EXPECT_FALSE(form.okEnabled());
    EXPECT_FALSE(form.parameter->isSettingBoxValid());
}

TEST(FormatPromptParameter, WriterWithoutCoordinateSystem)
{
    PromptForm form("%NO_COORDSYS%FORMATS:GML", {}, "WRITERPROMPT");
    EXPECT_FALSE(form.prompt->isSource());
    form.prompt->setFormat("GML");
    form.prompt->setDatasets("/out/a.gml");
    EXPECT_FALSE(form.value().contains("COORDSYS,"));
    // Eight pieces make four pairs of name and value, so no pair for the coordinate system has
    // slipped in.
    EXPECT_EQ(form.value().split(u',').size(), 8);

    // The spy starts after the format and dataset are set, so it counts only what setCoordSys
    // causes, which must be nothing.
    const QSignalSpy changes(form.parameter, &QVUXParameter::valueChanged);
    form.prompt->setCoordSys("EPSG:4326");
    EXPECT_EQ(changes.size(), 0);
}

TEST(FormatPromptParameter, KeepsAUserParameterAsDataset)
{
    // Declared before the form, so it is destroyed after the form that holds a pointer to it.
    TestContext context;
    context.userParameters << "SOURCE";
    PromptForm form("%USER_PARAMETERS", "METAFILE,CSV2,DATASET,$(SOURCE)", "READERPROMPT",
                    &context);
    EXPECT_EQ(form.prompt->datasets(), "$(SOURCE)");
    // This edit makes the form write its value anew, which shows that $(SOURCE) is put back as a
    // reference and not encoded like a path.
    form.prompt->setCoordSys("EPSG:4326");
    EXPECT_TRUE(form.value().startsWith("METAFILE,CSV2,DATASET,$(SOURCE),")) << form.value();
    EXPECT_TRUE(waitUntil([&] { return form.okEnabled(); }));
}
