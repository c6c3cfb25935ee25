/*
 * Runs a Python script to write a small trace file, opens it through the VUX_SEGY driver and
 * checks that the layer's feature count follows whichever filters are set.
 */
#include "support/EngineRuns.h"
#include "support/TestSupport.h"
#include "vux/gdal/OwnDrivers.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

using namespace vuxtest;

TEST(SegyLayer, AFilteredCountCountsOnlyTheTracesThatPass)
{
    const QString path = scratchPath("counted.sgy");
    const ProgramRun run = runProgram(
        "/usr/bin/python3", {sourcePath("tests/controllers/database/write_segy.py"), path});
    ASSERT_EQ(run.exitCode, 0) << run.log;

    vuxgdal::registerDrivers();
    const char *const drivers[] = {"VUX_SEGY", nullptr};
    const GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers));
    ASSERT_TRUE(dataset);
    OGRLayer &traces = *dataset->GetLayer(0);
    EXPECT_EQ(traces.GetFeatureCount(), 3);
    EXPECT_TRUE(traces.TestCapability(OLCFastFeatureCount));

    traces.SetAttributeFilter("trace > 1");
    EXPECT_EQ(traces.GetFeatureCount(), 2);
    EXPECT_FALSE(traces.TestCapability(OLCFastFeatureCount));
    // The rectangle joins the attribute filter still in force, so the count falls from three
    // traces to two and then to one.
    traces.SetSpatialFilterRect(999, 1999, 1001.5, 2001.5);
    EXPECT_EQ(traces.GetFeatureCount(), 1);
}
