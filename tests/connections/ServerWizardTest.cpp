/*
 * Walks through the pages of the server wizards with real clicks and typing: choosing an address
 * or saved connection, picking or naming an item, filling in published parameters, and uploading a
 * web service. A loopback server answers and records the requests. The pages share the session of
 * QVUXServerUtil and the connection manager, so a test signs in or saves its connection before it
 * uses a page. Expectations for modal dialogs are registered before the action that opens them,
 * and nested ones from inside the handler of the outer dialog.
 */
#include "support/Datasets.h"
#include "support/FormTestSupport.h"
#include "support/LoopbackVuxServer.h"
#include "support/TestSupport.h"

#include "connections/QVUXWebConnectionDlg.h"
#include "connections/WebServiceUpload.h"
#include "connections/server/ConnectionPage.h"
#include "connections/server/IVUXServerResourceManager.h"
#include "connections/server/RepositoryBrowserPage.h"
#include "connections/server/WorkspaceParametersPage.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/choices/QVUXParameterMessage.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/connections/server/QVUXServerUtil.h"
#include "platform/core/Passwords.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWizard>

#include <iostream>

using namespace vuxtest;
using Info = ui::server::command::Info;
using Kind = VUXServerItemType;
using Mode = VUXServerWizardType;

namespace {

void saveServerConnection(const QString &name, const QString &url,
                          const QString &user = LoopbackVuxServer::kUser,
                          const QString &password = LoopbackVuxServer::kPassword)
{
    auto *manager = QVUXNamedConnectionMgr::instance();
    const auto connection = narrowTo<IVUXTokenConnection>(manager->createNamedConnection(
        VUX_NamedConnectionType::Token, QVUXServerUtil::kServerWebService));
    connection->setName(name);
    connection->setParameters(
        {{"SERVER_WEB_URL", url}, {"USERNAME", user}, {"PASSWORD", password}});
    // Comes last, so that the manager is given the connection with its name and parameters already
    // set.
    manager->updateNamedConnection(*connection);
}

void signIn(const LoopbackVuxServer &server)
{
    // A failed ASSERT leaves only this helper; the test goes on without a session and fails at its
    // first request.
    ASSERT_TRUE(QVUXServerUtil::connectToServer(
        Info(server.url(), LoopbackVuxServer::kUser, LoopbackVuxServer::kPassword, false),
        nullptr));
}

QVUXLineEdit *field(const QWidget &page, const QString &name)
{
    // Suits parameters that are edited in a line; the name must exist on the page, as the result
    // is used unchecked.
    return child<QVUXQueryView>(page)->parameterNamed(name)->lineEdit();
}

QStringList texts(const QList<QTreeWidgetItem *> &items)
{
    QStringList result;
    for (const QTreeWidgetItem *item : items)
        result << item->text(0);
    return result;
}

QStringList childTexts(const QTreeWidgetItem &folder)
{
    QStringList result;
    for (int i = 0; i < folder.childCount(); ++i)
        result << folder.child(i)->text(0);
    return result;
}

// Gives the names in the order of the tree. Folders are hidden and not removed, so counting the
// top-level items would include them all.
QStringList visibleFolders(const QTreeWidget &tree)
{
    QList<QTreeWidgetItem *> shown;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        if (!tree.topLevelItem(i)->isHidden())
            shown << tree.topLevelItem(i);
    }
    return texts(shown);
}

QTreeWidgetItem *treeItem(const QTreeWidget &tree, const QString &text)
{
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // Throws instead of returning null, so callers can use the item at once, and a test can expect
    // the exception to show that an item is absent.
    if (found.isEmpty())
        throw std::runtime_error("no tree item " + text.toStdString());
    return found.first();
}

void doubleClick(QTreeWidget &tree, const QString &text)
{
    QTreeWidgetItem *item = treeItem(tree, text);
    // An item that is scrolled out of view has a rectangle outside the viewport, where the clicks
    // would miss it.
    tree.scrollToItem(item);
    const QPoint centre = tree.visualItemRect(item).center();
    // A user's double click starts with a single one, which selects the item; the second event
    // alone would skip that step.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, centre);
    settle();
}

/// The progress dialog of a request, once the server has the request.
QVUXProgressDialog *waitingDialog()
{
    // Null when no modal widget is active or when the active one is of another kind, so a caller
    // can poll with it.
    return qobject_cast<QVUXProgressDialog *>(QApplication::activeModalWidget());
}

