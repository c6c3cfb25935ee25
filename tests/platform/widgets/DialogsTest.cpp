/*
 * Drives the dialog, message box, file chooser, preset and wizard widgets the way a user would,
 * and checks what they return, show or store. A call that opens a modal window blocks until the
 * window closes, so expectModal() and expectMessage() are set up before it and do the clicking
 * from inside. Help links are caught by Browser while it exists, and Receiver stands in for the
 * form whose values become presets. State outlives single objects in places: dialog sizes and
 * presets written through one instance are read back through a second one.
 */
#include "platform/parammodel/DefaultManager.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/FileChoosers.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "platform/widgets/presets/QVUXDefaultsButton.h"
#include "platform/widgets/presets/QVUXIDefaultsReceiver.h"
#include "platform/widgets/wizards/QVUXBaseWizard.h"
#include "platform/widgets/wizards/QVUXBaseWizardPage.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace vuxtest;

namespace {

// Both hooks use the same key, so a size saved by one instance is found by the next.
class RememberingDialog : public QVUXDialog
{
protected:
    void loadSettings() override { loadSizeSettings("Read/Write"); }
    void saveSettings() override { saveSizeSettings("Read/Write"); }
};

// Takes over https links for as long as it lives, so help topics end up in a list and no browser
// starts. The destructor must unregister it, or links would still be sent to a destroyed object.
class Browser : public QObject
{
    Q_OBJECT

public:
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }

    // QDesktopServices calls the handler by name through the meta-object, hence Q_INVOKABLE. A
    // link ending in ?topic=two adds "two".
    Q_INVOKABLE void open(const QUrl &url) { topics += QUrlQuery(url).queryItemValue("topic"); }

    QStringList topics;
};

// Keeps the form's values in memory. Receivers share the context "Test", so a preset saved through
// one can be loaded into another.
struct Receiver : QVUXIDefaultsReceiver
{
    QHash<QString, QString> getCurrentValuesForPresets() override { return values; }
    void setCurrentValuesFromPresets(const QHash<QString, QString> &preset) override
    {
        values = preset;
    }
    QString getContext() const override { return "Test"; }

    QHash<QString, QString> values;
};

// Announces the menu first, so that entries filled in on demand exist before the search. The text
// must match exactly, ampersands included. Throws when nothing matches, which lets callers use the
// result without a null check.
QAction *entry(QMenu *menu, const QString &text)
{
    emit menu->aboutToShow();
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    throw std::runtime_error("no such entry: " + text.toStdString());
}

struct OptionalPage : QVUXBaseWizardPage
{
    bool isAvailable() const override { return available; }
    bool available = true;
};

} // namespace

TEST(Dialog, RemembersItsSizeButStaysOnTheScreen)
{
    // The first size is meant to come back unchanged; the second is larger than the limit and must
    // come back cut down, width and height separately.
    for (const QSize size : {QSize(333, 222), QSize(9000, 9000)}) {
        RememberingDialog first;
        first.show();
        first.resize(size);
        // The dialog is left by reject(), so the size has to be kept on cancelling too.
        first.reject();

        RememberingDialog second;
        second.show();
        EXPECT_TRUE(second.size() == size.boundedTo(QVUXDialog::maximumVuxDialogSize()));
    }
}

// Content taller or wider than the screen scrolls; the buttons below it stay in sight.
TEST(Dialog, ScrollsWhatTheScreenCannotHoldAndKeepsItsButtonsInSight)
{
    const QSize room = QVUXDialog::maximumVuxDialogSize();
    // The two large sizes are derived from the available room, so they exceed it on any screen:
    // one in height, the other in width.
    for (const QSize content :
         {QSize(200, 100), QSize(200, 3 * room.height()), QSize(2 * room.width(), 100)}) {
        QVUXDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *block = new QWidget;
        block->setMinimumSize(content);
        layout->addWidget(block);
        QDialogButtonBox *buttons = dialog.addButtonRow(layout);
        // Taken once content and buttons are both in the layout, so the height accounts for both.
        // The limits checked below must hold even for a dialog with a fixed height.
        dialog.setFixedHeight(dialog.minimumSizeHint().height());
        show(dialog);

        const bool scrolls = content.width() > room.width() || content.height() > room.height();
        // A scroll area is expected just for oversized content; the 200 by 100 block must do
        // without one.
        EXPECT_EQ(dialog.findChild<QScrollArea *>() != nullptr, scrolls);
        EXPECT_LE(dialog.width(), room.width());
        EXPECT_LE(dialog.height(), room.height());
        QAbstractButton *ok = buttons->button(QDialogButtonBox::Ok);
        // The button's own position is relative to its parent, so it is mapped into the dialog
        // before the comparison.
        EXPECT_TRUE(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint()), ok->size())));
        EXPECT_TRUE(block->isVisible());
    }
}

