/*
 * Checks what the configuration string of each parameter type is turned into: choices, numeric
 * limits, file filters, group members, table columns, parameter sets and connection data. A
 * parameter is built directly from a type and its configuration, without a GUI line, and its typed
 * settings or choices are then compared with expected values. Many configurations use percent
 * signs between fields and commas inside them, so quoting and encoded characters come up
 * throughout. Several tests also write a value and read it back, to show that cells and pairs keep
 * their places.
 */
#include "platform/paramdef/Parser.h"
#include "platform/paramdef/guitype/ActiveConfig.h"
#include "platform/paramdef/guitype/GeometryPickParser.h"
#include "platform/paramdef/guitype/NamedConnectionParser.h"
#include "support/TestSupport.h"

using namespace ui::param::def;
using testing::ElementsAre;

namespace {

// The name is fixed as SELF because some configurations list the parameter itself among others,
// and such tests need to know which name that is.
Parameter define(const QString &type, const QString &config)
{
    return Parameter::fromGuiType(guitype::Type(type, {}, "SELF", config));
}

// Returns the settings by value, so that they outlive the temporary parameter they come from. T
// has to be the kind of settings that the given type produces.
template<typename T>
T settingsOf(const QString &type, const QString &config)
{
    return define(type, config).settingsAs<T>();
}

/// The choices as "shown=value|shown=value".
QString choicesOf(const Parameter &parameter)
{
    // An empty choice shows as a bare "=", which keeps it apart from no choice at all.
    QStringList choices;
    for (const ChoiceElement &choice : parameter.choices)
        choices.append(choice.display() + '=' + choice.value);
    return choices.join('|');
}

} // namespace

TEST(DefinitionSettings, Choices)
{
    // In the first case the leading and the doubled percent sign add no choice, but the quoted
    // empty text does, and the comma does not split "x,y". In lookups the first part is shown and
    // the second is the value; "both" serves as both, and ",7" shows nothing. <space> is decoded
    // for lookups and encoded types but stays as written in a plain CHOICE. The leading 2 of the
    // radio group is its number of columns, and further names after an ACTIVECHOICE entry are not
    // part of the choice.
    const struct
    {
        QString type, config, choices;
    } cases[] = {
        {"CHOICE", R"(%a%%"b%c"%""%5" pipe%x,y)", R"(a=a|b%c=b%c|=|5" pipe=5" pipe|x,y=x,y)"},
        {"CHOICE", "a<space>b", "a<space>b=a<space>b"},
        {"CHOICE_ENCODED", "a<space>b", "a b=a b"},
        {"LOOKUP_CHOICE", R"("A, B",ab%C<space>D,"c,d"%Type 3,3%both%,7)",
         "A, B=ab|C D=c,d|Type 3=3|both=both|=7"},
        {"LOOKUP_LISTBOX", R"("Box",BOX%%"100%,all")", "Box=BOX|100%=all"},
        {"RADIO_GROUP", "2%Fixed Schema,FIXED%4-byte,INT", "Fixed Schema=FIXED|4-byte=INT"},
        {"ACTIVECHOICE", R"("One (OR),TEST"%"Composite Test")",
         "One (OR)=One (OR)|Composite Test=Composite Test"},
        {"ACTIVECHOICE", R"("\"Common\",a,b"%"\"Specific\",c")", "Common=Common|Specific=Specific"},
        {"ACTIVECHOICE_LOOKUP", R"("Web","Named Web",USER%Basic,basic)",
         "Web=Named Web|Basic=basic"},
        {"LISTBOX", "VUX_DELIM:<solidus>%a/b", "a/b=a/b"},
        {"ENCODING", "*", ""},
    };
    for (const auto &each : cases)
        EXPECT_EQ(choicesOf(define(each.type, each.config)), each.choices) << each.config;
    // The delimiter is given in encoded form and decoded to a slash. The choice "a/b" remains one
    // choice; only the settings say that it can be split into levels.
    EXPECT_EQ(settingsOf<TreeSettings>("LISTBOX", "VUX_DELIM:<solidus>%a/b").nodeDelimiter, "/");
    // Zero columns could not be laid out, so the number is raised to 1.
    EXPECT_EQ(settingsOf<RadioSettings>("RADIO_GROUP", "0%a,1").numCols, 1);
}