/// A publishing wizard of a repository page and a page after it.
struct PublishWizard
{
    // The members are initialized in the order of their declaration before the body runs, so next
    // already exists when it is added, although the initializer list names only page.
    explicit PublishWizard(Mode mode = Mode::Publish)
        : page(new RepositoryBrowserPage(mode, Kind::Workspace))
    {
        page->setBrowserFilter(Kind::Workspace);
        wizard.setWindowTitle("Publish to Server");
        wizard.addPage(page);
        wizard.addPage(next);
        wizard.resize(640, 520);
        show(wizard);
    }

    QTreeWidget &tree() const { return *child<QTreeWidget>(*page); }
    QVUXLineEdit *name() const { return child<QVUXLineEdit>(*page, "ItemName"); }

    // Takes ownership of both pages through addPage, so the two pointers are valid as long as the
    // wizard lives.
    QWizard wizard;
    RepositoryBrowserPage *page;
    // A page to go on to: without one the repository page would be the last, and a test could not
    // see whether the wizard moved.
    QWizardPage *next = new QWizardPage;
};

} // namespace

TEST(ServerWizard, AddressPageStartsEncryptedAndTestsTheAccountOnTheServer)
{
    LoopbackVuxServer server;
    QWizard wizard;
    auto *page = new ConnectionPage(nullptr, false);
    wizard.addPage(page);
    show(wizard);
    EXPECT_EQ(field(*page, "SERVER_WEB_URL")->text(), "https://");
    // A record without an address keeps the scheme that the page starts with.
    page->setCurrentParameters(Info());
    EXPECT_EQ(field(*page, "SERVER_WEB_URL")->text(), "https://");
    EXPECT_EQ(page->connectionName(), "");
    screenshot(wizard);

    // The slash at the end is dropped when the parameters are unpacked, so that paths can be
    // appended to the address.
    typeText(field(*page, "SERVER_WEB_URL"), server.url() + "/");
    typeText(field(*page, "USERNAME"), LoopbackVuxServer::kUser);
    typeText(field(*page, "PASSWORD"), LoopbackVuxServer::kPassword);
    EXPECT_EQ(page->currentParametersUnpacked().url(), server.url());
    EXPECT_EQ(page->currentParametersUnpacked().password(), LoopbackVuxServer::kPassword);
    expectMessage("Connected to the Vux Server " + server.url());
    click(child<QVUXPushButton>(*page, "test"));

    typeText(field(*page, "PASSWORD"), "guess");
    expectMessage("Wrong user name or password.");
    click(child<QVUXPushButton>(*page, "test"));

    // A password is sent in clear only to this computer.
    const int requests = server.http().requests().size();
    typeText(field(*page, "SERVER_WEB_URL"), "http://server.example");
    expectMessage("The connection to server.example is not encrypted.");
    click(child<QVUXPushButton>(*page, "test"));
    EXPECT_EQ(server.http().requests().size(), requests);
}

TEST(ServerWizard, AddressPageResolvesThroughTheHostBeforeCleaningAndDecrypting)
{
    // Resolves two references the way an application that embeds the page might, and returns other
    // values unchanged.
    struct Host : TestContext
    {
        QString resolveValue(const QString &value) const override
        {
            if (value == "$(SERVER)")
                return " vux.example/ ";
            // Resolves to a protected password, so decrypting has to come after resolving; the
            // reference itself cannot be decrypted.
            if (value == "$(SECRET)")
                return QVUXProtectPassword("open sesame");
            return value;
        }
    } host;
    // Set before the page is built, since the page passes these types on to its parameters.
    host.valueTypes = ui::param::def::ValueType::Literal | ui::param::def::ValueType::UserParameter;
    ConnectionPage page(&host, false);
    auto *view = child<QVUXQueryView>(page);
    EXPECT_EQ(view->parameterNamed("SERVER_WEB_URL")->parameter()->valueTypes(), host.valueTypes);

    page.setCurrentParameters(Info("$(SERVER)", "ann", "$(SECRET)", false));
    // The plain record keeps the references as entered; only the unpacked one holds what they
    // stand for.
    EXPECT_EQ(page.currentParameters().url(), "$(SERVER)");
    EXPECT_EQ(page.currentParameters().password(), "$(SECRET)");
    const Info unpacked = page.currentParametersUnpacked();
    EXPECT_EQ(unpacked.url(), "https://vux.example");
    EXPECT_EQ(unpacked.user(), "ann");
    EXPECT_EQ(unpacked.password(), "open sesame");
}

