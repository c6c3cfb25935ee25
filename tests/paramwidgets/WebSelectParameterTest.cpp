#include "support/LoopbackWebDav.h"
#include "support/TestSupport.h"

#include "connections/browser/QVUXWebSelectBrowserDlg.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/connections/QVUXParameterWebSelect.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

#include <QFileInfo>
#include <QListView>
#include <QTcpServer>
#include <QTest>

using namespace vuxtest;
using namespace ui::param;

namespace {

struct WebSelectForm
{
    explicit WebSelectForm(const QString &url, const QString &options = {})
        : form(QStringList{
            "GUI NAMED_CONNECTION WEB WebDAV Web Connection:", "GUI TEXT URL Address:",
            "GUI WEBFILE REMOTE SERVICE:WebDAV%LINKED:WEB,URL" + options + " Remote File:"})
    {
        if (!QFileInfo("/usr/bin/python3").isExecutable())
            throw std::runtime_error("python3 is not installed (./dev installs it)");
        form.parameterByName("WEB")->setValue("dav");
        form.parameterByName("URL")->setValue(url);
        view = std::make_unique<QVUXQueryView>(form);
        widget = dynamic_cast<QVUXParameterWebSelect *>(view->parameterNamed("REMOTE"));
        if (!widget)
            throw std::runtime_error("WEBFILE has no web select widget");
    }

    model::Form form;
    std::unique_ptr<QVUXQueryView> view;
    QVUXParameterWebSelect *widget = nullptr;
};

TEST(WebSelectParameter, TheItemNounFollowsTheSelectableKinds)
{
    const struct
    {
        QString options;
        QString title;
    } cases[] = {
        {"", "Select File From WebDAV"},
        {"%MODE:FOLDERS_ONLY", "Select Folder From WebDAV"},
        {"%MODE:FILES_AND_FOLDERS", "Select File or Folder From WebDAV"},
    };
    saveWebDavConnection("dav");
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString url = QString("http://127.0.0.1:%1/").arg(silent.serverPort());
    allowSignIn("dav", url);
    for (const auto &each : cases) {
        WebSelectForm form(url, each.options);
        expectModal<QVUXWebSelectBrowserDlg>([&](QVUXWebSelectBrowserDlg &browser) {
            EXPECT_EQ(browser.windowTitle(), each.title);
            clickCancel(browser);
        });
        EXPECT_TRUE(form.widget->doEditDialog(form.view.get())) << "cancelling reports success";
        EXPECT_EQ(form.form.parameterByName("REMOTE")->value(), "");
    }
}

TEST(WebSelectParameter, TwoChosenItemsBecomeOneValueSeparatedByABlank)
{
    LoopbackWebDav dav;
    dav.addFile("a b.txt");
    dav.addFile("c.txt");
    saveWebDavConnection("dav");
    allowSignIn("dav", dav.url());
    WebSelectForm form(dav.url(), "%MULTI_SELECT");
    expectModal<QVUXWebSelectBrowserDlg>([&](QVUXWebSelectBrowserDlg &browser) {
        auto *list = child<QListView>(browser, "RetrievedObjects");
        ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 2; }));
        list->setFocus();
        QTest::keySequence(list, QKeySequence::SelectAll);
        screenshot(browser);
        clickOk(browser);
    });
    EXPECT_TRUE(form.widget->doEditDialog(form.view.get()));
    EXPECT_EQ(form.form.parameterByName("REMOTE")->value(), "/a%20b.txt /c.txt");
}

TEST(WebSelectParameter, ALinkedParameterChangedInTheFormReachesTheKeptBrowser)
{
    saveWebDavConnection("dav");
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    allowSignIn("dav", QString("http://127.0.0.1:%1/").arg(silent.serverPort()));
    allowSignIn("dav", "http://127.0.0.1:2/");
    WebSelectForm form(QString("http://127.0.0.1:%1/").arg(silent.serverPort()));
    expectModal<QVUXWebSelectBrowserDlg>(
        [](QVUXWebSelectBrowserDlg &browser) { clickCancel(browser); });
    EXPECT_TRUE(form.widget->doEditDialog(form.view.get()));

    form.form.parameterByName("URL")->setValue("http://127.0.0.1:2/");
    expectModal<QVUXWebSelectBrowserDlg>([](QVUXWebSelectBrowserDlg &browser) {
        EXPECT_EQ(browser.getParamVal("URL"), "http://127.0.0.1:2/");
        clickCancel(browser);
    });
    EXPECT_TRUE(form.widget->doEditDialog(form.view.get()));
}

} // namespace