TEST(DefinitionSettings, ChangingTypeOrConfigurationDerivesThemAgain)
{
    Parameter parameter = define("CHOICE_OR_ATTR", "a%b");
    // The new choice replaces the old two; nothing of the former configuration may linger.
    parameter.setConfig("c");
    EXPECT_EQ(choicesOf(parameter), "c=c");

    // A change of type replaces the settings, empties the choices and takes away the attribute
    // support that came from the _OR_ATTR suffix.
    parameter.setType("PASSWORD_ENCODED");
    EXPECT_TRUE(parameter.is<PasswordSettings>());
    EXPECT_TRUE(parameter.choices.isEmpty());
    EXPECT_FALSE(parameter.supportsValueType(SupportedValueType::Attribute));
}

TEST(DefinitionSettings, ActiveConfiguration)
{
    // Both containers are filled by the call below, next to its return value.
    guitype::DisabledNames disabled;
    guitype::ValuesToSet assigned;
    // Each entry is a choice followed by what picking it does. For "yes", SELF is dropped, as a
    // parameter does not disable itself, A and T/1 are disabled, and PORT=8=0 is split at its
    // first equals sign, giving the value "8=0".
    const QString inner = guitype::processActiveCfg(
        "SELF", "ACTIVECHECK", "yes,SELF,A,T/1,PORT=8=0%no,HOST:=", disabled, assigned);
    EXPECT_EQ(inner, "yes%no");
    // "no" disables nothing but still has an entry with an empty list.
    EXPECT_EQ(disabled, (guitype::DisabledNames{{"yes", {"A", "T/1"}}, {"no", {}}}));
    // The second member of each assignment tells ":=" (true) from a plain "=" (false), and the
    // value after either may be empty.
    EXPECT_EQ(assigned, (guitype::ValuesToSet{{"yes", {{"PORT", {"8=0", false}}}},
                                              {"no", {{"HOST", {"", true}}}}}));
    EXPECT_EQ(settingsOf<CheckboxSettings>("ACTIVECHECK", "on,A%off").checkedValue, "on");
}

TEST(DefinitionSettings, GroupsKeepStateWordsOutOfTheirMembers)
{
    // The member list mixes names with words about the group's state. The closed marker and
    // COLUMNS:0 become settings, and the group's own name and the empty last entry are dropped,
    // which leaves A and B.
    const auto group =
        settingsOf<GroupSettings>("DISCLOSUREGROUP", "VUX_DISCLOSURE_CLOSED%A%SELF%COLUMNS:0%B%A%");
    EXPECT_EQ(group.children, (QStringList{"A", "B"}));
    EXPECT_EQ(group.initiallyClosed, true);
    // As with radio buttons, a column count of 0 is raised to 1.
    EXPECT_EQ(group.gridColumns, 1);
}

TEST(DefinitionSettings, FileFilters)
{
    // Labels and patterns alternate between the bars, and semicolons separate the patterns of one
    // filter. In the label the underscore becomes a space and "(*.xml)" is cut, being a pattern,
    // whereas "(CSV)" is part of the name and stays.
    const auto file = settingsOf<FileSettings>(
        "MULTIFILE", R"(INCLUDE_WEB_BROWSER%"Xml_Files(*.xml)|*.xml;*.enc|Text (CSV)|*.csv")");
    EXPECT_TRUE(file.includeWebBrowser);
    EXPECT_THAT(file.filters, ElementsAre(QVUXFileFilter{{"*.xml", "*.enc"}, "Xml Files"},
                                          QVUXFileFilter{{"*.csv"}, "Text (CSV)"}));
    // The placeholder word stands for no configuration and must not turn up as a filter.
    EXPECT_TRUE(settingsOf<FileSettings>("FILENAME", "PLACEHOLDER_CONFIG").filters.isEmpty());

    const Parameter path = define("MULTIFILE", "");
    // An address, a wildcard, a reference to another parameter and a list of several paths cannot
    // be checked as one existing file.
    for (const QString &value :
         QStringList{"https://a.example/b", "/a/*.csv", "$(HOME)/a", R"(/a "/b c")"})
        EXPECT_TRUE(skipPathValidation(path, value)) << value;
    // A space alone does not make a list, so this path is still checked.
    EXPECT_FALSE(skipPathValidation(path, "/a/b c.csv"));
}

