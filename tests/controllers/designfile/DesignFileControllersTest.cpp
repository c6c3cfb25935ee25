/*
 * Checks the design file settings, from the judgement of a seed file to the metafile that a choice
 * leads to, and the translations that follow from them. The validator is called directly for odd
 * inputs and then again through the writers' dialogs, where validityMessage reads the verdict. The
 * last tests go through translate to run the engine, which writes version 7 files but refuses
 * version 8 and NTX files with a message.
 */
#include "controllers/ControllerTestSupport.h"
#include "controllers/designfile/QVUXIgdsSeedVersionValidator.h"
#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"

#include <QDir>
#include <QElapsedTimer>

using namespace vuxtest;

namespace {

// The zero bytes after the first bring the file to 1024 bytes; the tests vary the first byte
// alone.
QString seedWithFirstByte(const QString &name, char first)
{
    return writeFile(name, QByteArray(1, first) + QByteArray(1023, '\0'));
}

// Asks GDAL where its data folder is, so that real seed files can be used; the answer ends in a
// line break, which has to be trimmed off before it can serve as a path.
QString gdalDataFile(const QString &name)
{
    return QDir(runGdalTool("gdal-config", {"--datadir"}).trimmed()).filePath(name);
}

ProgramRun translate(const QString &sourceFormat, const QString &source, const QString &destFormat,
                     const QString &destination, const QStringList &destMacros = {})
{
    QVUXGenerateRequest request;
    request.source = {sourceFormat, {source}, {}, {}};
    request.destination = {destFormat, {destination}, destMacros, {}};
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

/// Why the settings cannot be accepted, once the checks have settled; empty when they can.
QString validityMessage(const QVUXQueryDialog &dialog)
{
    QString message;
    // The OK button may lag behind this answer, so the helper waits until the two agree and
    // records a failure if they never do.
    const bool valid = dialog.queryView()->valid(true, &message);
    EXPECT_TRUE(
        waitUntil([&] { return button(dialog, QDialogButtonBox::Ok)->isEnabled() == valid; }));
    return valid ? QString() : message;
}

} // namespace

TEST(DesignFileControllers, SeedFilesAreJudgedByTheirFirstByte)
{
    const QString v7 = "A version 7 seed file was selected - please use a version 8 seed file.";
    const QString v8 = "A version 8 seed file was selected - please use a version 7 seed file.";
    const QString quoted = writeFile("a \"b\".dgn", QByteArray(1, char(201)));
    // First bytes up to 200 count as version 7 and 201 and above as version 8. As a signed char
    // 201 is -55, so the byte has to be compared unsigned. An empty file, a folder, a pipe and a
    // device of zeros pass for version 7 too. The quoted entry, with its inner quotes doubled,
    // heads a list of two files, and the first file decides.
    const struct
    {
        QString value, forVersion7, forVersion8;
    } cases[] = {
        {gdalDataFile("seed_2d.dgn"), "", v7},
        {gdalDataFile("seed_3d.dgn"), "", v7}, // its first byte is exactly 200
        {seedWithFirstByte("201.dgn", char(201)), v8, ""},
        {seedWithFirstByte("d0.dgn", char(0xD0)), v8, ""},
        {writeFile("empty.dgn", ""), "", v7},
        {QDir(scratchPath()).absolutePath(), "", v7},
        {makeFifo("fifo.dgn"), "", v7},
        {"/dev/zero", "", v7},
        {"\"" + QString(quoted).replace("\"", "\"\"") + "\",other.dgn", v8, ""},
        {scratchPath("missing.dgn"), "An invalid filename was entered.",
         "An invalid filename was entered."},
        {"", "A valid version 7 seed file is required.",
         "A valid version 8 seed file is required."},
    };
    for (const auto &[value, forVersion7, forVersion8] : cases) {
        SCOPED_TRACE(value);
        for (const bool version8 : {false, true}) {
            QString message;
            QElapsedTimer timer;
            timer.start();
            const bool valid = QVUXIgdsSeedVersionValidator(version8)(value, message);
            // Opening a pipe for reading normally blocks until something writes to it, so the time
            // limit shows that the validator does not wait for that.
            EXPECT_LT(timer.elapsed(), 5000);
            const QString &expected = version8 ? forVersion8 : forVersion7;
            EXPECT_EQ(valid, expected.isEmpty());
            EXPECT_EQ(message, expected);
        }
    }
}

// The wrong seed is entered first and the right one after it in the same box, so the test also
// shows that the complaint goes away. METAFILE and WRITING_TO_V8 are never typed; they come from
// the format.
TEST(DesignFileControllers, TheWritersCheckTheSeedAndNameTheirMetafile)
{
    const QString version8Seed = seedWithFirstByte("v8.dgn", char(0xD0));
    const QString version7Seed = gdalDataFile("seed_3d.dgn");

    auto macros = editSettings({.format = "IGDS", .isSource = false}, [&](QVUXQueryDialog &box) {
        typeValue(parameterWidget(box, "SEED_FILE"), version8Seed);
        EXPECT_EQ(validityMessage(box),
                  "A version 8 seed file was selected - please use a version 7 seed file.");
        typeValue(parameterWidget(box, "SEED_FILE"), version7Seed);
        EXPECT_EQ(validityMessage(box), "");
    });
    EXPECT_EQ(macros["SEED_FILE"], version7Seed);
    EXPECT_EQ(macros["METAFILE"], "IGDS");
    EXPECT_EQ(macros["WRITING_TO_V8"], "NO");

    // An empty cell library is left out of the settings; a chosen one stays.
    const QString library = writeFile("cells.cel", "cells");
    for (const QString &cells : {QString(), library}) {
        macros = editSettings({.format = "DGNV8", .isSource = false}, [&](QVUXQueryDialog &box) {
            typeValue(parameterWidget(box, "SEED_FILE"), version7Seed);
            EXPECT_EQ(validityMessage(box),
                      "A version 7 seed file was selected - please use a version 8 seed file.");
            typeValue(parameterWidget(box, "SEED_FILE"), version8Seed);
            typeValue(parameterWidget(box, "CELL_LIBRARY"), cells);
            EXPECT_EQ(validityMessage(box), "");
        });
        EXPECT_EQ(macros["METAFILE"], "DGNV8");
        EXPECT_EQ(macros["WRITING_TO_V8"], "YES");
        // Both checks are needed, because value gives an empty string for an absent macro as well
        // as for an empty one.
        EXPECT_EQ(macros.contains("CELL_LIBRARY"), !cells.isEmpty());
        EXPECT_EQ(macros.value("CELL_LIBRARY"), cells);
    }
}

TEST(DesignFileControllers, TheMetafileFollowsTheSchemaModeAndTheSplitField)
{
    auto macros = editSettings({.format = "GML2", .isSource = false},
                               [](QVUXQueryDialog &box) { clickButton(box, "Vorn Profile"); });
    EXPECT_EQ(macros["_OUT_SCHEMA_MODE"], "VORN_GML");
    EXPECT_EQ(macros["METAFILE"], "VORN_GML");

    // A stored Vorn profile names its metafile as soon as the form is made.
    const PromptDialog stored(
        {.format = "GML2", .directives = {"_OUT_SCHEMA_MODE", "VORN_GML"}, .isSource = false});
    // The first check comes before any click, so the name can only stem from the stored mode.
    // Fixed Schema must then replace it with GML2, which the macros show once the box is closed.
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
        EXPECT_EQ(box.queryView()->query()->toDict().value("METAFILE"), "VORN_GML");
        clickButton(box, "Fixed Schema");
        clickOk(box);
    });
    click(stored->settingsButton());
    EXPECT_EQ(stored.macros()["METAFILE"], "GML2");

    macros = editSettings({.format = "NTX"}, [](QVUXQueryDialog &box) {
        chooseText(parameterWidget(box, "_FIELDNAME"), "Feature Code");
    });
    EXPECT_EQ(macros["METAFILE"], "ntxByField");
    macros = editSettings({.format = "NTX"}, [](QVUXQueryDialog &box) {
        chooseText(parameterWidget(box, "_FIELDNAME"), "One Feature Type");
    });
    EXPECT_EQ(macros["METAFILE"], "ntx");
}