TEST(ServerWizard, SavedConnectionShowsItsAddressAsAnEscapedLink)
{
    // Holds tags, quotes and an ampersand. Unescaped, the first quote would end the href
    // attribute; escaped, the query reads ?a=&quot;1&quot;&amp;b and the link shows the address as
    // it is.
    const QString url = R"(https://h.example/<b>x</b>?a="1"&b)";
    saveServerConnection("Odd", url);
    QWizard wizard;
    auto *page = new ConnectionPage(nullptr, true);
    wizard.addPage(page);
    show(wizard);
    auto *edit = child<QVUXPushButton>(*page, "edit");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_THAT(page->subTitle().toStdString(), testing::HasSubstr("select <b>"));

    page->setCurrentParameters(QString("Odd"));
    // The page brings its message and buttons up to date while events are handled, so they are
    // looked at only afterwards.
    settle();
    EXPECT_EQ(page->connectionName(), "Odd");
    EXPECT_TRUE(edit->isEnabled());
    const QString escaped = url.toHtmlEscaped();
    auto *message = qobject_cast<QVUXParameterMessage *>(
        child<QVUXQueryView>(*page)->parameterNamed("CONNECTION_MESSAGE"));
    // Stops the test if the parameter is missing or of another class, since the next line uses the
    // pointer.
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message()->text(),
              QString("Vux Server URL: <a href=\"%1\">%1</a>").arg(escaped));
    EXPECT_EQ(page->currentParametersUnpacked().url(), url);
    EXPECT_EQ(page->currentParametersUnpacked().password(), LoopbackVuxServer::kPassword);
    screenshot(wizard);

    // Records of an address are for the other kind of page.
    page->setCurrentParameters(Info("https://elsewhere.example", "x", "y", false));
    // The page for saved connections ignored the record above and kept its choice.
    EXPECT_EQ(page->connectionName(), "Odd");
    page->setCurrentParameters(QString());
    settle();
    EXPECT_FALSE(edit->isEnabled());
}

TEST(ServerWizard, EditingTheSavedConnectionShowsItsNewAddress)
{
    LoopbackVuxServer server;
    saveServerConnection("Mine", "https://old.example");
    QWizard wizard;
    auto *page = new ConnectionPage(nullptr, true);
    wizard.addPage(page);
    show(wizard);
    page->setCurrentParameters(QString("Mine"));
    settle();

    // Captures by reference, which works because the handler runs inside the click below, while
    // the locals still exist.
    expectModal<QVUXWebConnectionDlg>([&](QVUXWebConnectionDlg &dialog) {
        // Searches by the parameter's own name, as the dialog has several fields and the address
        // is one of them.
        for (QVUXParameter *field : dialog.findChildren<QVUXParameter *>()) {
            if (field->parameter()->name() == "SERVER_WEB_URL")
                typeText(field->lineEdit(), server.url());
        }
        clickOk(dialog);
    });
    click(child<QVUXPushButton>(*page, "edit"));
    auto *message = qobject_cast<QVUXParameterMessage *>(
        child<QVUXQueryView>(*page)->parameterNamed("CONNECTION_MESSAGE"));
    EXPECT_THAT(message->message()->text().toStdString(),
                testing::HasSubstr(server.url().toStdString()));
    // Reads the saved connection again, so the new address was stored and not merely shown.
    EXPECT_EQ(QVUXServerUtil::extractConnection("Mine", nullptr).url(), server.url());
}

