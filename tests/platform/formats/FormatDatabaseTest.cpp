/*
 * Tests the format database from its files up to the models that list formats. The first test
 * parses the settings of each format and compares them with the driver rules that use them. The
 * later ones put custom and broken files into the user's formats folder and then ask for
 * properties, connections and filtered models. Models made before a file is written see it after
 * updateFormats().
 */
#include "platform/formats/CustomFormats.h"
#include "platform/formats/FormatConnections.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/FormatUtil.h"
#include "platform/formats/QVUXFormatModel.h"
#include "platform/paramdef/Parser.h"
#include "platform/parammodel/Form.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>

using namespace ui::param;
using namespace ui::param::model;
using testing::IsEmpty;

namespace {

// Collects the names written as $[NAME] or $[NAME:QUERY]: "$[HOST:QUERY]" gives HOST. A name used
// in several rules counts once.
QSet<QString> referencesIn(const QStringList &lines)
{
    QSet<QString> names;
    for (auto matches =
             QRegularExpression(R"(\$\[(\w+)(?::QUERY)?\])").globalMatch(lines.join('\n'));
         matches.hasNext();)
        names << matches.next().captured(1);
    return names;
}

QStringList namesIn(const QVUXFormatModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, QVUXFormatModel::ShortNameColumn).data().toString();
    // Sorted, so that the comparisons do not depend on the order of the model's rows.
    names.sort();
    return names;
}

TEST(FormatFiles, EverySettingParsesAndReachesTheDriver)
{
    const QStringList formats = FormatUtil::instance()->formatNames();
    // Without this, an empty database would pass, as the loop below would have nothing to check.
    ASSERT_GE(formats.size(), 12);
    // Settings with these names may be missing from the driver rules.
    const QRegularExpression builtIn("^(TABLELIST|NAMED_CONNECTION|DATASET|.*SEARCH_ENVELOPE.*)$");
    for (const QString &format : formats) {
        const auto metafile = QVUXFormatMetafile::instance(format);
        for (const FormatDirection direction : {FormatDirection::Reader, FormatDirection::Writer}) {
            QList<def::ParseError> errors;
            // The connection lines are parsed together with the settings of one direction, as a
            // single form.
            const def::Form form = def::parseForm(
                metafile.settingsLines(direction) + metafile.connectionLines(), &errors);
            EXPECT_TRUE(errors.isEmpty()) << format << ": " << errors.value(0).reason;
            EXPECT_TRUE(form.unclaimedDefaults.isEmpty()) << format;

            const QStringList rules = metafile.driverRules(direction);
            // Nothing reaches a driver that the format lacks.
            if (rules.isEmpty() || !rules.filter(QRegularExpression("^UNAVAILABLE ")).isEmpty())
                continue;
            // Joins the FORM_ONLY rules and splits them into words, so "FORM_ONLY A B" excuses
            // both A and B from reaching the driver.
            const QStringList formOnly =
                rules.filter(QRegularExpression("^FORM_ONLY ")).join(' ').split(' ');
            // Begins with the names that the rules refer to. Each setting found is taken out, and
            // what remains at the end is a reference to a setting that the form does not have.
            QSet<QString> unmatched = referencesIn(rules);
            for (const def::Parameter &setting : form.parameters) {
                // The removal must stay first in this condition: placed after another test, it
                // would be skipped whenever that test is true, and the name would be left over as
                // unmatched. A second setting of the same name finds it gone and fails, unless one
                // of the exceptions covers it.
                EXPECT_TRUE(unmatched.remove(setting.name) || setting.name.contains(builtIn)
                            || formOnly.contains(setting.name) || setting.is<def::GroupSettings>()
                            || setting.is<def::MessageSettings>())
                    << format << " ignores " << setting.name;
            }
            // Rules may refer to DATASET even when the form has no such setting.
            unmatched.remove("DATASET");
            // A read command's constraints reach the rules as settings of their own names.
            for (auto it = unmatched.begin(); it != unmatched.end();)
                it = it->startsWith("vux_") ? unmatched.erase(it) : std::next(it);
            EXPECT_EQ(QStringList(unmatched.values()), QStringList()) << format;
        }
    }
}