TEST(DesignFileControllers, LevelNamesAreUsedWhereTheMetafileReadsThem)
{
    const QList<std::pair<QString, QString>> cases = {
        {"Level Names", "YES"}, {"Level Names, Scanned First", "YES"}, {"Level Numbers", "NO"}};
    for (const auto &choiceAndUse : cases) {
        const QString choice = choiceAndUse.first;
        const auto macros = editSettings({.format = "DGNV8"}, [&](QVUXQueryDialog &box) {
            chooseText(parameterWidget(box, "METAFILE"), choice);
        });
        EXPECT_EQ(macros["USE_LEVEL_NAMES"], choiceAndUse.second) << choice;
    }
    // The callback does nothing, so NO is what IGDS gives when its settings are accepted
    // untouched.
    EXPECT_EQ(editSettings({.format = "IGDS"}, [](QVUXQueryDialog &) {})["USE_LEVEL_NAMES"], "NO");
}

TEST(DesignFileControllers, VersionSevenFilesAreWrittenOnTheChosenSeedAndReadBack)
{
    const QString seed = gdalDataFile("seed_3d.dgn");
    const QString output = scratchPath("out.dgn");
    // Settings for the engine carry the prefix Dest for the destination, whereas the dialogs name
    // the same setting SEED_FILE.
    const ProgramRun run =
        translate("GEOJSON", writeParks(), "IGDS", output, {"DestSEED_FILE", seed});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // The 3D seed makes a 3D file, whose first byte is that of the seed.
    EXPECT_EQ(readFile(output).left(1), QByteArray(1, char(200)));
    EXPECT_TRUE(featureDump(output).contains("LINESTRING Z (30 30 0,30 30 0)"));
}

TEST(DesignFileControllers, FormatsThatNoLibraryHereDrivesFailAtOnceAndSaySo)
{
    const QString parks = writeParks();
    const struct
    {
        QString sourceFormat, source, destFormat, destination, message;
    } cases[] = {
        {"GEOJSON", parks, "DGNV8", scratchPath("o.dgn"),
         "Version 8 design files cannot be written on this system."},
        {"DGNV8", writeFile("in.dgn", "x"), "GEOJSON", scratchPath("o.json"),
         "Version 8 design files cannot be read on this system."},
        {"NTX", writeFile("in.ntx", "x"), "NULL", {}, "NTX files cannot be read on this system."},
    };
    // Each case must end with exit code 1 and its own message, so a failure for some other reason
    // does not pass.
    for (const auto &[sourceFormat, source, destFormat, destination, message] : cases) {
        const ProgramRun run = translate(sourceFormat, source, destFormat, destination);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.log.contains(message)) << run.log;
    }
    EXPECT_FALSE(QFileInfo::exists(scratchPath("o.dgn")));
    EXPECT_FALSE(QFileInfo::exists(scratchPath("o.json")));
}
