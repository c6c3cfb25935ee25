/*
 * Drives one layer field through showDialog() twice. With no provider around, the call must end in
 * a message and leave the default value alone; with a local provider in place, its reply becomes
 * the new value.
 */
#include "paramwidgets/datasets/QVUXParameterVornLayer.h"
#include "platform/widgets/pickers/VornLayerProvider.h"
#include "support/FormTestSupport.h"

using namespace vuxtest;

TEST(VornLayer, AsksTheProviderIfThereIsOne)
{
    FormDialog form({"DEFAULT_MACRO L roads", "GUI VORN_LAYER L MULTI Clip Layers:"});
    form.dialog.setWindowTitle("Clipper");
    auto *widget = form.widget<QVUXParameterVornLayer>("L");

    expectMessage("not available");
    widget->showDialog();
    EXPECT_EQ(form.value("L"), "roads");

    // Declaring this object is the only step between the two showDialog() calls, so its
    // construction is what makes it known to the widget. It must stay below the first call.
    struct : VornLayerProvider
    {
        bool showLayerDialog(QString &layers, const QString &context, const QString &title,
                             const QString &selectionMode, QWidget *) override
        {
            request = QStringList{layers, context, title, selectionMode};
            layers = "parks";
            return true;
        }
        QStringList request;
    } provider;
    widget->showDialog();
    EXPECT_EQ(provider.request, QStringList({"roads", "Clipper", "Select Clip Layers", "MULTI"}));
    EXPECT_EQ(form.value("L"), "parks");
}