TEST(Dialog, IsNotAcceptedWhileAFieldIsInvalid)
{
    QVUXDialog dialog;
    auto *edit = new QVUXLineEdit(&dialog);
    edit->registerValidator(dialog.validatedFields());
    dialog.show();
    // The field is still empty, which its validator counts as invalid. accept() must then show a
    // message and leave the dialog open.
    expectMessage("marked fields");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());

    edit->setText("x");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(Dialog, HelpButtonFollowsTheContexts)
{
    Browser browser;
    QVUXDialog dialog;
    QPushButton *help = dialog.addHelpButton(new QVBoxLayout(&dialog));
    show(dialog);
    EXPECT_FALSE(help->isVisible());

    // With several contexts the button offers a menu, and the chosen entry decides the topic.
    dialog.setHelpContexts({{"one", "One"}, QVUXHelpAssistant::separator(), {"two", "Two"}});
    entry(help->menu(), "Two")->trigger();
    // A single context replaces the list, and a plain click then opens it without a menu.
    dialog.setHelpContext("only");
    EXPECT_TRUE(help->isVisible());
    click(help);
    EXPECT_EQ(browser.topics, QStringList({"two", "only"}));
}

TEST(MessageBox, ReportsButtonAndCheckBoxAndSurvivesHelp)
{
    Browser browser;
    // Runs while the box is open. Help must leave it open, otherwise the check box and Yes could
    // not be clicked afterwards.
    expectModal<QMessageBox>([](QMessageBox &box) {
        click(box.button(QMessageBox::Help));
        EXPECT_TRUE(box.isVisible());
        click(box.checkBox());
        click(box.button(QMessageBox::Yes));
    });
    bool checked = false;
    EXPECT_EQ(QVUXMessageBox::showMessageBox(nullptr,
                                             {.text = "Go on?",
                                              .helpContext = "topic",
                                              .checkBoxText = "Always",
                                              .buttons = QMessageBox::Yes | QMessageBox::No},
                                             &checked),
              QMessageBox::Yes);
    EXPECT_TRUE(checked);
    EXPECT_EQ(browser.topics, QStringList("topic"));

    // No answer is named here, and the question has to come back as not confirmed.
    expectMessage("Sure?");
    EXPECT_FALSE(QVUXMessageBox::showQuestion(nullptr, "Sure?"));
}

