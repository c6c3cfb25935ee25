/*
 * Shows a read-only list of point components that follows the form's VERSION parameter. A table of
 * component names per version is built once; each version change looks up its list and puts it
 * into the model behind the view. The view takes the place of the FIXED_COMPONENTS parameter
 * inside its group.
 */
#include "controllers/pointcloud/QVUXLasDestController.h"

#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QStringListModel>

namespace {

const QVUXControllerFactoryImp<QVUXLasDestController> factory("las_out");

QHash<QString, QStringList> makeFixedComponents()
{
    // Marks components that depend on the data, so their labels are translated text and not bare
    // component names.
    const auto ifPresent = [](const char *name) {
        return QVUXLasDestController::tr("%1 (if present)").arg(QString::fromLatin1(name));
    };
    const QStringList base{"x", "y", "z", "intensity", "return", "number_of_returns"};
    const QStringList tail{ifPresent("gps_time"), ifPresent("color_red"), ifPresent("color_green"),
                           ifPresent("color_blue")};
    // Shared by four of the versions below: 6 base, 6 own and 4 tail entries make 16. Version 1.0
    // has 16 too, with file_marker but no point_source_id; 1.4 has 18.
    const QStringList version11 =
        base + QStringList{"scan_direction", "flight_line_edge", "classification",
                           "angle",          "user_data",        "point_source_id"}
        + tail;
    return {
        {"1.0", base
                    + QStringList{"scan_direction", "flight_line_edge", "classification", "angle",
                                  "file_marker", "user_data"}
                    + tail},
        {"1.1", version11},
        {"1.2", version11},
        {"1.3", version11},
        {"1.4-legacy-compatible", version11},
        {"1.4", base
                    + QStringList{ifPresent("classification_flags"), ifPresent("scanner_channel"),
                                  "flight_line_edge", "scan_direction", "classification",
                                  "user_data", "angle", "point_source_id"}
                    + tail},
    };
}

} // namespace

QVUXLasDestController::QVUXLasDestController()
    : components_(std::make_unique<QStringListModel>())
{}

// Defined here because unique_ptr needs the complete QStringListModel to delete it, and the header
// only declares that class.
QVUXLasDestController::~QVUXLasDestController() = default;

QStringList QVUXLasDestController::fixedComponents(const QString &version)
{
    // Built on the first call and then kept, so the labels stay in the language that was active at
    // that moment.
    static const QHash<QString, QStringList> table = makeFixedComponents();
    // The key must match exactly; another version text yields an empty list and so an empty table.
    return table.value(version);
}

void QVUXLasDestController::initQueryView(QVUXQueryView *view)
{
    auto *table = new QTableView(view);
    // A view does not take ownership of its model; the controller keeps it.
    table->setModel(components_.get());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAlternatingRowColors(true);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setTabKeyNavigation(false);
    // Rows as high as those of the system's other tables.
    table->verticalHeader()->setDefaultSectionSize(
        QVUXTableView().verticalHeader()->defaultSectionSize());
    table->verticalHeader()->hide();

    auto *group = qobject_cast<QVUXParameterGroup *>(view->parameterNamed("FIXED_GROUP"));
    QVUXParameter *fixed = view->parameterNamed("FIXED_COMPONENTS");
    // Both parameters are needed to place the table; otherwise it stays hidden and the form's own
    // field remains.
    if (group && fixed) {
        group->forceExpandable(true);
        fixed->hide();
        group->getGroupLayout().addWidget(table, 0, 0);
    } else {
        table->hide();
    }

    if (QVUXParameter *version = view->parameterNamed("VERSION")) {
        connect(version, &QVUXParameter::valueChanged, this,
                &QVUXLasDestController::onVersionParamChanged);
        // The signal reports only later changes, so the list for the current version is filled in
        // here.
        onVersionParamChanged(version->parameter()->displayValueString());
    }
}

void QVUXLasDestController::onVersionParamChanged(const QString &version)
{
    components_->setStringList(fixedComponents(version));
}