TEST(ServerWizard, RepositoryPageShowsAFolderForEachKindInNaturalOrder)
{
    LoopbackVuxServer server;
    // The extension decides the folder, whatever its case, and "notes.txt" belongs to none.
    // Numbers within names are compared as numbers and case is ignored, so "B2.vxw" comes before
    // "b10.vxw"; by characters alone "b10" would be first.
    server.addRepository("Roads", {"b10.vxw", "B2.vxw", "a.VXS", "t.vxwt", "x.vxx", "notes.txt"});
    server.addRepository("Empty", {});
    signIn(server);

    PublishWizard download(Mode::Download);
    download.page->setRepositories({"Roads", "Empty"});
    QTreeWidget &tree = download.tree();
    EXPECT_EQ(visibleFolders(tree),
              QStringList({"Custom Format", "Custom Transformer", "Template", "Workspace"}));
    EXPECT_EQ(childTexts(*treeItem(tree, "Workspace")), QStringList({"B2.vxw", "b10.vxw"}));
    // The exception is the proof that the file of an unknown kind is in no folder.
    EXPECT_THROW(treeItem(tree, "notes.txt"), std::runtime_error);
    EXPECT_TRUE(child<QVUXCheckBox>(*download.page, "DownloadResources")->isChecked());
    EXPECT_TRUE(download.name()->isReadOnly());

    // Selecting fills the name, which download mode gives back as it stands.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      tree.visualItemRect(treeItem(tree, "a.VXS")).center());
    // No extension is added here, whereas publishing would make a workspace name of it.
    EXPECT_EQ(download.page->currentItem(), "a.VXS");
    // The folder that holds the selected item is set in bold.
    EXPECT_TRUE(treeItem(tree, "Custom Format")->font(0).bold());
    download.page->setCurrentRepository("Empty");
    EXPECT_EQ(download.page->currentRepository(), "Empty");
    // The folder of the earlier repository has been emptied, so items do not pile up when the
    // repository changes.
    EXPECT_EQ(treeItem(tree, "Workspace")->childCount(), 0);

    // The other modes show the filter's folder alone; the filter 0 hides them all.
    PublishWizard publish;
    publish.page->setRepositories({"Roads"});
    EXPECT_EQ(visibleFolders(publish.tree()), QStringList({"Workspace"}));
    publish.page->setBrowserFilter(Kind::Unknown);
    // Listing the repositories again fills the tree under the new filter.
    publish.page->setRepositories({"Roads"});
    EXPECT_EQ(visibleFolders(publish.tree()), QStringList());
    screenshot(publish.wizard);
}