TEST(DefinitionSettings, Sliders)
{
    // The fields are minimum, maximum, a third field for the step, the slider switch and then
    // named extras, of which INCR sets the distance between ticks.
    const auto fields = settingsOf<NumberSettings>("RANGE_SLIDER", "-90%90%0%ON%INCR,15");
    EXPECT_EQ(std::tie(fields.minimum, fields.maximum, fields.sliderTickIncrement),
              std::make_tuple(-90.0, 90.0, 15.0));
    // With 0 as the third field, integerMultipleOf() holds; with MAX there, multipleOf is left
    // unset.
    EXPECT_TRUE(fields.showSlider && fields.integerMultipleOf());
    EXPECT_FALSE(settingsOf<NumberSettings>("RANGE_SLIDER", "0%1%MAX%OFF").multipleOf);

    // The round bracket excludes 0 itself, and the missing upper end leaves the maximum unset. A
    // precision of 2 means steps of 10 to the power of -2, that is 0.01.
    const auto interval = settingsOf<NumberSettings>("RANGE_SLIDER", R"("RANGE:(0,]%PRECISION:2")");
    EXPECT_EQ(interval.minimum, 0.0);
    EXPECT_TRUE(interval.minimumExclusive);
    EXPECT_FALSE(interval.maximum || interval.showSlider);
    // 0.01 has no exact binary form, so a computed step may differ from the literal in its last
    // bits.
    EXPECT_DOUBLE_EQ(interval.multipleOf.value(), 0.01);
}

TEST(DefinitionSettings, TableColumnsAndOptions)
{
    // HAS_DEFAULTS makes each column take three fields: heading, definition and default. The
    // definitions are quoted because they contain percent signs themselves, and an empty third
    // field, as for "Color Name", means no default.
    const auto table = settingsOf<TableSettings>(
        "GUI_LINE_TABLE",
        R"(HIDE_COLS:2,9%NO_LABEL%ROW_DELIM:\n%COL_DISPLAY_ORDER:2,0,1%HAS_DEFAULTS%)"
        R"("Color Name"%STRING_ENCODED%%"Light"%"COLOR_ENCODED c COLOR_SPEC%RGB"%153,204,204%)"
        R"("ID"%"OPTIONAL LOOKUP_CHOICE s Solid,1,solid.png%Dash,2"%Solid)");
    ASSERT_EQ(table.columns.size(), 3);
    // The heading moves to the end as the prompt. A column without a name of its own is named
    // after its index, COLUMN_0, while c and s keep theirs.
    EXPECT_EQ(table.guiLines,
              (QStringList{"GUI STRING_ENCODED COLUMN_0 Color Name",
                           "GUI COLOR_ENCODED c COLOR_SPEC%RGB Light",
                           "GUI OPTIONAL LOOKUP_CHOICE s Solid,1,solid.png%Dash,2 ID"}));
    EXPECT_FALSE(table.columns[0].defaultValue);
    EXPECT_EQ(table.columns[1].defaultValue, QString("153,204,204"));
    // The default is written as the shown text "Solid" but stored as the matching value, 1.
    EXPECT_EQ(table.columns[2].defaultValue, QString("1"));
    EXPECT_EQ(table.columns[2].choices[0].icon, "solid.png");
    // The raw string holds a backslash and an n, two characters that the parser turns into one
    // line break.
    EXPECT_EQ(table.rowDelimiter, '\n');
    EXPECT_FALSE(table.showLabel);
    EXPECT_THAT(table.columnDisplayOrder, ElementsAre(2, 0, 1));
    // Column 9 does not exist in a table of three, so only 2 is left.
    EXPECT_THAT(table.columnsToHide, ElementsAre(2));

    // An order that misses a column would lose its cells.
    EXPECT_THAT(settingsOf<TableSettings>("GUI_LINE_TABLE", "COL_DISPLAY_ORDER:1,1%Aa%TEXT%Bb%TEXT")
                    .columnDisplayOrder,
                ElementsAre(0, 1));
    // This type brings its own four columns and needs no configuration for them.
    EXPECT_EQ(settingsOf<TableSettings>("HTTPMULTIPART_TABLE", "").columns.size(), 4);
}

TEST(DefinitionSettings, OnlyTheTableOptionsAreOptions)
{
    // Options and headings share one list, so just the known option words may be taken out. NO_ADD
    // is one, but "X_Y:" only looks like one and has to remain a heading; taking it out would
    // shift the pairs of heading and type after it.
    const struct
    {
        QString config;
        QStringList headings;
    } cases[] = {
        {R"(F%"CHECKBOX F yes%no"%N%STRING)", {"F", "N"}},
        {R"(NO_ADD%ID%INT%NAME%STRING)", {"ID", "NAME"}},
        {R"(ROW_DELIM:;%START_ROWS:3%X_Y:%TEXT)", {"X_Y:"}},
    };
    for (const auto &c : cases) {
        const auto table = settingsOf<TableSettings>("GUI_LINE_TABLE", c.config);
        QStringList headings;
        for (const Parameter &column : table.columns)
            headings << column.prompt;
        EXPECT_EQ(headings, c.headings) << c.config;
    }
}

