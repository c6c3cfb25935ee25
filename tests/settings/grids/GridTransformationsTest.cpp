/*
 * Tests GridTransformationService directly, without any widgets: what it lists, how an override
 * replaces a transformation's grids and fallback until it is reverted, and what it refuses. The
 * service is a single instance that keeps the overrides in a file, so the tests check both the
 * returned status and the state of that file. After a failure the reason is taken from
 * lastError().
 */
#include "GridFixture.h"

#include <QFile>

using namespace vuxtest;
using namespace gridtest;

namespace {

// Checks neither the type nor the path, so the tests can also use it to build entries that the
// service must refuse.
QVUXGridShiftOptionGridList oneGrid(const QString &type, const QString &path, bool forward = true)
{
    QVUXGridShiftOptionGridList grids;
    grids.emplace_back(type, path, forward);
    return grids;
}

} // namespace

TEST(GridTransformations, ListsTheGridTransformationsWithTheirGridsAndOthersByMethod)
{
    QList<GridTransformationDefinition> found;
    ASSERT_EQ(GridTransformationService::instance().definitions({}, {}, found), VUX_Success);
    // The counts prove that the loop met both kinds; without them its checks would also pass on a
    // list that lacks one of them.
    int geocentric = 0;
    int other = 0;
    for (const GridTransformationDefinition &definition : found) {
        EXPECT_EQ(definition.state, GridTransformationDefinition::Original) << definition.name;
        if (definition.method != GridTransformationService::kGridInterpolation) {
            EXPECT_TRUE(definition.gridFiles.isEmpty()) << definition.name;
            ++other;
        } else if (!definition.gridFiles.isEmpty()
                   && definition.gridFiles[0].typeName
                          == GridTransformationService::kGeocentricType)
            ++geocentric;
    }
    EXPECT_GT(other, 0);
    EXPECT_GT(geocentric, 0);
    EXPECT_FALSE(ntv2Transformation().gridFiles[0].path.isEmpty());
}

TEST(GridTransformations, AnOverrideIsListedUntilItIsReverted)
{
    auto &service = GridTransformationService::instance();
    const GridTransformationDefinition original = ntv2Transformation();
    const QString grid = writeNtv2("grids/local.gsb");
    QList<GridTransformationDefinition> all;
    service.definitions({}, {}, all);
    // A transformation cannot be its own fallback, so the first of the list is taken when the last
    // is the one under test. The list has entries, since ntv2Transformation() above would have
    // thrown otherwise.
    const QString fallback = all.last().name == original.name ? all.first().name : all.last().name;

    // The direction is given as reverse, because forward is the usual value and would not show
    // whether the direction is stored.
    ASSERT_EQ(service.overrideDefinition(original.name, oneGrid("NTv2", grid, false), fallback),
              VUX_Success)
        << service.lastError();
    const GridTransformationDefinition overridden = definitionNamed(original.name);
    EXPECT_EQ(overridden.state, GridTransformationDefinition::Overridden);
    EXPECT_EQ(overridden.fallback, fallback);
    EXPECT_EQ(overridden.gridFiles, (QList<GridFileEntry>{{"NTv2", grid, false}}));

    ASSERT_EQ(service.revert(original.name), VUX_Success);
    const GridTransformationDefinition reverted = definitionNamed(original.name);
    EXPECT_EQ(reverted.state, GridTransformationDefinition::Original);
    EXPECT_EQ(reverted.gridFiles, original.gridFiles);
    // The first revert removed the override, so a second one finds nothing to undo and fails.
    EXPECT_EQ(service.revert(original.name), VUX_Failure);
}

TEST(GridTransformations, RefusesBadFilesAndFallbacksAndStoresNothing)
{
    auto &service = GridTransformationService::instance();
    const QString name = ntv2Transformation().name;
    const QString good = writeNtv2("grids/good.gsb");
    // The length is given because the data is binary: the 8 bytes of the PNG signature and four
    // zeros as text make 12.
    const QString foreign = writeFile("grids/photo.gsb", QByteArray("\x89PNG\r\n\x1a\n0000", 12));
    const QString empty = writeFile("grids/empty.gsb", {});
    // The files written above have created this folder, so it is refused for not being a file and
    // not for being missing.
    const QString folder = scratchPath("grids");

    // Each case spoils one thing and names a piece of the expected error, so that a refusal for
    // another reason does not pass. GTiff is a known type that the good NTv2 file does not match,
    // while Shape is not known at all.
    const struct
    {
        QString type;
        QString path;
        QString fallback;
        const char *reason;
    } cases[] = {
        {"NTv2", scratchPath("grids/missing.gsb"), {}, "does not exist"},
        {"NTv2", folder, {}, "is not a file"},
        {"NTv2", empty, {}, "is empty"},
        {"NTv2", foreign, {}, "is not a grid file of type NTv2"},
        {"GTiff", good, {}, "is not a grid file of type GTiff"},
        {"Shape", good, {}, "no known type"},
        {"NTv2", good, "No Such Transformation", "cannot be the fallback"},
        {"NTv2", good, name, "cannot be the fallback"},
    };
    for (const auto &bad : cases) {
        EXPECT_EQ(service.overrideDefinition(name, oneGrid(bad.type, bad.path), bad.fallback),
                  VUX_Failure)
            << bad.reason;
        EXPECT_TRUE(service.lastError().contains(QLatin1String(bad.reason))) << service.lastError();
    }
    // An empty list of grids is refused too; going back to the original is the task of revert().
    EXPECT_EQ(service.overrideDefinition(name, QVUXGridShiftOptionGridList(), {}), VUX_Failure);
    EXPECT_EQ(service.overrideDefinition("No Such Transformation", oneGrid("NTv2", good), {}),
              VUX_Failure);
    // None of the refused calls above may leave a store behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(GridTransformationService::overridesFile()));
}

TEST(GridTransformations, ADamagedStoreIsReportedAndLeftAsItWas)
{
    auto &service = GridTransformationService::instance();
    // Looked up before the store is damaged: the lookup goes through definitions(), which fails
    // from then on.
    const QString name = ntv2Transformation().name;
    const QByteArray damaged = "{\"overrides\": [ {\"name\": ";
    const QString store = GridTransformationService::overridesFile();
    {
        // The block ends the life of the file object, which flushes and closes it before the
        // service reads the store.
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }

    QList<GridTransformationDefinition> found;
    EXPECT_EQ(service.definitions({}, {}, found), VUX_Failure);
    EXPECT_TRUE(service.lastError().contains("damaged")) << service.lastError();
    const QString grid = writeNtv2("grids/local.gsb");
    // The grid file is good, so the store is the reason for the failure. Starting again from an
    // empty list would overwrite what is left of the old overrides.
    EXPECT_EQ(service.overrideDefinition(name, oneGrid("NTv2", grid), {}), VUX_Failure);
    EXPECT_EQ(readFile(store), damaged);
}
