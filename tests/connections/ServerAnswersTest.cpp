/*
 * Feeds the Vux Server client with answers that are endless, compressed, malformed or full of
 * passwords, and checks the message shown, the result returned and the session left. Each test
 * runs its own loopback server and replaces single routes of it. The static functions of
 * QVUXServerUtil share one session, so signIn has to come before a request for repository items.
 * The tests of the repository page use the same session and look at the widgets instead.
 */
#include "support/LoopbackVuxServer.h"
#include "support/PeakMemory.h"
#include "support/TestSupport.h"

#include "connections/server/RepositoryBrowserPage.h"
#include "platform/connections/server/QVUXServerUtil.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QWizard>

#include <iostream>

using namespace vuxtest;
using Info = ui::server::command::Info;
using Response = LoopbackHttpServer::Response;

namespace {

void signIn(const LoopbackVuxServer &server)
{
    ASSERT_TRUE(QVUXServerUtil::connectToServer(
        Info(server.url(), LoopbackVuxServer::kUser, LoopbackVuxServer::kPassword, false),
        nullptr));
}

/// Expects an error box none of whose texts, title included, holds @p secret, and that says
/// @p text.
void expectErrorWithout(const QString &secret, const QString &text)
{
    // The handler runs after this function has returned, when a later call opens the box, so both
    // texts are captured by value.
    expectModal<QMessageBox>([secret, text](QMessageBox &box) {
        const QString shown = box.windowTitle() + '\n' + box.text() + '\n' + box.informativeText()
                              + '\n' + box.detailedText();
        EXPECT_THAT(shown.toStdString(), testing::HasSubstr(text.toStdString()));
        EXPECT_FALSE(shown.contains(secret, Qt::CaseInsensitive)) << shown.toStdString();
        // The box is modal, so the call that opened it cannot return until it is closed.
        box.close();
    });
}

} // namespace

TEST(ServerAnswers, EndlessAndInflatingAnswersEndAtTheBoundWithFlatMemory)
{
    LoopbackVuxServer server;
    server.addRepository("Roads", {});
    signIn(server);
    // A length of -1 gives a stream without an end. The qint64 in the second case matters: 3 << 30
    // is 3,221,225,472, which does not fit a 32-bit int.
    const struct
    {
        const char *label;
        Response response;
        QString message;
    } cases[] = {
        {"endless", {.stream = LoopbackHttpServer::streamOf(-1)}, "larger than 8 MB"},
        // 3 MB that would inflate to 3 GB: what comes is taken as it is, and is no answer.
        {"gzip", LoopbackHttpServer::gzipBomb(qint64(3) << 30), "did not answer as a Vux Server"},
        {"endless gzip", LoopbackHttpServer::gzipBomb(-1), "larger than 8 MB"},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.label);
        server.http().route(LoopbackVuxServer::itemsPath("Roads"), item.response);
        // Resets the peak once the route is set and before the request, so that each case is
        // measured on its own.
        resetPeakMemory();
        expectMessage(item.message);
        // The repository is empty, so an empty list would be a proper answer; nullopt is what
        // tells the failure apart.
        EXPECT_EQ(QVUXServerUtil::getRepositoryItems("Roads", nullptr), std::nullopt);
        std::cout << item.label << ": peak " << peakMemoryMegabytes() << " MB\n";
        // The bound counts only where the platform's figure can be relied on; the figure is
        // printed in either case.
        if (peakMemoryIsMeaningful())
            EXPECT_LT(peakMemoryMegabytes(), 300);
        const QByteArray asked = server.http()
                                     .requests(LoopbackVuxServer::itemsPath("Roads"))
                                     .last()
                                     .headers.value("accept-encoding");
        // Asking for "identity" tells the server not to compress, which is why a gzip answer is
        // treated as raw bytes and never inflated.
        EXPECT_EQ(asked, "identity");
    }
}

TEST(ServerAnswers, AnItemSpelledExactlyIsTheOneUpdated)
{
    LoopbackVuxServer server;
    // Two items whose names differ in case alone, so that a comparison without case finds both.
    server.addRepository("Roads", {"Main.VXW", "main.vxw"});
    signIn(server);
    QWizard wizard;
    auto *page =
        new RepositoryBrowserPage(VUXServerWizardType::Publish, VUXServerItemType::Workspace);
    page->setBrowserFilter(VUXServerItemType::Workspace);
    wizard.addPage(page);
    wizard.addPage(new QWizardPage);
    show(wizard);
    page->setRepositories({"Roads"});
    auto *name = child<QVUXLineEdit>(*page, "ItemName");
    // The extension is added first, then an exact match wins over one without case. "main" becomes
    // "main.vxw", which is the second item exactly; "MAIN" becomes "MAIN.vxw", which matches
    // neither exactly, so the first item that matches without case is taken.
    const struct
    {
        QString typed;
        QString updated;
    } cases[] = {{"main", "main.vxw"}, {"Main.VXW", "Main.VXW"}, {"MAIN", "Main.VXW"}};
    for (const auto &[typed, updated] : cases) {
        SCOPED_TRACE(typed.toStdString());
        name->clear();
        typeText(name, typed);
        EXPECT_EQ(page->currentItem(), updated);
        // Answering "No" keeps the wizard on the page, but the mode has been set to Update by
        // then.
        expectMessage(QString("The Workspace '%1' already exists").arg(updated), "No");
        EXPECT_FALSE(page->validatePage());
        EXPECT_EQ(page->publishingMode(), RepositoryBrowserPage::Update);
    }
}