TEST(DefinitionSettings, TableValuesKeepEveryCellInItsPlace)
{
    // Three rows of two columns, with cells that are easily lost: empty ones, one at the very
    // start, a single space, a line break, and a text with both quotes and a semicolon.
    const QStringList cells = {"", "a b", "say \"x\";y", "", " ", "\n"};
    for (const QString &options : QStringList{"", "ROW_DELIM:;%", "ROW_DELIM:\\n%COL_DELIM:,%"}) {
        const auto table = settingsOf<TableSettings>("GUI_LINE_TABLE", options + "Aa%TEXT%Bb%TEXT");
        // The empty row added at the end is not expected back: getValueParts has to return the six
        // cells alone, whichever delimiters are in use.
        const QString value = table.getValueFromParts(cells + QStringList{"", ""});
        EXPECT_FALSE(value.startsWith(' '));
        EXPECT_EQ(table.getValueParts(value), cells) << value;
        // The display form must also lead back to exactly the stored text, or showing a table and
        // accepting it unchanged would alter its value.
        EXPECT_EQ(table.fromDisplayString(table.toDisplayString(value)), value);
    }

    const auto table =
        settingsOf<TableSettings>("GUI_LINE_TABLE", "ROW_DELIM:;%Aa%TEXT_ENCODED%Bb%TEXT");
    // The first row has one cell and is filled up to two columns, the quoted semicolon does not
    // end a row, and the one at the end opens no further row.
    EXPECT_EQ(table.getValueParts(R"(short;a "b;c";)"), (QStringList{"short", "", "a", "b;c"}));
    // Only the encoded column is decoded for display, and the cells are then joined with a comma.
    EXPECT_EQ(table.toDisplayString("a<space>b c"), "a b,c");
}

TEST(DefinitionSettings, ParameterSetsComeInlineOrFromFiles)
{
    // The folder and the set name together lead to this file: set Slow is looked for as Slow.vux
    // in the folder given by FILE.
    vuxtest::writeFile("sets/Slow.vux", "GUI INT STEPS Steps\n");
    // Fast has its lines inline, each quoted because of the percent signs in it. Slow has none, so
    // it refers to its file.
    const auto multi = settingsOf<MultiSettings>(
        "MULTIPARAMETER", "CONTROL:MODE%FILE:" + vuxtest::scratchPath("sets")
                              + R"(%SET:Fast%"GUI CHOICE A x%y A"%"DEFAULT_VALUE A y"%SET:Slow)");
    ASSERT_EQ(multi.sets.size(), 2);
    EXPECT_EQ(multi.sets[0].controlParameter, "MODE");
    EXPECT_EQ(multi.sets[0].configReference, "");
    // The inline lines are parsed as a small form, so the DEFAULT_VALUE line reaches A there.
    // value(0) yields an empty parameter if there is none, which fails the check without reading
    // past the end.
    EXPECT_EQ(multi.sets[0].form->parameters.value(0).defaultValue, QString("y"));
    EXPECT_TRUE(configLinesForChoice(multi.sets[1].configReference, "Slow")
                    .contains("GUI INT STEPS Steps"));
    // A choice is text and may contain slashes. They become underscores, so the result is a single
    // file name inside the given folder.
    EXPECT_EQ(choiceToControlFile("/sets", "../../etc/x"), "/sets/.._.._etc_x.vux");

    // Names and values alternate in one flat list. The comma, the line break and the empty value
    // must not shift the pairs.
    const QStringList pairs = {"A", "x,\ny", "B", ""};
    EXPECT_EQ(MultiSettings::getKeyValueList(MultiSettings::getValueFromList(pairs)), pairs);
}

