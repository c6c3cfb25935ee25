#include "controllers/ControllerTestSupport.h"
#include "controllers/database/AwsQueryViewController.h"

using namespace vuxtest;

/// A user's own format file may leave out what a controller expects: the form still opens, works
/// and can be accepted.
TEST(ControllersWithoutTheirWidgets, TheFormStillOpensAndIsAccepted)
{
    const QStringList keys{"gml2_out",
                           "ntx_in",
                           "igds_in",
                           "dgnv8_in",
                           "igds_out",
                           "dgnv8_out",
                           "mge_in",
                           "mge_out",
                           "segy_in",
                           "spatialware_in",
                           "spatialware_out",
                           "sworldswaf",
                           "gdq",
                           "las_out",
                           "oraclepointcloud",
                           "pointcloudxyz_in",
                           "pointcloudxyz_out",
                           "cat_in",
                           "e57_in",
                           "e57_out"};
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        FormDialog form({"GUI CONTROLLER " + key, "GUI OPTIONAL TEXT OTHER Other:"});
        EXPECT_EQ(form.view().controller()->name(), key);
        form.type("OTHER", "changed");
        // The database forms are built by their controllers, and ask for their database.
        if (QStringList{"mge_in", "mge_out", "spatialware_in", "spatialware_out"}.contains(key)) {
            clickCancel(form.dialog);
            continue;
        }
        EXPECT_EQ(validityMessageOf(form.dialog), "");
        clickOk(form.dialog);
    }

    ui::param::model::Form form(QStringList{"GUI OPTIONAL TEXT AWS_ACCESS_KEY Key:"});
    QVUXQueryView view(form);
    AwsQueryViewController accessKeys;
    accessKeys.initQueryView(&view);
}