TEST(ServerAnswers, DotRepositoriesAreNeverSentAsStepsOfThePath)
{
    LoopbackVuxServer server;
    server.addRepository(".", {"Dot.vxw"});
    server.addRepository("..", {"Dots.vxw"});
    signIn(server);
    // In a path "." and ".." mean steps and not names, and percent-encoding does not change that,
    // so the client refuses both instead of escaping them.
    for (const QString &name : {QString("."), QString("..")}) {
        expectMessage(QString("A repository called '%1' cannot be named in an address.").arg(name));
        EXPECT_EQ(QVUXServerUtil::getRepositoryItems(name, nullptr), std::nullopt);
    }
    // No request for items may have reached the server under any path, so the refusal comes before
    // sending.
    for (const auto &request : server.http().requests())
        EXPECT_FALSE(request.url.path().endsWith("/items")) << request.url.path().toStdString();
}

TEST(ServerAnswers, ATokenThatIsNotVisibleTextOpensNoSession)
{
    LoopbackVuxServer server;
    for (const QByteArray token : {"abc\\r\\nX-Injected: 1", "abc def", "caf\\u00e9"}) {
        SCOPED_TRACE(token.toStdString());
        server.http().route("/api/token",
                            {.body = R"({"serviceResponse": {"token": ")" + token + R"("}})"});
        expectMessage("that is not plain visible text");
        EXPECT_FALSE(QVUXServerUtil::connectToServer(
            Info(server.url(), LoopbackVuxServer::kUser, LoopbackVuxServer::kPassword, false),
            nullptr));
        EXPECT_FALSE(QVUXServerUtil::hasSession());
    }
}

TEST(ServerAnswers, EverySpellingOfASecretIsMaskedAndAnAddressLosesItsAccount)
{
    LoopbackVuxServer server;
    const QString password = LoopbackVuxServer::kPassword;
    // As typed, percent-encoded, the same in lower case, and as in a form, where a blank is a plus
    // sign. Passing " " leaves blanks unencoded so that they can be replaced: "a b/" gives "a
    // b%2F" and then "a+b%2F".
    const QString spellings[] = {
        password,
        QString::fromLatin1(QUrl::toPercentEncoding(password)),
        QString::fromLatin1(QUrl::toPercentEncoding(password)).toLower(),
        QString::fromLatin1(QUrl::toPercentEncoding(password, " ")).replace(' ', '+'),
    };
    for (const QString &spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        // The body is built by QJsonDocument, so a password with quotes or backslashes still gives
        // valid JSON.
        server.http().route(
            "/api/token",
            {.status = 401,
             .body = QJsonDocument(QJsonObject{{"error", QJsonObject{{"message", "no user with "
                                                                                     + spelling}}}})
                         .toJson()});
        expectErrorWithout(spelling, "refused the request: no user with ***");
        EXPECT_FALSE(QVUXServerUtil::connectToServer(
            Info(server.url(), LoopbackVuxServer::kUser, password, false), nullptr));
    }

    // An account in the address goes nowhere: not into a message, not to the server, not into
    // the session.
    LoopbackVuxServer plain;
    QString address = plain.url();
    address.insert(address.indexOf("//") + 2, "intruder:hidden%20key@");
    expectErrorWithout("hidden", "Unable to connect to the Vux Server " + plain.url());
    EXPECT_FALSE(
        QVUXServerUtil::connectToServer(Info(address, "someone", "wrong", false), nullptr));
    ASSERT_TRUE(QVUXServerUtil::connectToServer(
        Info(address, LoopbackVuxServer::kUser, password, false), nullptr));
    // The session keeps the address without the account, equal to the one the server gave.
    EXPECT_EQ(QVUXServerUtil::sessionServer(), plain.url());
    // An account left in the address could be sent as Basic authorization, so no request may carry
    // that scheme.
    for (const auto &request : plain.http().requests())
        EXPECT_FALSE(request.headers.value("authorization").startsWith("Basic"));
}

TEST(ServerAnswers, EveryLetterIsTheMnemonicOfOneControlOnEachPage)
{
    LoopbackVuxServer server;
    server.addRepository("Roads", {"Main.vxw"});
    signIn(server);
    for (const auto mode : {VUXServerWizardType::Publish, VUXServerWizardType::Download,
                            VUXServerWizardType::Select}) {
        SCOPED_TRACE(int(mode));
        QWizard wizard;
        auto *page = new RepositoryBrowserPage(mode, VUXServerItemType::Workspace);
        wizard.addPage(page);
        show(wizard);
        page->setRepositories({"Roads"});
        // Shows the controls for versions as well, so that their letters take part in the
        // comparison.
        page->setHasVersionsSupport(true);
        settle();
        screenshot(wizard);
        QMap<QChar, QStringList> owners;
        static const QRegularExpression mnemonic("&([^&])");
        for (QWidget *widget : wizard.findChildren<QWidget *>()) {
            // Controls hidden on this page cannot clash. The test is relative to the wizard, so it
            // does not depend on the window itself being shown.
            if (!widget->isVisibleTo(&wizard))
                continue;
            QString text;
            // Labels count too, since the mnemonic of a label moves the focus to its buddy.
            if (auto *label = qobject_cast<QLabel *>(widget))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                text = button->text();
            const auto match = mnemonic.match(text);
            // Keyed by the lower-case letter, as Alt+N is the same key for "&Next" and "&new". The
            // texts are collected so that a failure names the controls that share a letter.
            if (match.hasMatch())
                owners[match.captured(1).at(0).toLower()] << text;
        }
        for (auto owner = owners.cbegin(); owner != owners.cend(); ++owner)
            EXPECT_EQ(owner->size(), 1) << owner->join(", ").toStdString();
    }
}
