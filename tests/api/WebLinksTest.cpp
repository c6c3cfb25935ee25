/*
 * Checks which addresses may leave the program and how the update check copes with a misbehaving
 * server. Links are tried from a message parameter, the web page function and the information box,
 * while a Desktop object records what would have been opened. The update check runs against a
 * local server that answers without end, with a huge compressed body, with a redirect or not at
 * all.
 */
#include "api/UtilityDialogs.h"
#include "paramwidgets/choices/QVUXParameterMessage.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXTextEdit.h"
#include "support/FormTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/PeakMemory.h"
#include "support/TestSupport.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>

#include <iostream>

using namespace vuxtest;
using testing::HasSubstr;

namespace {

/// Stands in for the browser, the mail program and whatever else the desktop would start.
class Desktop : public QObject
{
    Q_OBJECT

public:
    // Schemes that must be refused are listed too: if one slipped through, it would be recorded
    // here instead of starting a real program.
    static inline const QStringList kSchemes = {"http", "https", "mailto", "file",
                                                "ftp",  "smb",   "data",   "javascript"};

    // Qt calls the handler by the name of the slot, so open must remain a slot with that name.
    // Handlers apply to the whole process.
    Desktop()
    {
        for (const QString &scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Takes the handlers back before the object goes, which lets the tests create a new Desktop
    // with an empty list for each link.
    ~Desktop() override
    {
        for (const QString &scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// An address and whether it may reach the desktop. The same list serves the message and the web
// page tests.
struct LinkCase
{
    QString address;
    bool opens;
};

// Apart from forbidden schemes, the refused ones include text with no scheme at all, a web address
// without a host, and one that is well formed but more than 100,000 characters long.
const LinkCase kLinks[] = {
    {"https://docs.example/guide?x=1", true},
    {"http://docs.example/", true},
    {"mailto:help@docs.example", true},
    {"file:///etc/passwd", false},
    {"file:///home/someone/run.desktop", false},
    {"javascript:alert(1)", false},
    {"data:text/html,<b>x</b>", false},
    {"smb://share.example/x", false},
    {"ftp://files.example/x", false},
    {"/etc/passwd", false},
    {"-x", false},
    {"https://", false},
    {"https://docs.example/" + QString(100'000, 'a'), false},
};

} // namespace

TEST(WebLinks, OnlyWebAndMailAddressesOfAMessageReachTheDesktop)
{
    for (const LinkCase &link : kLinks) {
        if (link.address.size() > 1000)
            continue; // No definition line holds that much.
        SCOPED_TRACE(link.address.toStdString());
        Desktop desktop;
        const FormDialog form(
            {"GUI MESSAGE NOTE See <a href='" + link.address + "'>the guide</a>."});
        QLabel *label = form.widget<QVUXParameterMessage>("NOTE")->message();
        // The link's text hides its address; the tool tip shows it.
        const QPoint onLink(label->fontMetrics().horizontalAdvance("See th"),
                            label->fontMetrics().height() / 2);
        // The pointer is first put at the centre, so that the next move changes its position. The
        // target lies after "See th", which is inside the linked words.
        QTest::mouseMove(label, label->rect().center());
        QTest::mouseMove(label, onLink);
        EXPECT_EQ(label->toolTip(), link.address);
        // A refusal has to be announced, so the message is expected only for these links.
        if (!link.opens)
            expectMessage("The link was not opened.");
        QTest::mouseClick(label, Qt::LeftButton, {}, onLink);
        EXPECT_EQ(desktop.opened.size(), link.opens ? 1 : 0);
    }
}

TEST(WebLinks, WebPageOpensOnlyWebAndMailAddressesAndSaysWhyNot)
{
    for (const LinkCase &link : kLinks) {
        SCOPED_TRACE(link.address.left(80).toStdString());
        Desktop desktop;
        // No handler is registered for an address that may be opened, as no box is due then.
        if (!link.opens)
            expectModal<QMessageBox>([&](QMessageBox &box) {
                EXPECT_THAT(box.text().toStdString(), HasSubstr("The link was not opened."));
                screenshot(box);
                box.close();
            });
        EXPECT_EQ(showWebPage(link.address.toLatin1().constData()), link.opens ? 1 : 0);
        EXPECT_EQ(desktop.opened, link.opens ? QList<QUrl>{QUrl(link.address)} : QList<QUrl>());
    }
}

TEST(WebLinks, FormatInformationOpensNoFileThatALinkNames)
{
    Desktop desktop;
    QVUXTextEdit text("Information");
    text.setHtml("<a href='file:///etc/passwd'>Details</a> <a href='https://docs.example'>Web</a>");
    show(text);
    expectMessage("file:///etc/passwd");
    // The signal is emitted directly, which tests the reaction to a link without having to find it
    // on screen. The file address must be named in a message, and only the web address may get
    // through.
    emit text.anchorClicked(QUrl("file:///etc/passwd"));
    emit text.anchorClicked(QUrl("https://docs.example"));
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl("https://docs.example")});
    EXPECT_THAT(text.toPlainText().toStdString(), HasSubstr("Details"))
        << "the box still shows its own text";
}

TEST(WebLinks, UpdateCheckEndsWithAMessageWhateverTheServerDoes)
{
    LoopbackHttpServer server;
    QVUXSettingsMgr::setValue("Web Addresses/UpdateCheck", server.url());
    LoopbackHttpServer::Response redirect{.status = 302,
                                          .headers = {{"Location", "http://elsewhere.example/v"}}};
    const struct
    {
        const char *label;
        LoopbackHttpServer::Response response;
        const char *status;
    } cases[] = {
        {"endless", {.stream = LoopbackHttpServer::streamOf(-1, '1')}, "larger than 64 KB"},
        {"gzip", LoopbackHttpServer::gzipBomb(qint64(2) << 30), "larger than 64 KB"},
        {"redirect", redirect,
         "sent the request on to another address instead of answering: "
         "http://elsewhere.example/v"},
        {"silent", {.silent = true}, "did not answer within 30 seconds"},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.label);
        server.route("/version/index.php", item.response);
        // Reset in each round, so that one case does not answer for the peak of another.
        resetPeakMemory();
        QElapsedTimer clock;
        clock.start();
        expectModal([&](QDialog &dialog) {
            const auto *status = child<QLabel>(dialog, "Status");
            ASSERT_TRUE(waitUntil([&] { return !status->text().startsWith("Contacting"); }));
            EXPECT_THAT(status->text().toStdString(), HasSubstr(item.status));
            // The endless reply consists of the digit 1, so its beginning could pass for a build
            // number. Nothing of a failed reply may be shown as one.
            EXPECT_TRUE(child<QLabel>(dialog, "LatestBuild")->text().isEmpty());
            settle();
            screenshot(dialog);
        });
        EXPECT_EQ(checkForUpdates(nullptr), 0);
        std::cout << item.label << ": " << clock.elapsed() << " ms, peak " << peakMemoryMegabytes()
                  << " MB\n";
        // The silent server alone takes the full 30 seconds, which leaves as much again for the
        // rest. The 300 MB below are far less than the 2 GB that unpacking the whole body in
        // memory would take.
        EXPECT_LT(clock.elapsed(), 60'000);
        if (peakMemoryIsMeaningful())
            EXPECT_LT(peakMemoryMegabytes(), 300);
    }
    const auto requests = server.requests("/version/index.php");
    // The request asks for an uncompressed reply, so the compressed one is sent against its
    // wishes.
    EXPECT_EQ(requests.first().headers.value("accept-encoding"), "identity");
    // The pointer size is in bytes: 8 times 8 gives LINUX64.
    EXPECT_EQ(requests.first().queryValue("platform"), QString("LINUX%1").arg(QT_POINTER_SIZE * 8));
}

#include "WebLinksTest.moc"