TEST(ServerWizard, PublishedNamesGetTheirExtensionAndNamesThatBreakTheRulesAreRefused)
{
    PublishWizard publish;
    // The page gives the field the focus shortly after it is shown; typing waits for that.
    EXPECT_TRUE(waitUntil([&] { return publish.name()->hasFocus(); }));
    // Blanks at the ends and before the extension go: "  Roads .VXW " gives "Roads.VXW", whose
    // extension counts despite its case and is kept. "Roads.vxw.bak" ends in something else and
    // gets another ".vxw". An invalid name still yields an item; the page is just not complete.
    const struct
    {
        QString typed;
        QString item;
        bool valid;
    } cases[] = {
        {"Roads", "Roads.vxw", true},
        {"  Roads .VXW ", "Roads.VXW", true},
        {"Roads.vxw.bak", "Roads.vxw.bak.vxw", true},
        {"", ".vxw", false},
        {"a/b", "a/b.vxw", false},
        {"a&b", "a&b.vxw", false},
        {"x=1", "x=1.vxw", false},
    };
    for (const auto &[typed, item, valid] : cases) {
        typeText(publish.name(), typed);
        settle();
        EXPECT_EQ(publish.page->currentItem(), item) << typed;
        EXPECT_EQ(publish.page->isComplete(), valid) << typed;
    }
    // The tool tip with the forbidden characters belongs to an invalid name, so one is typed again
    // before it is read.
    typeText(publish.name(), "a&b");
    EXPECT_THAT(publish.name()->toolTip().toStdString(),
                testing::HasSubstr(R"(following characters: % \ / : * ? " < > | + & =)"));
}

TEST(ServerWizard, DoubleClickGoesOnOnlyWithAValidNameAndReplacingAsksFirst)
{
    LoopbackVuxServer server;
    server.addRepository("Roads", {"Main.vxw"});
    signIn(server);
    PublishWizard publish;
    publish.page->setRepositories({"Roads"});

    // The item clicked on is valid, but the typed name decides, and in publish mode a click does
    // not replace it.
    for (const QString &invalid : {QString(), QString("a/b")}) {
        typeText(publish.name(), invalid);
        doubleClick(publish.tree(), "Main.vxw");
        EXPECT_EQ(publish.wizard.currentPage(), publish.page) << invalid;
    }

    // "New" becomes "New.vxw", which the repository lacks, so the wizard moves on without a
    // question and in Add mode.
    typeText(publish.name(), "New");
    doubleClick(publish.tree(), "Main.vxw");
    EXPECT_EQ(publish.wizard.currentPage(), publish.next);
    EXPECT_EQ(publish.page->publishingMode(), RepositoryBrowserPage::Add);

    publish.wizard.back();
    // Becomes "main.vxw" and matches "Main.vxw" without case, so the item's spelling is used and
    // no second item differing only in case is made.
    typeText(publish.name(), "main");
    EXPECT_EQ(publish.page->currentItem(), "Main.vxw") << "the item's own name";
    expectMessage("The Workspace 'Main.vxw' already exists in this repository.", "No");
    doubleClick(publish.tree(), "Main.vxw");
    EXPECT_EQ(publish.wizard.currentPage(), publish.page);
    EXPECT_EQ(publish.page->publishingMode(), RepositoryBrowserPage::Update);

    // The Next button goes through the same question as the double click; "Yes" lets the wizard
    // move on.
    expectMessage("Are you sure you want to update this Workspace?", "Yes");
    click(publish.wizard.button(QWizard::NextButton));
    EXPECT_EQ(publish.wizard.currentPage(), publish.next);

    // A folder leads nowhere.
    publish.wizard.back();
    // The name in the field is still valid, so it is the folder alone that keeps the wizard on its
    // page.
    doubleClick(publish.tree(), "Workspace");
    EXPECT_EQ(publish.wizard.currentPage(), publish.page);
}

TEST(ServerWizard, CreatesARepositoryAndKeepsTheVersionDescription)
{
    LoopbackVuxServer server;
    server.addRepository("Roads", {"Main.vxw"});
    signIn(server);
    PublishWizard publish;
    publish.page->setRepositories({"Roads"});
    publish.page->setHasVersionsSupport(true);

    expectModal([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Create New Repository");
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        typeText(child<QVUXLineEdit>(dialog, "RepositoryName"), "Roads");
        // Registered inside the handler, because this box opens on top of the dialog when OK is
        // clicked.
        expectMessage("The repository 'Roads' exists already.");
        clickOk(dialog);
        // A refused name must leave the dialog open for another try. On failure the ASSERT leaves
        // only this handler.
        ASSERT_TRUE(dialog.isVisible());
        typeText(child<QVUXLineEdit>(dialog, "RepositoryName"), "Fresh");
        typeText(child<QPlainTextEdit>(dialog, "RepositoryDescription"), "New roads");
        screenshot(dialog);
        clickOk(dialog);
    });
    click(child<QVUXPushButton>(*publish.page, "CreateNew"));
    // The new repository is selected at once, so what follows applies to "Fresh" and not to
    // "Roads".
    EXPECT_EQ(publish.page->currentRepository(), "Fresh");
    EXPECT_TRUE(server.repositories().contains("Fresh"));

    typeText(publish.name(), "Main");
    // No value means that no version is to be recorded, which is different from a version with an
    // empty description.
    EXPECT_EQ(publish.page->commitMessage(), std::nullopt);
    expectModal([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Version Options");
        auto *description = child<QPlainTextEdit>(dialog);
        // Built from the completed name and the current repository. It says "Added" because
        // "Fresh" has no Main.vxw, although "Roads" has one.
        EXPECT_EQ(description->placeholderText(), "Added Main.vxw in Fresh");
        // Checked before typing, since an unchecked group box disables the widgets inside it and
        // they would ignore the keys.
        child<QGroupBox>(dialog)->setChecked(true);
        typeText(description, "First cut");
        screenshot(dialog);
        clickOk(dialog);
    });
    click(child<QVUXPushButton>(*publish.page, "Versions"));
    EXPECT_EQ(publish.page->commitMessage(), std::optional<QString>("First cut"));

    // Cancel keeps the description; without history there is none; an empty one is one.
    expectModal([](QDialog &dialog) {
        // The dialog opens with the description kept from last time; unchecking the box and then
        // cancelling must not drop it.
        EXPECT_EQ(child<QPlainTextEdit>(dialog)->toPlainText(), "First cut");
        child<QGroupBox>(dialog)->setChecked(false);
        clickCancel(dialog);
    });
    click(child<QVUXPushButton>(*publish.page, "Versions"));
    EXPECT_EQ(publish.page->commitMessage(), std::optional<QString>("First cut"));
    expectModal([](QDialog &dialog) {
        child<QGroupBox>(dialog)->setChecked(false);
        clickOk(dialog);
    });
    click(child<QVUXPushButton>(*publish.page, "Versions"));
    EXPECT_EQ(publish.page->commitMessage(), std::nullopt);
    expectModal([](QDialog &dialog) {
        // The box opens unchecked because the last OK dropped the description. Nothing is typed
        // this time, so an old text that lingered would show up in the result.
        EXPECT_FALSE(child<QGroupBox>(dialog)->isChecked());
        child<QGroupBox>(dialog)->setChecked(true);
        clickOk(dialog);
    });
    click(child<QVUXPushButton>(*publish.page, "Versions"));
    EXPECT_EQ(publish.page->commitMessage(), std::optional<QString>(""));
}

TEST(ServerWizard, DataFilesFollowTheHostsResourceManager)
{
    // A host that has no data files until the user selects some. The count and the check state
    // live here and not in the page, so the test can see what the page passes on.
    struct Resources : IVUXServerResourceManager
    {
        int selectResources(QWidget *) override
        {
            count = 2;
            return 1;
        }
        QStringList firstLabelList() override { return {"roads.shp", "lanes.tab"}; }
        QStringList secondLabelList() override { return {"styles"}; }
        int resourceCount() override { return count; }
        int uploadCheckState() override { return on ? Qt::Checked : Qt::Unchecked; }
        void setUploadResources(bool value) override { on = value; }
        int count = 0;
        bool on = false;
    } resources;

    // Declared after the resource manager, so the page, which is given a plain pointer to it, is
    // destroyed first.
    PublishWizard publish;
    publish.page->setResourceManager(&resources);
    // The wizard prepared the page when it was shown, before it had a resource manager, so the
    // page is initialized once more.
    publish.page->initializePage();
    auto *upload = child<QVUXCheckBox>(*publish.page, "UploadResources");
    EXPECT_FALSE(upload->isEnabled());
    click(child<QVUXPushButton>(*publish.page, "Resources"));
    // The selection above raised the count from 0 to 2, which is what makes the box available.
    ASSERT_TRUE(upload->isEnabled());
    click(upload);
    EXPECT_TRUE(resources.on);
    // Files of the first list are named, while those of the second are only counted as folders.
    EXPECT_EQ(upload->text(), "&Upload data files (roads.shp, lanes.tab; 1 folder)");
    click(upload);
    // Unchecking takes the list off the label again.
    EXPECT_EQ(upload->text(), "&Upload data files");
}

TEST(ServerWizard, CancelAndClosingEndAWaitForASilentServerAtOnce)
{
    const SilentServer silent;
    // Takes the path off a dataset's address, which leaves the address of the server itself.
    const QString address = QUrl(silent.dataset("x")).adjusted(QUrl::RemovePath).toString();
    const std::function<void(QVUXProgressDialog &)> answers[] = {
        [](QVUXProgressDialog &wait) { clickCancel(wait); },
        [](QVUXProgressDialog &wait) { QTest::keyClick(&wait, Qt::Key_Escape); },
        [](QVUXProgressDialog &wait) { wait.close(); },
    };
    for (const auto &answer : answers) {
        // connectToServer does not return while it waits, but it handles events, so a timer can
        // find the dialog and answer it from inside that call.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Waits for both the dialog and the call to the server, so that an answer from the
            // user ends a request already under way.
            if (QVUXProgressDialog *wait = waitingDialog(); wait && silent.isCalled()) {
                // Stopped before answering, because closing the dialog may handle events and
                // another tick could answer twice.
                poll.stop();
                answer(*wait);
            }
        });
        poll.start();
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(QVUXServerUtil::connectToServer(Info(address, {}, {}, false), nullptr));
        // Half the timeout is the limit, so the request can only have ended through the user's
        // answer and not by running out of time.
        EXPECT_LT(clock.elapsed(), QVUXServerUtil::kTimeoutMs / 2);
        EXPECT_FALSE(QVUXServerUtil::hasSession());
    }
}