TEST(FormatUtil, AnswersForKnownAndUnknownFormats)
{
    const FormatUtil *util = FormatUtil::instance();
    EXPECT_EQ(util->longName("SHAPEFILE"), "Shapefile");
    EXPECT_EQ(util->formatExtensions("KML21"), QSet<QString>({"kml", "kmz"}));
    // XLSXR can be read but not written, so it has an error for one direction only, and its writer
    // help is empty.
    EXPECT_TRUE(util->errorMessages("XLSXR", FormatDirection::Reader).isEmpty());
    EXPECT_TRUE(util->errorMessages("XLSXR", FormatDirection::Writer)
                    .contains(FormatUtil::Error::WrongDirection));
    EXPECT_EQ(util->helpContext("XLSXR", FormatUtil::HelpContentType::WriterOverview), "");
    EXPECT_EQ(QVUXFormatMetafileParameter("POSTGIS", "FEATURE_TYPE_NAME", FormatDirection::Writer),
              "Table");
    EXPECT_TRUE(QVUXFormatProperties("WFS")["READER_FORMAT_PARAMETER"].contains(
        "NETWORK_AUTHENTICATION,always"));

    // Unknown formats give empty answers, or the fallback that the caller passed.
    EXPECT_EQ(util->longName("NO_SUCH"), "");
    EXPECT_EQ(getFormatProperty("NO_SUCH", "VISIBLE", "fallback"), "fallback");
    EXPECT_THAT(getFormatProperties("NO_SUCH", true), IsEmpty());
}

TEST(FormatUtil, SkipsFaultyUserFilesAndKeepsItsOwnFormats)
{
    const QDir folder = getFormatsDir();
    vuxtest::writeFile(folder.filePath("A.vxf"), "FORMAT_LONG_NAME A\n[nonsense]\n");
    vuxtest::writeFile(folder.filePath("B.vxf"), "FORMAT_LONG_NAME B\nINCLUDE missing\n");
    // Takes the name of a format that the database already has, in lower case; the existing CSV2
    // must win.
    vuxtest::writeFile(folder.filePath("csv.vxs"), "VXS_FORMATNAME csv2\nREADER_TYPE GML\n");
    vuxtest::writeFile(folder.filePath("noise.vxs"), QByteArray(100, '\xff'));

    const FormatUtil *util = FormatUtil::instance();
    EXPECT_FALSE(util->formatExists("A") || util->formatExists("B") || util->isUserVXS("CSV2"));
    // One message for each of the four files.
    EXPECT_EQ(vuxtest::loggedText().count("was skipped"), 4);
}

TEST(FormatUtil, ACustomFormatShowsOnlyItsExposedSettings)
{
    // Two settings get a default, but only CSV2_IN_X_FIELD is published. The form therefore shows
    // one parameter, while FIELD_NAMES_LINE, hidden and without its CSV2_IN_ prefix, still carries
    // its 0 into the result.
    const QString path = vuxtest::writeFile(getFormatsDir().filePath("Mine.vxs"),
                                            "READER_TYPE CSV2\n"
                                            "DEFAULT_MACRO CSV2_IN_X_FIELD lon\n"
                                            "DEFAULT_MACRO CSV2_IN_FIELD_NAMES_LINE 0\n"
                                            "#! SOURCE_PARAMETER AUTO_PUBLISH CSV2_IN_X_FIELD\n"
                                            "VXS_FORMATNAME mine\nVXS_LONGNAME My Survey\n");
    vuxtest::writeFile(getFormatsDir().filePath("Lost.vxs"),
                       "READER_TYPE GONE\nVXS_FORMATNAME LOST\n");

    EXPECT_EQ(getFormatProperty("MINE", "VXS_FILE"), path);
    EXPECT_EQ(QVUXFormatDatasetType("MINE"), "FILEDIR");
    const Form form(getFormatProperties("MINE", true));
    ASSERT_EQ(form.visibleParameters().size(), 1);
    EXPECT_EQ(form.visibleParameters().first()->value(), "lon");
    EXPECT_EQ(form.toDict()["FIELD_NAMES_LINE"], "0");
    // A custom format whose base is missing can still be asked about, and its first error names
    // that base.
    EXPECT_TRUE(FormatUtil::instance()
                    ->errorMessages("LOST", FormatDirection::Reader)
                    .first()
                    .contains("GONE"));
}