TEST(DefinitionSettings, ReaderValues)
{
    // The dataset comes first and pairs of keyword and value follow. The format and the node
    // delimiter are picked out to their own places, which leaves USER and RETRIEVE_ALL_TABLE_NAMES
    // as the two extra directives.
    const Parameter parameter =
        define("FEATURE_TYPES", "$[DATASET],USER,$[NAME],RETRIEVE_ALL_TABLE_NAMES,YES,"
                                "_FORMAT_OVERRIDE_,POSTGIS,VUX_NODE_DELIMITER,.");
    const ReaderValueSettings &reader = parameter.choiceSettings.readerValueSettings();
    using Kind = ParameterOrConstant::Kind;
    // A value in the form $[NAME] refers to another parameter; anything else here is a constant.
    EXPECT_EQ(reader.dataset, (ParameterOrConstant{Kind::Parameter, "DATASET"}));
    EXPECT_EQ(reader.format, (ParameterOrConstant{Kind::Constant, "POSTGIS"}));
    EXPECT_EQ(reader.extraDirectives.size(), 2);
    // The directive is written USER, so the lookup disregards case.
    EXPECT_EQ(reader.option("user"), (ParameterOrConstant{Kind::Parameter, "NAME"}));
    EXPECT_EQ(parameter.settingsAs<TreeSettings>().nodeDelimiter, ".");
}

TEST(DefinitionSettings, Connections)
{
    // The configuration text is produced by the parser itself, since the percent sign in "100%
    // Maps" would otherwise act as a separator.
    guitype::NamedConnectionParser services;
    services.setWebServiceList({"100% Maps"});
    guitype::NamedConnectionParser exclusions;
    exclusions.setServicesToExcludeList({"Old Server"});
    const auto web = define("NAMED_CONNECTION", "\"Vux Server\"%" + services.writeConfigString()
                                                    + '%' + exclusions.writeConfigString())
                         .choiceSettings.webConnectionSettings();
    // The name that stands directly in the configuration and the one from the written list end up
    // in one list, in that order.
    EXPECT_EQ(web.services, (QStringList{"Vux Server", "100% Maps"}));
    EXPECT_EQ(web.excludedServices, (QStringList{"Old Server"}));

    const auto database = define("NAMED_CONNECTION", "FMT:POSTGIS%FAMILY:A<space>B%INCLUDE_EXPAND")
                              .choiceSettings.dbConnectionSettings();
    EXPECT_EQ(std::tie(database.format, database.family, database.allowEmbed),
              std::make_tuple(QString("POSTGIS"), QString("A B"), true));

    // When MODE is given twice, the later one replaces the earlier, so files are no longer
    // selectable.
    EXPECT_EQ(define("WEBFILE", "MODE:FILES_AND_FOLDERS%MODE:FOLDERS_ONLY")
                  .choiceSettings.dynamicObjectBrowserSettings()
                  .selectableKinds,
              QFlags(DynamicObjectBrowserSettings::SelectableKind::Folder));
    EXPECT_EQ(settingsOf<MultiSettings>("AUTHENTICATOR",
                                        "CONTAINER%ACTIVEDISCLOSUREGROUP%"
                                        "CONTAINER_TITLE%Use It%PROMPT_TYPE%NETWORK")
                  .authenticator.title,
              "Use It");
}

TEST(DefinitionSettings, EditorRecords)
{
    // Semicolons separate the records and commas their parts, so either character inside a value
    // is encoded and must be decoded only after the splitting. Decoded too early, "a<semicolon>b"
    // would break into two records.
    const auto sql =
        settingsOf<TextSettings>("TEXT_EDIT_SQL_CFG",
                                 "MODE,WHERE;DATASET,a<semicolon>b;CONNECTION_PARAMS,USER<comma>me")
            .editorSettingsAs<SqlTableSource>();
    EXPECT_EQ(sql.mode, SqlTableSource::Mode::WhereClause);
    EXPECT_EQ(sql.dataset, "a;b");
    EXPECT_EQ(sql.parameters.value("USER"), "me");

    EXPECT_TRUE(
        settingsOf<TextSettings>("TEXT_EDIT", "VUX_SUPPORTSNUMERIC%YES").showArithmeticEditor);
    EXPECT_FALSE(
        settingsOf<TextSettings>("TEXT_EDIT", "VUX_SUPPORTSNUMERIC%NO").showArithmeticEditor);

    guitype::GeometryPickParser geometry;
    // CUBE is not among the supported types and is left out without spoiling the others. The left
    // bound is the second number, -180, so the vertical bound comes first.
    geometry.parseConfigString("GEOM_TYPE:BOX,CUBE,LINE%INITIAL_BOUNDS:90.0,-180.0,-90.0,180.0");
    EXPECT_EQ(geometry.geometryTypes(), (QStringList{"BOX", "LINE"}));
    EXPECT_EQ(geometry.initialBounds().value().left, -180);
    // The same object is used again on purpose: one number that is not finite voids all four
    // bounds, and those from the earlier call may not remain.
    geometry.parseConfigString("INITIAL_BOUNDS:1,2,nan,4");
    EXPECT_FALSE(geometry.initialBounds());
}