TEST(ServerWizard, GarbageAndHugeAnswersShowAClearMessage)
{
    LoopbackVuxServer server;
    server.addRepository("Roads", {});
    signIn(server);
    // In order: no JSON at all; JSON with a number where the response belongs; an error whose
    // message is passed on; an error without a readable message, where the status has to do; and
    // an answer 1024 bytes over the limit. The last one is all blanks, so its size is what is
    // reported and not its content.
    const struct
    {
        LoopbackHttpServer::Response response;
        QString message;
    } cases[] = {
        {{.body = "<html>busy</html>"}, "did not answer as a Vux Server does"},
        {{.body = R"({"serviceResponse": 3})"}, "did not answer as a Vux Server does"},
        {{.status = 500, .body = R"({"error": {"message": "Disk full"}})"},
         "refused the request: Disk full"},
        {{.status = 503, .body = "down"}, "refused the request with HTTP status 503."},
        {{.body = QByteArray(QVUXServerUtil::kMaxReplySize + 1024, ' ')}, "larger than 8 MB"},
    };
    for (const auto &[response, message] : cases) {
        // Replaces the answer of the case before; the session from the start of the test is used
        // throughout.
        server.http().route(LoopbackVuxServer::itemsPath("Roads"), response);
        expectMessage(message);
        EXPECT_EQ(QVUXServerUtil::getRepositoryItems("Roads", nullptr), std::nullopt) << message;
    }
}

