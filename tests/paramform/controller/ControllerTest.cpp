/*
 * Registers a small controller and checks where it takes part: in building the form, in setting up
 * the view, in the verdict on the values and in the outcome of the dialog. A form gets it by
 * naming its key on a GUI CONTROLLER line.
 */
#include "paramform/controller/QVUXControllerFactory.h"
#include "support/FormTestSupport.h"

#include <QSignalSpy>

using namespace vuxtest;
using namespace ui::param;

namespace {

/// Adds a parameter, and refuses the form while that holds "bad".
class SampleController : public QVUXController
{
public:
    void initForm(model::Form &form) override
    {
        // isValid() relies on this line, as it uses the parameter without a null check.
        form.parseGuiLine("GUI TEXT ADDED Added:");
        setDefaultValue("ADDED", "good");
    }

    // Also runs for forms without PICK, so setting the configuration of an unknown name has to be
    // tolerated.
    void initQueryView(QVUXQueryView *) override { setConfigString("PICK", "x%y"); }
    bool isLimitHeight() const override { return false; }

    bool isValid(QString &message) override
    {
        if (form()->parameterByName("ADDED")->value() != "bad")
            return true;
        message = "Refused";
        return false;
    }
};

// A global, so the key is registered before the tests run; nothing else here refers to it.
QVUXControllerFactoryImp<SampleController> factory("sample_in");

} // namespace

TEST(Controller, ShapesAndJudgesItsForm)
{
    FormDialog form({"GUI CONTROLLER sample_in", "GUI OPTIONAL CHOICE PICK a%b Pick:"});
    EXPECT_EQ(form.view().controller()->name(), "sample_in");
    EXPECT_EQ(form.widget("ADDED")->lineEdit()->text(), "good");
    EXPECT_EQ(form.widget("PICK")->parameter()->configString(), "x%y");
    EXPECT_FALSE(form.view().isLimitHeight());
    EXPECT_TRUE(form.okEnabled());

    form.type("ADDED", "bad");
    QString message;
    EXPECT_FALSE(form.view().valid(true, &message));
    EXPECT_EQ(message, "Refused");
    EXPECT_FALSE(form.okEnabled());
}

TEST(Controller, IsLookedUpByItsExactKey)
{
    EXPECT_EQ(FormDialog({"GUI CONTROLLER Sample_In"}).view().controller(), nullptr);
}

TEST(Controller, HearsOnlyTheDialogThatShowsItsView)
{
    model::Form form(QStringList{"GUI CONTROLLER sample_in"});
    QDialog firstParent;
    // The view starts out under one dialog and is then shown by another. Rejecting the first must
    // not count, so the only rejection comes from the second.
    auto *view = new QVUXQueryView(form, &firstParent);
    QVUXQueryDialog dialog(view, nullptr);
    const QSignalSpy accepted(view->controller(), &QVUXController::queryAccepted);
    const QSignalSpy rejected(view->controller(), &QVUXController::queryRejected);
    const QSignalSpy finished(view->controller(), &QVUXController::queryFinished);

    firstParent.reject();
    dialog.accept();
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_EQ(rejected.size(), 0);
    EXPECT_EQ(finished.value(0), QVariantList{QDialog::Accepted});
    dialog.reject();
    EXPECT_EQ(rejected.size(), 1);
}
