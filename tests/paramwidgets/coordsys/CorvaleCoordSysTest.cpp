/*
 * Checks how the coordinate system field talks to a host application, using fakes instead of a
 * real one. FakeHost logs each command and expression in one list and hands out automation objects
 * that write to it. FakeDialog stands for the native chooser. The host is never passed to the
 * widget: constructing one is enough for the field to use it, so its lifetime in a test decides
 * whether a host exists.
 */
#include "paramwidgets/coordsys/QVUXParameterCorvaleCoordSys.h"
#include "platform/coordsys/CorvaleHost.h"
#include "support/FormTestSupport.h"

using namespace vuxtest;

namespace {

struct FakeHost : CorvaleHost
{
    struct Automation : ICorvaleAutomation
    {
        explicit Automation(FakeHost &host)
            : host(host)
        {}

        void Do(const QString &command) override { host.calls += command; }
        QString Eval(const QString &expression) override
        {
            host.calls += expression;
            // Requests for a name get a fixed answer; other expressions return the clause that the
            // test has put in choice.
            return expression.startsWith("CoordSysName$") ? QString("Named") : host.choice;
        }

        FakeHost &host;
    };

    std::unique_ptr<ICorvaleAutomation> attach(quint64 address) override
    {
        // Attaching by address is logged just like starting by program ID, so both appear as
        // "open" entries.
        return start(QString::number(address));
    }
    std::unique_ptr<ICorvaleAutomation> start(const QString &programId) override
    {
        calls += "open " + programId;
        return std::make_unique<Automation>(*this);
    }
    std::unique_ptr<ICorvaleCoordSysDialog> createCoordSysDialog() override
    {
        // Ownership passes to the caller, so a second request gets null unless the test sets a new
        // dialog.
        return std::move(dialog);
    }

    QStringList calls;
    QString choice;
    std::unique_ptr<ICorvaleCoordSysDialog> dialog;
};

// Creation succeeds only through the program ID "Corvale.Runtime", and showing succeeds only with
// the host clause "host". The test therefore passes only if both settings reach the dialog.
struct FakeDialog : ICorvaleCoordSysDialog
{
    bool create() override { return false; }
    bool createFromProgramId(const QString &programId) override
    {
        return programId == "Corvale.Runtime";
    }
    bool createFromAutomationObject(quint64) override { return false; }
    bool show(const Request &request) override { return request.hostClause == "host"; }
    QString chosenClause() const override { return "native clause"; }
    QString chosenName() const override { return "Native"; }
};

} // namespace

TEST(CorvaleCoordSysParameter, ChoosesThroughTheHostsAutomation)
{
    FakeHost host;
    const FormDialog form({"GUI CORVALE_COORDSYS CS System:"});
    auto *widget = form.widget<QVUXParameterCorvaleCoordSys>("CS");
    widget->setHostApplication("1", "42", {}, true);

    host.choice = R"(Earth "km")";
    EXPECT_TRUE(widget->doEditDialog(widget));
    // The order counts: the host's window is set to the form before the chooser opens and reset to
    // 0 afterwards. Inner quotes are doubled, so Earth "km" is sent as "Earth ""km""".
    EXPECT_EQ(
        host.calls,
        QStringList(
            {"open 42", "Set Application Window " + QString::number(form.dialog.winId()),
             R"x(ChooseProjection$("CoordSys NonEarth Units ""m"" Bounds (0, 0) (10, 10)", 1))x",
             "Set Application Window 0", R"x(CoordSysName$("Earth ""km"""))x"}));
    EXPECT_EQ(form.value("CS"), R"(CORVALE|Earth "km")");
    EXPECT_EQ(widget->lineEdit()->text(), "Named");
    EXPECT_TRUE(form.okEnabled());

    // Another clause of the same name is stored; a cancelled chooser changes nothing.
    for (const QString &choice : QStringList{"other", ""}) {
        host.choice = choice;
        widget->doEditDialog(widget);
        EXPECT_EQ(form.value("CS"), "CORVALE|other");
    }

    widget->lineEdit()->clear();
    EXPECT_EQ(form.value("CS"), "");
}

TEST(CorvaleCoordSysParameter, UsesTheNativeDialogWhenTheVersionFileSaysSo)
{
    const FormDialog form({"GUI CORVALE_COORDSYS CS System:"});
    auto *widget = form.widget<QVUXParameterCorvaleCoordSys>("CS");
    widget->setHostApplication({}, "none", "host", false);
    // The first line supplies the program ID. The flag line has padding, capitals and CRLF
    // endings, all of which the reader must tolerate.
    widget->readVersionFile(
        writeFile("CorvaleVer.txt", "Corvale.Runtime\r\n use_native_loading = TRUE \r\n"));
    // No host has been constructed yet, so choosing fails.
    EXPECT_FALSE(widget->doEditDialog(widget));

    FakeHost host;
    host.dialog = std::make_unique<FakeDialog>();
    EXPECT_TRUE(widget->doEditDialog(widget));
    // The native clause is stored without the "CORVALE|" prefix that automation adds.
    EXPECT_EQ(form.value("CS"), "native clause");
    EXPECT_EQ(widget->lineEdit()->text(), "Native");
}

TEST(CorvaleCoordSysParameter, KeepsItsValueWithoutAHost)
{
    const FormDialog form({"DEFAULT_MACRO CS CORVALE|clause", "GUI CORVALE_COORDSYS CS System:"});
    EXPECT_TRUE(form.widget("CS")->doEditDialog(nullptr));
    EXPECT_EQ(form.value("CS"), "CORVALE|clause");
    // Without a host to name the clause, the text after the bar is shown instead.
    EXPECT_EQ(form.widget("CS")->lineEdit()->text(), "clause");

    form.widget("CS")->setToLiteral();
    EXPECT_EQ(form.widget("CS")->lineEdit()->text(), "");
}