TEST(ServerWizard, RepositoryNamesAreOneSegmentOfThePath)
{
    LoopbackVuxServer server;
    // Unescaped, the slash would begin another segment, the question mark a query and the number
    // sign a fragment. The name has to travel as a%2Fb%3Fc%23d and come back whole.
    server.addRepository("a/b?c#d", {"Main.vxw"});
    signIn(server);
    EXPECT_EQ(QVUXServerUtil::getRepositoryItems("a/b?c#d", nullptr), QStringList({"Main.vxw"}));
    EXPECT_EQ(QVUXServerUtil::listRepositories(nullptr), QStringList({"a/b?c#d"}));
}

TEST(ServerWizard, AFolderOfAHundredThousandItemsFillsTheTree)
{
    LoopbackVuxServer server;
    QStringList items;
    for (int i = 0; i < 100'000; ++i)
        items << QString("item%1.vxw").arg(i);
    server.addRepository("Big", items);
    signIn(server);
    PublishWizard publish;
    QElapsedTimer clock;
    clock.start();
    publish.page->setRepositories({"Big"});
    // The time is printed for the reader and not checked, since it depends on the machine.
    std::cout << "100000 items listed and shown in " << clock.elapsed() << " ms\n";
    EXPECT_EQ(treeItem(publish.tree(), "Workspace")->childCount(), 100'000);
    // The third entry shows that the order holds for long lists too: compared as plain text,
    // "item10.vxw" would stand there.
    EXPECT_EQ(treeItem(publish.tree(), "Workspace")->child(2)->text(0), "item2.vxw");
}

TEST(ServerWizard, PublishedParametersPageTakesPairsOfNamesAndValues)
{
    QWizard wizard;
    auto *page = new WorkspaceParametersPage(&wizard);
    wizard.addPage(page);
    EXPECT_EQ(page->parameters(), QStringList());
    page->initializePage();
    // Without a form the page builds no fields.
    EXPECT_EQ(page->findChildren<QWidget *>().size(), 1); // the empty group box

    ui::param::model::Form form({"GUI TEXT A First", "GUI TEXT B Second", "GUI TEXT C Third"});
    page->setQuery(&form);
    page->setIgnoredParameters({"C"});
    show(wizard);
    // Names and values alternate and a later pair wins, so A ends as 3. C was given no value but
    // is still listed, with an empty one, although the page was told to ignore it.
    page->setParameters({"A", "1", "B", "2", "A", "3"});
    EXPECT_EQ(page->parameters(), QStringList({"A", "3", "B", "2", "C", ""}));
    // The last name has no value beside it, so it is skipped and B keeps 2.
    page->setParameters({"A", "4", "B"});
    EXPECT_EQ(page->parameters(), QStringList({"A", "4", "B", "2", "C", ""}));
    EXPECT_TRUE(page->validatePage());
    screenshot(wizard);
}

namespace {

/// Chooses the saved server connection and names the client that the server is to use.
void fillUpload(QVUXQueryDialog &form, const QString &connection, const QString &server)
{
    form.parameterNamed("SERVER_CONNECTION")->setToValue(connection);
    // The redirect address is derived from the chosen connection while events are handled, so it
    // is checked only after this.
    settle();
    EXPECT_EQ(form.parameterNamed("REDIRECT")->lineEdit()->text(), server + "/vuxoauth");
    // The presence of CLIENT_ID tells the form of an OAuth 2 service from that of an OAuth 1
    // service, which asks for a consumer key and secret instead.
    const bool oauth2 = form.parameterNamed("CLIENT_ID") != nullptr;
    typeText(
        form.parameterNamed(QString::fromLatin1(oauth2 ? "CLIENT_ID" : "CONSUMER_KEY"))->lineEdit(),
        "server-client");
    typeText(form.parameterNamed(QString::fromLatin1(oauth2 ? "CLIENT_SECRET" : "CONSUMER_SECRET"))
                 ->lineEdit(),
             "server-secret");
    // A click on a disabled button does nothing and would leave the form open, so this waits until
    // the form accepts its values.
    ASSERT_TRUE(waitUntil([&] { return button(form, QDialogButtonBox::Ok)->isEnabled(); }));
    clickOk(form);
}

} // namespace

TEST(ServerWizard, UploadsAWebServiceWithTheServersClientAndAsksBeforeReplacingIt)
{
    LoopbackVuxServer server;
    saveServerConnection("Loopback", server.url());
    // Carries the desktop's own client, which must stay distinct from the one typed into the form
    // for the server.
    IVUXOAuthV2WebService service;
    service.setName("Maps");
    service.setClientId("desktop-client");
    service.setClientSecret("desktop-secret");

    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) {
        EXPECT_EQ(form.windowTitle(), "Upload 'Maps' To Vux Server");
        screenshot(form);
        fillUpload(form, "Loopback", server.url());
    });
    // Comes up after the form is accepted, still within the upload call, so it too is registered
    // beforehand.
    expectMessage("Successfully uploaded 'Maps' to Vux Server '" + server.url() + "'");
    EXPECT_TRUE(uploadWebServiceToServer(service, nullptr));
    QJsonObject uploaded = server.uploadedWebService("Maps");
    EXPECT_EQ(uploaded["action"].toString(), "add");
    EXPECT_EQ(uploaded["oauth2"].toObject()["clientId"].toString(), "server-client");
    EXPECT_EQ(uploaded["oauth2"].toObject()["clientSecret"].toString(), "server-secret");
    EXPECT_EQ(uploaded["oauth2"].toObject()["redirectUrl"].toString(), server.url() + "/vuxoauth");
    // The definition names the desktop client but leaves its secret out; the server gets its own
    // client and secret under "oauth2".
    EXPECT_EQ(uploaded["definition"].toObject()["clientId"].toString(), "desktop-client");
    EXPECT_FALSE(uploaded["definition"].toObject().contains("clientSecret"));

    expectModal<QVUXQueryDialog>(
        [&](QVUXQueryDialog &form) { fillUpload(form, "Loopback", server.url()); });
    // The name is now taken, so the upload asks first. "No" ends it with false and without a
    // message of success.
    expectMessage("Web service 'Maps' already exists on '" + server.url() + "'", "No");
    EXPECT_FALSE(uploadWebServiceToServer(service, nullptr));

    expectModal<QVUXQueryDialog>(
        [&](QVUXQueryDialog &form) { fillUpload(form, "Loopback", server.url()); });
    // Two boxes follow each other in this run: the question about replacing, then the report of
    // success.
    expectMessage("Do you wish to upload and overwrite the existing web service?", "Yes");
    expectMessage("Successfully uploaded 'Maps'");
    EXPECT_TRUE(uploadWebServiceToServer(service, nullptr));
    // The record on the server shows that the second upload was sent as a replacement and not as
    // an addition.
    EXPECT_EQ(server.uploadedWebService("Maps")["action"].toString(), "overwrite");
}