TEST(FormatConnections, FamiliesLeadToTheirFormsAndFormats)
{
    EXPECT_EQ(getDbFamilyList(), QStringList({"Oracle", "PostgreSQL", "SQLite"}));
    EXPECT_EQ(getFormatForFamily("PostgreSQL"), "POSTGIS");
    EXPECT_EQ(getNamedConnectionParameterName("POSTGIS", false), "NAMED_CONNECTION");
    EXPECT_EQ(getNamedConnectionParameterName("CSV2", true), "");
    // Null for a format without named connections, so callers must check before they use the form.
    EXPECT_EQ(getNamedConnectionQuery("CSV2"), nullptr);
    EXPECT_EQ(getNamedConnectionQuery("POSTGIS")->toDict()["PORT"], "5432");
    EXPECT_TRUE(getNCMacros("POSTGIS", getFormatProperties("POSTGIS", true)).contains("HOST"));
    // A form with just a HOST line yields no macros, although HOST is among those of the full
    // POSTGIS form.
    EXPECT_THAT(getNCMacros("POSTGIS", {"GUI TEXT HOST Host"}), IsEmpty());

    const auto sqlite = getNamedConnectionQuery("SQLITE3");
    // Changes the form in place. The second call has to undo the first, so DATASET goes from
    // MULTIFILE back to FILENAME.
    convertNamedConnectionDataset(*sqlite, true);
    EXPECT_EQ(sqlite->parameterByName("DATASET")->type(), "MULTIFILE");
    convertNamedConnectionDataset(*sqlite, false);
    EXPECT_EQ(sqlite->parameterByName("DATASET")->type(), "FILENAME");
}

TEST(FormatModel, FiltersByDirectionListAndTypeAndFollowsTheDatabase)
{
    using Kind = QVUXFormatModel::Kind;
    using List = FormatFilter::ListMode;
    // Declared first so that it outlives the references to models used below.
    QObject owner;
    const auto model = [&](FormatGalleryMode mode, const FormatFilter &filter,
                           Kind kind = Kind::Gallery) -> auto &
    {
        auto *made = QVUXFormatModel::getFilteredFormatModel(mode, kind, filter, &owner);
        // As a child of the model, the tester keeps watching its changes, including the update at
        // the end, and is deleted with it.
        new QAbstractItemModelTester(made, QAbstractItemModelTester::FailureReportingMode::Warning,
                                     made);
        return *made;
    };
    const auto readers = FormatGalleryMode::Readers;

    // GML is let through besides the listed names, while XLSXR drops out because it cannot write.
    EXPECT_EQ(namesIn(model(FormatGalleryMode::Writers, {List::Only, {"XLSXR", "NULL"}, "GML"})),
              QStringList({"GML", "NULL"}));
    EXPECT_EQ(namesIn(model(readers, {List::Type, {"web"}})),
              QStringList({"BINGMAPS", "GSI_WMTS", "HERE", "MAPBOX_WMTS", "OGCAPI", "STAMEN",
                           "TRAMIKONLINE", "WFS", "WMS", "WMTS", "XYZ_TILES"}));
    // The completer kind adds a row for browsing, which the filter does not remove.
    EXPECT_EQ(namesIn(model(readers, {List::Only, {"WFS"}}, Kind::Completer)),
              QStringList({FormatUtil::browseEntryText(), "WFS"}));

    // A reader or writer that this system lacks is no "Yes".
    const QVUXFormatModel &both =
        model(FormatGalleryMode::ReadersAndWriters, {List::Only, {"DGNV8", "IGDS"}});
    QStringList marks;
    for (int row = 0; row < both.rowCount(); ++row) {
        // Builds "NAME read/write" from three columns, so "DGNV8 /" means that both marks are
        // blank.
        marks << both.index(row, QVUXFormatModel::ShortNameColumn).data().toString() + ' '
                     + both.index(row, QVUXFormatModel::ReadColumn).data().toString() + '/'
                     + both.index(row, QVUXFormatModel::WriteColumn).data().toString();
    }
    marks.sort();
    EXPECT_EQ(marks, QStringList({"DGNV8 /", "IGDS Yes/Yes"}));

    // Both models are made before SHY exists, to show that the update reaches models already in
    // use.
    const QVUXFormatModel &visible = model(readers, {List::Exclude, {"GML"}});
    const QVUXFormatModel &all = model(readers, {}, Kind::GalleryWithHiddenFormats);
    vuxtest::writeFile(getFormatsDir().filePath("SHY.vxf"),
                       "FORMAT_LONG_NAME Shy\nVISIBLE NO\n[reader]\nDRIVER CSV\n");
    QVUXFormatModel::updateFormats();
    EXPECT_TRUE(all.isFormatInModel("SHY"));
    // SHY is kept out by VISIBLE NO and GML by the filter; NULL, which the writers' model listed,
    // is no reader.
    EXPECT_FALSE(visible.isFormatInModel("SHY") || visible.isFormatInModel("GML")
                 || visible.isFormatInModel("NULL"));
}

} // namespace