TEST(ProgressDialog, CancelWinsAndEarlyEndDoesNotHang)
{
    QVUXProgressDialog dialog("Loading", "Loading...");
    // The work may end before exec() is reached. exec() must then return at once, as nothing would
    // close the dialog later.
    dialog.accept();
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    const QSignalSpy canceled(&dialog, &QVUXProgressDialog::canceled);
    // Cancelling makes the worker finish, which calls accept() in the middle of the cancel. The
    // result must still be Rejected, with the signal sent once.
    QObject::connect(&dialog, &QVUXProgressDialog::canceled, &dialog, &QDialog::accept);
    // exec() blocks, so the click is queued to run inside its event loop.
    QTimer::singleShot(0, &dialog, [&dialog] {
        screenshot(dialog);
        clickCancel(dialog);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(canceled.size(), 1);
}

TEST(LogDialog, ShowsTheEndOfALongLogAndPrefersSuccess)
{
    // 22,000 lines of 100 bytes make about 2.2 MB between "first" and "last", enough that the
    // beginning has to be dropped while the end stays.
    QVUXLogDialog dialog(writeFile(
        "run.log", "first\n" + QByteArray(99, 'x').append('\n').repeated(22'000) + "last"));
    EXPECT_FALSE(dialog.logText().contains("first"));
    EXPECT_TRUE(dialog.logText().endsWith("last"));

    // A success text wins over the error text; when it is empty, as in the next call, the error is
    // shown.
    dialog.setErrorMessage("Failed.", "Connected.");
    EXPECT_EQ(dialog.message(), "Connected.");
    dialog.setErrorMessage("Failed.", {}, "<p>Please see the log.");
    EXPECT_EQ(dialog.message(), "Failed.");
    show(dialog);
    screenshot(dialog);
}

TEST(FileChoosers, GeodatabaseIsANewOrExistingGdbFolder)
{
    QDir().mkpath(scratchPath("old.gdb"));
    // Prepares the answer to the next file dialog. QFileDialog::accept() is protected, so the call
    // goes through QDialog, where it is public, and still reaches the override.
    const auto choose = [](const QString &name) {
        expectModal<QFileDialog>([name](QFileDialog &dialog) {
            child<QLineEdit>(dialog, "fileNameEdit")->setText(name);
            static_cast<QDialog &>(dialog).accept();
        });
    };

    // A name without a suffix gets .gdb appended, and the folder need not exist.
    choose("new");
    EXPECT_EQ(QVUXSelectGeodatabase(false, nullptr, "Title", scratchPath()),
              scratchPath("new.gdb"));
    // No start folder is passed this time, so the bare name resolves only if the chooser opens in
    // the folder used before.
    choose("old.gdb");
    EXPECT_EQ(QVUXSelectGeodatabase(false, nullptr, "Title"), scratchPath("old.gdb"));

    // The scratch folder itself is no geodatabase: it draws a message, and the chooser then opens
    // again for the second choice. The three answers are queued in that order.
    choose(scratchPath());
    expectMessage(".gdb");
    choose(scratchPath("old.gdb"));
    EXPECT_EQ(QVUXSelectGeodatabase(true, nullptr, "Title"), scratchPath("old.gdb"));
}

TEST(Presets, AreSavedReplacedLoadedAndDeleted)
{
    Receiver receiver;
    QVUXDefaultsButton button(&receiver);
    // Saves the value under the name "R&D". A question about replacing is expected just when an
    // answer to it is given, that is, once the name is taken.
    const auto saveAs = [&](const QString &value, const QString &replace) {
        receiver.values = {{"A", value}};
        expectModal([](QDialog &dialog) {
            typeText(child<QLineEdit>(dialog), "R&D");
            click(vuxtest::button(dialog, QDialogButtonBox::Save));
        });
        if (!replace.isEmpty())
            expectMessage("Replace", replace);
        entry(button.menu(), "Save As Preset...")->trigger();
    };
    // The first call stores 1, the second replaces it with 2, and the third is declined, so 2 is
    // what must be loaded later.
    saveAs("1", {});
    saveAs("2", "Yes");
    saveAs("3", "No");

    Receiver later;
    QVUXDefaultsButton laterButton(&later);
    // A single ampersand marks a shortcut in menu text, so the name "R&D" appears with its
    // ampersand doubled.
    entry(laterButton.menu(), "R&&D")->trigger();
    EXPECT_EQ(later.values.value("A"), "2");

    expectMessage("Delete", "Yes");
    // The inner lookup opens the main menu and the outer one the submenu, so each gets its chance
    // to fill itself before it is searched.
    entry(entry(button.menu(), "Delete Preset")->menu(), "R&&D")->trigger();
    EXPECT_TRUE(ui::param::model::DefaultManager("Test").getDefaultSets().isEmpty());
}

TEST(Wizard, SkipsUnavailablePagesAndWaitsForValidFields)
{
    QVUXBaseWizard wizard("topic");
    QList<OptionalPage *> pages;
    for (const QString &title : QStringList{"Source", "Folders", "Finish"}) {
        pages += new OptionalPage;
        pages.last()->setTitle(title);
        wizard.addNewPage(pages.last());
    }
    // Availability changes after the page was added, so the wizard has to ask again when it moves
    // on.
    pages[1]->available = false;
    auto *edit = new QVUXLineEdit;
    (new QVBoxLayout(pages[0]))->addWidget(edit);
    edit->registerValidator(pages[0]->validatedFields());
    show(wizard);
    screenshot(wizard);

    // The edit is empty and therefore invalid; typing a character is what enables Next.
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    typeText(edit, "x");
    click(wizard.button(QWizard::NextButton));
    EXPECT_EQ(wizard.currentPage(), pages[2]);
    EXPECT_EQ(pages[2]->getPagePosition(), 2);
    // A page can also declare itself invalid without any field, which blocks Finish in the same
    // way.
    pages[2]->setValidityStatus(false);
    EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isEnabled());
}

TEST(Wizard, PagesScrollOnAScreenTooSmallForThemAndShowTheirFirstControl)
{
    const QSize room = QVUXDialog::maximumVuxDialogSize();
    QVUXBaseWizard wizard("topic");
    auto *page = new OptionalPage;
    auto *layout = new QVBoxLayout(page);
    auto *edit = new QVUXLineEdit;
    layout->addWidget(edit);
    auto *block = new QWidget;
    // Twice the available height, so the page cannot fit on any screen and has to scroll.
    block->setMinimumSize(200, 2 * room.height());
    layout->addWidget(block);
    wizard.addNewPage(page);
    show(wizard);

    EXPECT_NE(page->findChild<QScrollArea *>(), nullptr);
    EXPECT_LE(wizard.height(), room.height());
    EXPECT_TRUE(wizard.button(QWizard::CancelButton)->isVisible());
    // Focus may arrive some time after the window is shown, so it is waited for.
    EXPECT_TRUE(waitUntil([edit] { return edit->hasFocus(); }));
}

#include "DialogsTest.moc"