TEST(ServerWizard, UploadRefusesToSendSecretsInClearAndAsksAgain)
{
    saveServerConnection("Far", "http://far.example");
    // An OAuth 1 service, so that fillUpload takes its other branch with the consumer key and
    // secret.
    IVUXOAuthV1WebService service;
    service.setName("Tiles");
    expectModal<QVUXQueryDialog>(
        [&](QVUXQueryDialog &form) { fillUpload(form, "Far", "http://far.example"); });
    expectMessage("The connection to far.example is not encrypted.");
    // After the refusal the form opens a second time for another choice. Cancelling it is what
    // ends the upload and makes it return false.
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &form) { clickCancel(form); });
    EXPECT_FALSE(uploadWebServiceToServer(service, nullptr));
}

TEST(ServerWizard, ASecretThatARefusalRepeatsIsMaskedWhateverWhiteSpaceItHolds)
{
    // In the raw string \n is an escape that the JSON parser turns into a line break, while in the
    // secret it is a line break already, so the two are equal after decoding. The problem text has
    // its runs of white space reduced to single blanks and its ends trimmed; the secret must be
    // found all the same, so the text ends in '***'.
    const QVUXServerUtil::Answer answer = QVUXServerUtil::readAnswer(
        401, R"({"error": {"message": "bad password  'open\n  sesame'  "}})", {}, "vux.example",
        "POST", "/api/token", {"open\n  sesame"});
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.problem, "vux.example refused the request: bad password '***'");
}
