/*
 * Opens the dialogs a host program can call up, for selecting, editing text, product information,
 * update checks, support and upgrades, and checks their contents and results. Handlers are
 * registered before the call that opens the dialog, and nested dialogs get theirs inside the outer
 * handler. The update check talks to a server on this machine, whose address is put into the
 * settings first.
 */
#include "api/UtilityDialogs.h"
#include "formatdialogs/about/QVUXAbout.h"
#include "formatdialogs/about/QVUXAboutInfoBox.h"
#include "formatdialogs/about/QVUXSupport.h"
#include "formatdialogs/about/QVUXUpgradeTransformerDialog.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/QVUXString.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>

using namespace vuxtest;
using testing::HasSubstr;

namespace {

TEST(UtilityDialogs, SelectionAppendsOnlyWhenAccepted)
{
    // There are three items but only one title, so Bee stands for b and the other items have none.
    const QVUXStringArray items({"b", "ä", "c"});
    QVUXStringArray out(QStringList{"kept"});
    const auto select = [&] {
        return selectionDialog(items, QVUXStringArray(QStringList{"ä"}),
                               QVUXStringArray(QStringList{"Bee"}), QVUXString("Pick"), false,
                               false, out, 0);
    };

    expectModal(clickCancel);
    EXPECT_EQ(select(), 0);
    expectModal([](QDialog &dialog) {
        QTreeView *view = child<QVUXSelectionWidget>(dialog)->view();
        // Row 0 shows the title, and the space key ticks it.
        view->setCurrentIndex(view->model()->index(0, 0));
        EXPECT_EQ(view->currentIndex().data().toString(), "Bee");
        QTest::keyClick(view, Qt::Key_Space);
        clickOk(dialog);
    });
    EXPECT_EQ(select(), 1);
    // The result holds items and not titles, in the order of the list and not of ticking: b was
    // ticked last but comes before the preselected ä. The entry that was already there stays in
    // front, and the cancelled round has added nothing.
    EXPECT_EQ(out.toQStringList(), (QStringList{"kept", "b", "ä"}));
}

TEST(UtilityDialogs, TextEditAnswersInUtf8OverTheHostsWindow)
{
    QWidget host;
    show(host);
    expectModal([&](QDialog &dialog) {
        // The host is known to the API by its window id only, and the dialog must still find the
        // widget behind it.
        EXPECT_EQ(dialog.parentWidget(), &host);
        EXPECT_EQ(child<QPlainTextEdit>(dialog)->toPlainText(), "select 1");
        typeText(child<QPlainTextEdit>(dialog), "'東京'");
        clickOk(dialog);
    });
    QVUXString out;
    EXPECT_EQ(textEditDialog(QVUXString("select 1"), QVUXString("SQL"), QVUXString("Query"), out,
                             host.winId()),
              1);
    EXPECT_STREQ(out.data(), "'東京'");

    expectMessage("Done.");
    showMessage(QVUXString("Done."), QVUXString("Title"), host.winId());
}

// What the user accepts after an edit is the text given, character for character.
TEST(UtilityDialogs, TextEditGivesBackEveryCharacterOnOk)
{
    // These are characters a text edit does not keep by itself: Qt takes returns and U+2029 as
    // paragraph breaks and gives them back as plain line feeds. The zero characters also rule out
    // code that stops at the first one. U+240D and the pilcrow are ordinary text and must not be
    // mistaken for the breaks they depict.
    const QString texts[] = {
        QString("a") + QChar(0) + "b\n" + QChar(0),
        QString::fromUtf8("picture \u240D, a lone\rreturn and\r\na pair"),
        QString::fromUtf8("paragraph\u2029separator \u00b6"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        expectModal([](QDialog &dialog) {
            auto *edit = child<QPlainTextEdit>(dialog);
            edit->setFocus();
            edit->moveCursor(QTextCursor::End);
            // Typing a letter and deleting it leaves the same text but counts as an edit, so an
            // answer that merely hands back untouched input is not enough.
            QTest::keyClicks(edit, "x");
            QTest::keyClick(edit, Qt::Key_Backspace);
            clickOk(dialog);
        });
        QVUXString out;
        ASSERT_EQ(textEditDialog(QVUXString(text, QVUXString::utf8Codec), QVUXString("Plain Text"),
                                 QVUXString("Text"), out, 0),
                  1);
        // Hexadecimal makes zeros and returns visible when the comparison fails.
        EXPECT_EQ(out.toQString().toUtf8().toHex(), text.toUtf8().toHex());
    }
}

TEST(UtilityDialogs, AboutLeadsToInformationAndLegalNotices)
{
    expectModal<QVUXAbout>([](QVUXAbout &about) {
        EXPECT_EQ(about.windowTitle(), "About Viewer");
        EXPECT_FALSE(child<QLabel>(about, "Image")->pixmap(Qt::ReturnByValue).isNull());
        for (const auto &[name, text] :
             {std::pair{"MoreInfo", "VUX(R) 2021.1.0.0"}, {"LegalInfo", "OpenSSL"}}) {
            expectModal([text = text](QDialog &dialog) {
                EXPECT_THAT(child<QTextEdit>(dialog)->toPlainText().toStdString(), HasSubstr(text));
            });
            click(child<QAbstractButton>(about, QLatin1String(name)));
        }
        // The home folder now points to the scratch folder, so the notices cannot be opened and a
        // message is due.
        qputenv("VUX_HOME", QFile::encodeName(scratchPath()));
        expectMessage("Unable to open");
        click(button(about, "Legal Notices"));
    });
    showAboutDialog("Viewer", 0, false);
}

// One answer of the update server, with a part of the status text it must lead to and the value
// checkForUpdates must return.
struct UpdateCase
{
    std::optional<QByteArray> reply; ///< None when the connection is refused.
    const char *status;
    int result;
};

TEST(UtilityDialogs, UpdateCheckReportsEachKindOfReply)
{
    // The running build is 21607. A reply of 21608 is newer and gives 1 with a download address;
    // 21607 is the same and gives 0. Markup in a reply has to be escaped, or the label would
    // render it.
    const UpdateCase cases[] = {
        {"21608\n", "/support/downloads/vux(r)2021.php", 1},
        {"21607", "already running the most recent build", 0},
        {"<img src=x>", "number &lt;img src=x&gt; returned", 0},
        {std::nullopt, "Failed to retrieve", 0},
    };
    LoopbackHttpServer server;
    for (const UpdateCase &update : cases) {
        server.route("/version/index.php", {.body = update.reply.value_or("")});
        // Port 1 stands for a server that refuses the connection; the route set above is not used
        // in that case.
        QVUXSettingsMgr::setValue("Web Addresses/UpdateCheck",
                                  update.reply ? server.url() : "http://127.0.0.1:1");
        expectModal([&](QDialog &dialog) {
            const auto *status = child<QLabel>(dialog, "Status");
            // The label begins with Contacting until the check has ended, so its text means
            // nothing before then.
            ASSERT_TRUE(waitUntil([&] { return !status->text().startsWith("Contacting"); }));
            EXPECT_THAT(status->text().toStdString(), HasSubstr(update.status));
            settle();
            screenshot(dialog);
        });
        EXPECT_EQ(checkForUpdates(nullptr), update.result) << update.status;
    }
    EXPECT_EQ(server.requests().first().queryValue("client_build_number"), "21607");
}

TEST(UtilityDialogs, SupportAndUpgradeDialogsShowWhatTheHostGives)
{
    expectModal([](QDialog &dialog) {
        EXPECT_EQ(child<QTextEdit>(dialog)->toPlainText(),
                  "E-mail: a@b.example\n\nSubject: Help\n\nBody:\nIt broke.");
    });
    QVUXSupport(nullptr, "It broke.", "Help", QString::fromUtf8(QVUXSupport::kContactMsg).arg("us"),
                "a@b.example", "Support")
        .exec();

    auto *before = new QLabel("Old settings");
    auto *after = new QLabel("New\nand longer\nsettings");
    expectModal([&](QDialog &dialog) {
        // One label has a single line and the other three, so their tops agree only if both are
        // aligned to the top and not centred.
        EXPECT_EQ(before->mapTo(&dialog, {}).y(), after->mapTo(&dialog, {}).y());
        clickOk(dialog);
    });
    EXPECT_EQ(QVUXUpgradeTransformerDialog(before, after, nullptr).exec(), QDialog::Accepted);
}

} // namespace
