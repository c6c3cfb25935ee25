/*
 * Checks the E57 writer's form, where a table of components and elements stands in for the
 * COMPONENT_MAP parameter. Changes are made on either side, by editing the table's model or by
 * setting the parameter as a preset does, and the tests then compare the other side.
 */
#include "controllers/ControllerTestSupport.h"
#include "controllers/pointcloud/QVUXPCComponentDelegate.h"
#include "platform/core/Qapt.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QStandardItemModel>

using namespace vuxtest;

namespace {

// Column 0 is the component and column 1 the element, the reverse of the order in the stored
// pairs.
QStandardItemModel *elementTable(const QWidget &dialog)
{
    return qobject_cast<QStandardItemModel *>(
        child<QVUXTableWidget>(dialog, "Component_Map")->model());
}

} // namespace

TEST(E57Writer, NewRowsProposeTheNextComponentAndItsElement)
{
    const auto macros = editSettings({.format = "E57", .isSource = false}, [](QVUXQueryDialog
                                                                                  &box) {
        QStandardItemModel *model = elementTable(box);
        EXPECT_EQ(rowsOf(model), QStringList({"x=cartesianX", "y=cartesianY", "z=cartesianZ"}));
        // The rows are appended blank and the form fills them in. Each proposal depends on the
        // components already listed, so the second row moves on from intensity to color_red.
        for (int i = 0; i < 2; ++i)
            model->appendRow({new QStandardItem, new QStandardItem});
        EXPECT_EQ(rowsOf(model).mid(3), QStringList({"intensity=intensity", "color_red=colorRed"}));
        EXPECT_EQ(model->index(4, 0).data(QVUXPCComponentDelegate::kValueRole).toString(),
                  "color_red");
        EXPECT_FALSE(parameterWidget(box, "COMPONENT_MAP")->isVisible());
    });
    EXPECT_EQ(macros["COMPONENT_MAP"],
              "cartesianX,x,cartesianY,y,cartesianZ,z,intensity,intensity,colorRed,color_red");
}

TEST(E57Writer, TheTableAndTheMapFollowEachOther)
{
    const QStringList lines{"GUI CONTROLLER e57_out",
                            "GUI NAMEDGROUP COMPONENT_MAP_GROUP COMPONENT_MAP Elements",
                            "GUI OPTIONAL TEXT COMPONENT_MAP Components:"};
    // When an element is named twice the later pair wins: "a,x,a,y" leaves the single row "y=a"
    // and is written as "a,y". Setting the written text again must not change it, which the loop
    // checks last.
    const struct
    {
        QString stored;
        QStringList rows;
        QString written;
    } cases[] = {
        {"a,x,b,y", {"x=a", "y=b"}, "a,x,b,y"},
        // Names are decoded once on reading, so that each opening writes them alike.
        {QVUXQaptEncode("my name") + ",x", {"x=my name"}, QVUXQaptEncode("my name") + ",x"},
        {"a,x,a,y", {"y=a"}, "a,y"},
        {"", {}, ""},
    };
    for (const auto &[stored, rows, written] : cases) {
        FormDialog form(lines);
        form.widget("COMPONENT_MAP")->setToValue(stored); // as a preset does
        EXPECT_EQ(rowsOf(elementTable(form.dialog)), rows) << stored;
        EXPECT_EQ(form.value("COMPONENT_MAP"), written) << stored;
        form.widget("COMPONENT_MAP")->setToValue(written);
        EXPECT_EQ(form.value("COMPONENT_MAP"), written) << stored;
    }

    // A half-filled row is marked and left out; a component change renames only a default name.
    FormDialog form(lines);
    form.widget("COMPONENT_MAP")->setToValue("cartesianX,x,myX,z");
    QStandardItemModel *model = elementTable(form.dialog);
    auto *components = child<QVUXPCComponentDelegate>(form.dialog);
    // The signal is emitted by hand with the old and the new component, so the component cells
    // keep their texts. cartesianX is the default name for x and becomes cartesianY, while myX is
    // no default name and stays.
    emit components->modelSet(model->index(0, 0), "x", "y");
    emit components->modelSet(model->index(1, 0), "z", "y");
    EXPECT_EQ(rowsOf(model), QStringList({"x=cartesianY", "z=myX"}));
    // Emptying the element leaves row 1 with a component only, so its pair drops out of the map.
    model->setData(model->index(1, 1), "");
    EXPECT_EQ(model->index(1, 1).data(ItemRole::Valid), QVariant(false));
    EXPECT_EQ(form.value("COMPONENT_MAP"), "cartesianY,x");

    // Without its group the form keeps the parameter's own editor.
    const FormDialog plain({"GUI CONTROLLER e57_out", "GUI OPTIONAL TEXT COMPONENT_MAP Map:"});
    EXPECT_TRUE(plain.widget("COMPONENT_MAP")->isVisible());
    EXPECT_FALSE(child<QVUXTableWidget>(plain.dialog, "Component_Map")->isVisible());
}
