/*
 * Walks the host's dialogs with synthetic key presses and gathers what goes wrong as lines of
 * text, so that a single run reports the trouble of many dialogs. tabStops() predicts where Tab
 * should stop, ringFaults() compares that with where the focus really goes, allRingFaults()
 * repeats this for tabs and stacked pages, and walkWizard() carries it from one wizard page to the
 * next. The dialogs are modal: a handler is given to expectModal() before the command runs, and it
 * has to close the dialog for the command to return. Since key presses move the focus and may open
 * windows, settle() comes before the focus is read again.
 */
#include "connections/server/ConnectionPage.h"
#include "connections/server/RepositoryBrowserPage.h"
#include "connections/server/WorkspaceParametersPage.h"
#include "featuretypes/attributes/QVUXAttributeTableModel.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"
#include "support/Datasets.h"
#include "support/LoopbackVuxServer.h"
#include "support/TestSupport.h"

#include "Command.h"
#include "platform/commands/Workbooks.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWizard>

#include <functional>
#include <set>

using namespace vuxtest;

namespace {

/// Of a group of exclusive radio buttons Tab meets only the one that is checked, if any is.
bool isPassedOver(const QWidget &widget)
{
    // Widgets other than radio buttons, radio buttons that are checked and those that are not
    // exclusive are never passed over.
    const auto *radio = qobject_cast<const QRadioButton *>(&widget);
    if (!radio || radio->isChecked() || !radio->autoExclusive())
        return false;
    // Without a QButtonGroup, Qt makes radio buttons exclusive among the children of one parent,
    // so only direct children count as the group. The parent exists because tabStops() passes
    // descendants of a window.
    const QList<QAbstractButton *> group =
        radio->group() ? radio->group()->buttons()
                       : radio->parentWidget()->findChildren<QAbstractButton *>(
                           QString(), Qt::FindDirectChildrenOnly);
    // Of radio buttons A, B and C with B checked, A and C are passed over and B stays a stop. With
    // none checked the result is false for all three, so that each is expected in the ring.
    return std::any_of(group.begin(), group.end(), [](const QAbstractButton *button) {
        // The list may hold other buttons too: a checked check box beside the radio buttons must
        // not count as their choice.
        return qobject_cast<const QRadioButton *>(button) && button->isChecked();
    });
}

/// What Tab stops at, as QWidget::focusNextPrevChild() chooses.
bool isTabStop(const QWidget &widget, const QWidget &window)
{
    // The window is compared because findChildren() also returns widgets of child windows, which
    // Tab does not enter. The mask picks out the Tab bit, so Qt::StrongFocus passes and
    // Qt::ClickFocus does not. A widget with a focus proxy hands the focus on, and the proxy is
    // listed in its own right.
    return widget.window() == &window && widget.isVisible() && widget.isEnabled()
           && (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy()
           && !isPassedOver(widget);
}

QList<QWidget *> tabStops(QWidget &window)
{
    // The order is that of the object tree, not of the Tab chain, so callers may use the list as a
    // set but not as the expected path. It holds for the moment of the call: showing another tab
    // or enabling a button changes it.
    QList<QWidget *> stops;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (isTabStop(*widget, window))
            stops << widget;
    }
    return stops;
}

QString describe(const QWidget *widget)
{
    // QApplication::focusWidget() may be null, and its result is passed here unchecked for the
    // fault texts.
    if (!widget)
        return "nothing";
    QString name = widget->objectName();
    // The object name comes first and a button's text stands in for it: a nameless push button
    // reading OK gives QPushButton "OK", while a nameless line edit gives just QLineEdit.
    if (name.isEmpty()) {
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            name = '"' + button->text() + '"';
    }
    return QString::fromLatin1(widget->metaObject()->className())
           + (name.isEmpty() ? QString() : ' ' + name);
}

/// An editor that takes Tab as text is left by Ctrl+Tab in other programs; here by the chain. So
/// is a table whose cells Tab goes through.
bool takesTabAsText(const QWidget *widget)
{
    // With tabKeyNavigation() on, plain Tab only goes from cell to cell, and ringFaults() would be
    // kept inside the table until its presses run out.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        return view->tabKeyNavigation();
    // QPlainTextEdit does not derive from QTextEdit, hence a cast for each. A read-only editor has
    // no use for Tab as text and is left by the plain key.
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return !edit->isReadOnly() && !edit->tabChangesFocus();
    if (const auto *edit = qobject_cast<const QTextEdit *>(widget))
        return !edit->isReadOnly() && !edit->tabChangesFocus();
    return false;
}

/// Presses Tab from the first stop until the focus comes back to it, and says what went wrong:
/// the stops that Tab never reached, or where it left the ring.
QStringList ringFaults(QDialog &dialog, const QString &where, bool forward = true)
{
    // Taken once, before the first press, and compared at the end with what was reached. A dialog
    // without stops has no ring and so no fault.
    const QList<QWidget *> stops = tabStops(dialog);
    if (stops.isEmpty())
        return {};
    QWidget *first = stops.first();
    first->setFocus(Qt::TabFocusReason);
    settle();
    // The walk is measured from where the focus landed, which need not be the widget it was asked
    // for.
    QWidget *start = QApplication::focusWidget();
    if (!start)
        return {where + ": nothing takes the focus"};

    std::set<QWidget *> reached;
    QStringList path;
    QWidget *current = start;
    // The limit ends a walk that circles without meeting its start again. With 5 stops the counter
    // runs from 0 to 12, which gives 13 presses, more than two full rounds.
    for (int presses = 0; presses <= 2 * stops.size() + 2; ++presses) {
        // Recorded before the key is pressed, so that the start itself counts as reached even if
        // the first press loses the focus.
        reached.insert(current);
        path << describe(current);
        // Looked up anew for the widget that has the focus now, as the ring may mix plain fields
        // with tables and editors.
        const Qt::KeyboardModifiers control =
            takesTabAsText(current) ? Qt::ControlModifier : Qt::NoModifier;
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the way back needs its
        // own key and not just Key_Tab with Shift.
        if (forward)
            QTest::keyClick(current, Qt::Key_Tab, control);
        else
            QTest::keyClick(current, Qt::Key_Backtab, control | Qt::ShiftModifier);
        settle();
        current = QApplication::focusWidget();
        // The walk ends when the ring closes, when nothing has the focus or when a key press has
        // closed the dialog. After any end but the first, current differs from start, which is
        // what the check below goes by.
        if (current == start || !current || !dialog.isVisible())
            break;
    }

    const QString key = forward ? QString("Tab") : QString("Shift+Tab");
    QStringList faults;
    if (current != start)
        faults << where + ": " + key + " does not come back to " + describe(start) + "; it went "
                      + path.join(" > ");
    // A stop that was hidden during the walk is not missed, so visibility is asked again here.
    QStringList missed;
    for (QWidget *stop : stops) {
        if (!reached.count(stop) && stop->isVisible())
            missed << describe(stop);
    }
    // Nameless widgets of one class have the same description; one mention is enough.
    missed.removeDuplicates();
    if (!missed.isEmpty())
        faults << where + ": " + key + " never reaches " + missed.join(", ");
    return faults;
}

/// Tab and Shift+Tab each go round the window.
QStringList bothRingFaults(QDialog &dialog, const QString &where)
{
    // Since C++17 the left operand of << is evaluated first, so the forward walk is over before
    // the backward one moves the focus.
    return ringFaults(dialog, where) << ringFaults(dialog, where, false);
}

/// Inputs that no label names are announced by their accessible name.
QStringList unnamedInputs(QDialog &dialog, const QString &where)
{
    QStringList unnamed;
    for (QWidget *stop : tabStops(dialog)) {
        // Just the widgets that take a value are meant. Buttons are stops as well, but their own
        // text names them.
        const bool input =
            qobject_cast<QLineEdit *>(stop) || qobject_cast<QAbstractSpinBox *>(stop)
            || qobject_cast<QComboBox *>(stop) || qobject_cast<QAbstractSlider *>(stop)
            || qobject_cast<QAbstractItemView *>(stop) || qobject_cast<QPlainTextEdit *>(stop)
            || qobject_cast<QTextEdit *>(stop);
        // A cell's editor is announced with its cell.
        const QWidget *holder =
            stop->parentWidget() ? stop->parentWidget()->parentWidget() : nullptr;
        // An item view puts its cell editors into its viewport, which is the view's child, so the
        // view is the editor's grandparent.
        if (qobject_cast<const QAbstractItemView *>(holder))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(stop);
        // A name of nothing but spaces counts as none. A widget without an accessible interface is
        // left out instead of being reported.
        if (input && accessible && accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(stop);
    }
    unnamed.removeDuplicates();
    return unnamed.isEmpty() ? QStringList()
                             : QStringList{where + ": no name for " + unnamed.join(", ")};
}

/// The letter that Alt takes a text's control with, lower case; null for none.
QChar mnemonicOf(const QString &text)
{
    // The loop stops one short of the end, so an ampersand in last place marks nothing and text[i
    // + 1] stays in range. "Save && &Close" gives c: the pair is stepped over and the single
    // ampersand counts.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toLower();
        // Steps over the second half of an escaped pair. Without it "&&x" would read that half as
        // a marker and give x.
        ++i;
    }
    return {};
}

/// The letters that more than one shown control of the window claims.
QStringList mnemonicClashes(QDialog &dialog, const QString &where)
{
    // Keyed by the lower-case letter, so "&Name" and "Re&name" meet in one entry; the map's order
    // also sorts the faults by letter.
    QMap<QChar, QStringList> owners;
    const auto claim = [&owners](const QString &text, const QString &owner) {
        if (const QChar letter = mnemonicOf(text); !letter.isNull())
            owners[letter] << owner;
    };
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        // Controls on hidden pages may reuse a letter. allRingFaults() calls this again for each
        // page it shows, so they are compared there with what is visible beside them.
        if (widget->window() != &dialog || !widget->isVisible())
            continue;
        // A label takes part only if it has a buddy, since Alt with its letter moves the focus to
        // that widget. A label without one claims nothing, whatever its text.
        if (const auto *button = qobject_cast<QAbstractButton *>(widget))
            claim(button->text(), describe(widget));
        else if (const auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            claim(label->text(), "label \"" + label->text() + '"');
        else if (const auto *group = qobject_cast<QGroupBox *>(widget))
            claim(group->title(), "group \"" + group->title() + '"');
        else if (const auto *bar = qobject_cast<QTabBar *>(widget)) {
            // The tab bar claims the letters of all its tabs, not just the current one's, because
            // Alt can switch to any of them while the bar is shown.
            for (int i = 0; i < bar->count(); ++i)
                claim(bar->tabText(i), "tab \"" + bar->tabText(i) + '"');
        }
    }
    QStringList clashes;
    for (auto owner = owners.begin(); owner != owners.end(); ++owner) {
        // A label "&Name" with a buddy and a nameless button "&New" both end up under n, which is
        // reported as Alt+N for the two of them. A letter with a single owner is no clash.
        if (owner.value().size() > 1)
            clashes << where + ": Alt+" + owner.key().toUpper() + " for "
                           + owner.value().join(", ");
    }
    return clashes;
}

/// The menu of a button, if Space opens it.
QMenu *menuOpenedBySpace(QWidget *widget)
{
    // Only with InstantPopup does pressing the button itself open the menu. In the other modes
    // Space triggers the button's action, so such a menu is not expected here. Null also stands
    // for a button without a menu.
    if (auto *tool = qobject_cast<QToolButton *>(widget))
        return tool->popupMode() == QToolButton::InstantPopup ? tool->menu() : nullptr;
    if (auto *push = qobject_cast<QPushButton *>(widget))
        return push->menu();
    return nullptr;
}

/// Opens the menu of each button by Space and closes it by Escape: the focus comes back to the
/// button.
QStringList menuFaults(QDialog &dialog, const QString &where)
{
    QStringList faults;
    for (QWidget *stop : tabStops(dialog)) {
        if (!menuOpenedBySpace(stop))
            continue;
        // The button needs the focus first, since the check below asks whether the focus returned
        // to it.
        stop->setFocus(Qt::TabFocusReason);
        settle();
        bool opened = false;
        // Queued before Space is pressed, because an open menu may run its own event loop and keep
        // keyClick() from returning. The timer then closes the menu from inside that loop. Finding
        // a popup is also the only proof that one opened.
        QTimer::singleShot(0, &dialog, [&opened] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                opened = true;
                QTest::keyClick(popup, Qt::Key_Escape);
            }
        });
        QTest::keyClick(stop, Qt::Key_Space);
        settle();
        // Where the focus ended says something about the menu only if the menu opened, so at most
        // one fault is noted per button.
        if (!opened)
            faults << where + ": Space does not open the menu of " + describe(stop);
        else if (QApplication::focusWidget() != stop)
            faults << where + ": the menu of " + describe(stop) + " leaves the focus to "
                          + describe(QApplication::focusWidget());
    }
    return faults;
}

/// Fills in what a wizard's page needs before Next, as a user types it.
void fillPage(QWizardPage &page)
{
    // The page's class decides what is typed. A page of another class is left as it is, and
    // walkWizard() finds out whether Next is enabled anyway.
    if (qobject_cast<ConnectionPage *>(&page)) {
        auto *form = child<QVUXQueryView>(page);
        typeText(form->parameterNamed("USERNAME")->lineEdit(), LoopbackVuxServer::kUser);
        typeText(form->parameterNamed("PASSWORD")->lineEdit(), LoopbackVuxServer::kPassword);
    } else if (qobject_cast<WorkspaceParametersPage *>(&page)) {
        for (auto *field : page.findChildren<QLineEdit *>())
            typeText(field, "10");
        // One press of Down moves a combo box on from its current entry, which makes the choice
        // without knowing the entries.
        for (auto *box : page.findChildren<QComboBox *>())
            QTest::keyClick(box, Qt::Key_Down);
    } else if (qobject_cast<RepositoryBrowserPage *>(&page)) {
        auto *name = child<QVUXLineEdit>(page, "ItemName");
        // An editable name is typed. A read-only one shows what is chosen in the tree, so it can
        // be filled only through the tree.
        if (!name->isReadOnly()) {
            typeText(name, "Walked");
        } else {
            // An item to take is chosen in the tree, by the arrows.
            auto *tree = child<QTreeWidget>(page);
            tree->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tree, Qt::Key_Home);
            // The name field tells when an item has been taken. From the first item, Right opens a
            // closed branch and Down goes to the next row: for a closed branch whose first child
            // can be taken, that is two presses. Eight presses end the search if nothing fills the
            // name, and Next then stays the judge.
            for (int presses = 0; presses < 8 && name->text().isEmpty(); ++presses)
                QTest::keyClick(tree, tree->currentItem() && !tree->currentItem()->isExpanded()
                                              && tree->currentItem()->childCount()
                                          ? Qt::Key_Right
                                          : Qt::Key_Down);
        }
    }
    settle();
}

/// Wizards that need a format and a dataset chosen in a gallery before their later pages; their
/// own tests go through those.
const QStringList kWalkedAsFarAsTheyGo{"custom-format"};

/// Goes through a wizard's pages to its last, filling in what each page needs, and has \a visit
/// look at each page after the first. The keyboard walk goes on by Alt+N; the other clicks Next,
/// for a screen whose keyboard focus may come late. Says where the walk went wrong.
QStringList walkWizard(QWizard &wizard, const QString &command,
                       const std::function<void(const QString &where)> &visit, bool byKeys = true)
{
    QStringList faults;
    // Counting starts at 2 because the caller has looked at the first page. The number is that of
    // the page being walked to, so a fault of Next on page 1 is reported under page 2.
    for (int page = 2; !wizard.currentPage()->isFinalPage(); ++page) {
        fillPage(*wizard.currentPage());
        const QString where = command + " page " + QString::number(page);
        QAbstractButton *next = wizard.button(QWizard::NextButton);
        // Without Next the walk cannot go on, so this returns. For a command in
        // kWalkedAsFarAsTheyGo that is an expected end and adds no fault.
        if (!next->isVisible() || !next->isEnabled())
            return kWalkedAsFarAsTheyGo.contains(command)
                       ? faults
                       : faults << where + ": Next is not enabled before the last page";
        // The page id before the move is the measure of whether Alt+N or the click had any effect.
        const int before = wizard.currentId();
        if (byKeys) {
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                faults << where + ": nothing has the focus before Next";
            // With nothing focused the key goes to the wizard itself, so the missing focus is one
            // fault and the walk still gets its chance.
            QTest::keyClick(focused ? focused : &wizard, Qt::Key_N, Qt::AltModifier);
            // A mnemonic clicks as a user would see it: the button stays down for a moment.
            EXPECT_TRUE(waitUntil([next] { return !next->isDown(); }));
            settle();
            if (wizard.currentId() == before)
                faults << where + ": Alt+N does not go on";
        }
        // Reached without a key press when byKeys is false, and as a second try when Alt+N did
        // nothing. The fault of the key stays noted, while the click lets the later pages be
        // looked at.
        if (wizard.currentId() == before) {
            click(next);
            settle();
            // Returning here also keeps the loop from filling in the same page for ever.
            if (wizard.currentId() == before)
                return faults << where + ": Next does not go on";
        }
        visit(where);
    }
    QAbstractButton *finish = wizard.button(QWizard::FinishButton);
    if (!finish->isVisible())
        return faults << command + ": no Finish on the last page";
    // Filled in, the last page lets Finish be reached.
    if (!finish->isEnabled()) {
        fillPage(*wizard.currentPage());
        if (!finish->isEnabled())
            return faults << command + ": Finish is not enabled on the filled last page";
        visit(command + " last page, filled");
    }
    return faults;
}

/// The same for each tab and page that the dialog can show, one container at a time.
QStringList allRingFaults(QDialog &dialog, const QString &command)
{
    // The dialog as it first shows is checked here, so the loops below leave out the current tab
    // and page.
    QStringList faults = bothRingFaults(dialog, command)
                         << unnamedInputs(dialog, command) << mnemonicClashes(dialog, command)
                         << menuFaults(dialog, command);
    for (auto *tabs : dialog.findChildren<QTabWidget *>()) {
        // A tab widget inside a page that is not shown now is skipped, as its widgets could not
        // take the focus.
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            settle();
            const QString where = command + " tab \"" + tabs->tabText(i) + '"';
            faults << bothRingFaults(dialog, where);
            faults << unnamedInputs(dialog, where) << mnemonicClashes(dialog, where)
                   << menuFaults(dialog, where);
        }
        // The first tab is put back before the next container is tried, so containers are not
        // combined. Two visible tab widgets with three enabled tabs each take 1 + 2 + 2 = 5 rounds
        // rather than 9.
        tabs->setCurrentIndex(shown);
    }
    for (auto *pages : dialog.findChildren<QStackedWidget *>()) {
        // QTabWidget keeps its pages in a QStackedWidget of its own. Switching that directly would
        // bypass the tab bar, and its pages have had their turn above.
        if (!pages->isVisible() || qobject_cast<QTabWidget *>(pages->parentWidget()))
            continue;
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == shown)
                continue;
            pages->setCurrentIndex(i);
            settle();
            const QString where =
                command + " page " + QString::number(i + 1) + " " + describe(pages->widget(i));
            faults << bothRingFaults(dialog, where) << unnamedInputs(dialog, where)
                   << mnemonicClashes(dialog, where) << menuFaults(dialog, where);
        }
        pages->setCurrentIndex(shown);
    }
    return faults;
}

/// Where the host's dialogs ask the loopback server, and the wait for its answer once a dialog
/// shows, so that the dialog is seen as it stays.
void askTheServer(const QString &server)
{
    // Stored as a setting, so it has to be called before the dialog that reads it opens.
    QVUXSettingsMgr::setValue(
        QVUXSettingsMgr::webAddressKey(QVUXSettingsMgr::WebAddress::UpdateCheck), server);
}

void waitForTheServer(QDialog &dialog)
{
    // Other dialogs may also have a label called Status, so the class is checked as well.
    // inherits() goes by the class name and needs no header of the update checker.
    if (auto *status = dialog.findChild<QLabel *>("Status");
        status && dialog.inherits("QVUXUpdateChecker"))
        EXPECT_TRUE(waitUntil([status] { return !status->text().startsWith("Contacting"); }));
    settle();
}

struct HostDialog
{
    // In hostDialogs() this is a key of vuxhost::commands(). The test of format settings puts a
    // format's name here instead, uses it only in its fault texts and runs "source".
    QString command;
    QStringList arguments;
};

/// Every command of the example host that shows a dialog. Those that show none print, run a
/// mapping file or open the browser. The server wizard talks to \a server.
QList<HostDialog> hostDialogs(const QString &server = "https://vux.example")
{
    const QString widgets = sourcePath("examples/widgets.txt");
    const QString parks = writeParks();
    return {
        {"prompt", {sourcePath("examples/prompt.txt")}},
        {"prompt", {widgets}},
        {"source", {}},
        {"dest", {}},
        {"source-and-dest", {}},
        {"feature-type-properties", {"GEOJSON", parks, "parks"}},
        {"format-gallery", {}},
        {"coordsys", {}},
        {"coordsys-gallery", {}},
        {"transformation-gallery", {}},
        {"options", {}},
        {"server-wizard", {server}},
        {"server-wizard", {server, "download"}},
        {"server-wizard", {server, "select"}},
        {"translate", {}},
        {"batch-script", {}},
        {"generate-mapping", {}},
        {"generate-workspace", {}},
        {"batch-deploy",
         {writeFile("roads.vxw", "READER_TYPE CSV2\nWRITER_TYPE GEOJSON\n"
                                 "DEFAULT_MACRO SourceDataset "
                                     + QFile::encodeName(writeFile("roads.csv", "a,b\n1,2\n"))
                                     + "\nDEFAULT_MACRO DestDataset "
                                     + QFile::encodeName(scratchPath("out/roads.json")) + '\n')}},
        {"custom-format", {}},
        {"user-parameter", {}},
        {"select", {"one", "two"}},
        {"edit", {writeFile("text.txt", "some text\n")}},
        {"about", {}},
        {"window", {}},
        {"feature-types", {"GEOJSON", parks}},
        {"message", {"A message"}},
        {"update", {}},
    };
}

} // namespace

TEST(FocusRing, TabReachesEveryWidgetAndTheButtonsOfEveryDialog)
{
    // Qt's platform plugins print warnings with this start for window operations that they lack,
    // and they say nothing about the dialogs.
    allowWarning("This plugin does not support");
    LoopbackVuxServer server;
    // Gives the pages of the server wizard that take an existing item something to choose from.
    server.addRepository("Roads", {"Main.vxw"});
    askTheServer(server.url());
    QStringList faults;
    for (const HostDialog &dialogOfHost : hostDialogs(server.url())) {
        const QString &command = dialogOfHost.command;
        const auto found = vuxhost::commands().find(command);
        // An unknown command ends the whole test here, before its end iterator would be used
        // below.
        ASSERT_NE(found, vuxhost::commands().end()) << command;
        expectModal([&faults, &command](QDialog &dialog) {
            waitForTheServer(dialog);
            // The dialog as it opened is judged before the wizard is walked, since walkWizard()
            // visits only what comes after the first page.
            faults << allRingFaults(dialog, command);
            if (auto *wizard = qobject_cast<QWizard *>(&dialog)) {
                // The walk keeps its own list, while the visits write to the outer one. Their
                // faults therefore come first, and the walk's own are added when it is over.
                faults << walkWizard(*wizard, command, [&](const QString &where) {
                    // Read before allRingFaults() presses any key, as that moves the focus away
                    // from where the new page had put it.
                    const QWidget *focused = QApplication::focusWidget();
                    const QList<QWidget *> stops = tabStops(*wizard);
                    const bool hasInput =
                        std::any_of(stops.begin(), stops.end(), [&](QWidget *stop) {
                            return wizard->currentPage()->isAncestorOf(stop);
                        });
                    // A page with nothing to stop at, such as one of plain text, may leave the
                    // focus on the wizard's buttons.
                    if (hasInput && !(focused && wizard->currentPage()->isAncestorOf(focused)))
                        faults << where + ": the page does not take the focus; " + describe(focused)
                                      + " has it";
                    faults << allRingFaults(dialog, where);
                });
            }
            // Ends the dialog's modal loop, so that run() below returns and the next command can
            // start.
            dialog.reject();
        });
        found->second.run(dialogOfHost.arguments);
        settle();
    }
    // Checked once after the loop, so that a fault in one dialog does not hide those of the
    // dialogs after it.
    EXPECT_THAT(faults, testing::IsEmpty()) << faults.join('\n');
}

// The settings of formats that show their data in tables, and a user attribute's table.
TEST(FocusRing, TabLeavesTheTablesOfFormatSettings)
{
    allowWarning("This plugin does not support");
    const QList<HostDialog> readers{
        {"CSV2", {"CSV2", writeFile("roads.csv", "name,lanes\nA1,2\nA2,4\n")}},
        {"XLSXR", {"XLSXR", writeWorkbook("sample", "sample.xlsx")}},
        {"FIXEDWIDTH", {"FIXEDWIDTH", writeFile("roads.txt", "A1   2\nA2   4\n")}},
    };
    QStringList faults;
    for (const HostDialog &reader : readers) {
        const QString where = reader.command + " settings";
        expectModal([&faults, &where](QDialog &dialog) {
            // Two modal dialogs are nested here. The handler for the settings is set before the
            // click that opens them, and click() returns once they are rejected; only then is the
            // outer prompt closed.
            expectModal([&faults, &where](QDialog &settings) {
                const auto stacks = settings.findChildren<QVUXLoadingStackWidget *>();
                // The ring is judged after loading, when the tables have replaced the waiting
                // page. Without any such stack the condition holds at once.
                EXPECT_TRUE(waitUntil([&] {
                    return std::none_of(stacks.begin(), stacks.end(),
                                        [](const auto *stack) { return stack->isBusy(); });
                }));
                settle();
                faults << allRingFaults(settings, where);
                settings.reject();
            });
            click(child<QVUXFormatPrompt>(dialog)->settingsButton());
            dialog.reject();
        });
        vuxhost::commands().at("source").run(reader.arguments);
        settle();
    }
    EXPECT_THAT(faults, testing::IsEmpty()) << faults.join('\n');
}

/// What a dialog's OK, Finish or Close would be.
QList<QAbstractButton *> closingButtons(QDialog &dialog)
{
    QList<QAbstractButton *> buttons;
    // QWizard is asked for its buttons by kind. Next and Finish need not be visible together, so
    // the caller skips the hidden ones.
    if (auto *wizard = qobject_cast<QWizard *>(&dialog)) {
        for (const auto which : {QWizard::NextButton, QWizard::FinishButton, QWizard::CancelButton})
            buttons << wizard->button(which);
        return buttons;
    }
    for (auto *box : dialog.findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *button : box->buttons()) {
            // A standard Close button has the reject role and is therefore included, while buttons
            // such as Apply or Help have other roles and are left out.
            const auto role = box->buttonRole(button);
            // Boxes of child windows are found as well, but their buttons have no place in this
            // dialog's rectangle.
            if (box->window() == &dialog
                && (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole))
                buttons << button;
        }
    }
    return buttons;
}

// Run on a laptop's screen of 1366x768 at twice the scale, 683x384 logical pixels (see
// tests/host/small-screen), as well as on the test's own screen.
TEST(FocusRing, EveryDialogFitsItsScreenWithItsButtonsInSight)
{
    allowWarning("This plugin does not support");
    LoopbackVuxServer server;
    server.addRepository("Roads", {"Main.vxw"});
    askTheServer(server.url());
    QStringList faults;
    const auto fitFaults = [&faults](QDialog &dialog, const QString &where) {
        const QRect screen = dialog.screen()->availableGeometry();
        const QSize room = QVUXDialog::maximumVuxDialogSize(screen.center());
        const bool tooLarge = dialog.width() > room.width() || dialog.height() > room.height();
        // The size is held against the room that QVUXDialog allows, while the fault text prints
        // the whole available screen, so the printed size may be smaller than the screen and still
        // be a fault. geometry() leaves out the window frame; x() and y() include it.
        if (tooLarge || !screen.contains(dialog.geometry().topLeft()))
            faults << where
                          + QString(": %1x%2 at %3,%4 on a screen of %5x%6")
                                .arg(dialog.width())
                                .arg(dialog.height())
                                .arg(dialog.x())
                                .arg(dialog.y())
                                .arg(screen.width())
                                .arg(screen.height());
        QStringList hidden;
        for (QAbstractButton *button : closingButtons(dialog)) {
            // The button may sit several containers deep, so its corner is mapped to the dialog.
            // In a dialog 384 high, a button 24 high that starts at 370 would reach 394 and count
            // as out of sight.
            const QRect place(button->mapTo(&dialog, QPoint()), button->size());
            if (button->isVisible() && !dialog.rect().contains(place))
                hidden << describe(button);
        }
        if (!hidden.isEmpty())
            faults << where + ": out of sight: " + hidden.join(", ");
    };
    for (const HostDialog &dialogOfHost : hostDialogs(server.url())) {
        const QString &command = dialogOfHost.command;
        expectModal([&](QDialog &dialog) {
            waitForTheServer(dialog);
            fitFaults(dialog, command);
            // Taken after the check and before the walk, while the dialog still looks as it
            // opened.
            screenshot(dialog);
            if (auto *wizard = qobject_cast<QWizard *>(&dialog))
                faults << walkWizard(
                    *wizard, command,
                    [&](const QString &where) {
                        fitFaults(dialog, where);
                        screenshot(dialog);
                    },
                    false);
            dialog.reject();
        });
        vuxhost::commands().at(command).run(dialogOfHost.arguments);
        settle();
    }
    EXPECT_THAT(faults, testing::IsEmpty()) << faults.join('\n');
}

namespace {

/// Presses Down in the open menu until \a entry is active, then Return; Escape for none.
void chooseInMenu(const QString &entry)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return;
    // A menu may open with no active entry, so the first Down only gets to the first one. With 3
    // entries the counter goes up to 3: the fourth look is the one that sees the third entry. The
    // bound also ends the search for a text that is not there.
    for (int presses = 0; !entry.isEmpty() && presses <= menu->actions().size(); ++presses) {
        // The whole text has to match, including dots and any ampersand.
        if (menu->activeAction() && menu->activeAction()->text() == entry) {
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        QTest::keyClick(menu, Qt::Key_Down);
    }
    // Reached for an empty entry, which skips the loop, and for one that was not found, so the
    // menu does not stay open.
    QTest::keyClick(menu, Qt::Key_Escape);
}

} // namespace

// The value cell of a user attribute opens its menu from a button in the cell's editor.
TEST(FocusRing, TheMenuOfAValueCellGivesTheFocusBackToItsButton)
{
    allowWarning("This plugin does not support");
    const struct
    {
        QString entry;
        // Such an entry needs its own handler for the modal dialog, set before the menu is opened.
        bool opensDialog;
    } cases[] = {
        {{}, false}, // Escape
        {"Null", false},
        {"Open Text Editor...", true},
    };
    expectModal([&cases](QDialog &dialog) {
        auto *tabs = child<QTabWidget>(dialog);
        for (int i = 0; i < tabs->count(); ++i) {
            // The mnemonic is taken out, so the tab is found whichever letter it marks.
            if (tabs->tabText(i).remove('&') == "User Attributes")
                tabs->setCurrentIndex(i);
        }
        settle();
        auto *view = child<QAbstractItemView>(*tabs->currentWidget());
        view->setFocus(Qt::TabFocusReason);
        // Ctrl+Home goes to the first cell, which makes the count of Right presses below equal to
        // the column's number.
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        for (int column = 0; column < QVUXAttributeTableModel::ValueColumn; ++column)
            QTest::keyClick(view, Qt::Key_Right);
        // F2 opens the cell's editor. The button sought below belongs to that editor and does not
        // exist as a focus target before.
        QTest::keyClick(view, Qt::Key_F2);
        settle();
        ASSERT_TRUE(view->isAncestorOf(QApplication::focusWidget()))
            << describe(QApplication::focusWidget());
        QWidget *button = nullptr;
        // A few presses are allowed because the editor may have other stops before the button; the
        // search ends at the button's object name.
        for (int presses = 0; presses < 4 && !button; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            if (QApplication::focusWidget()->objectName() == "menu_VALUE")
                button = QApplication::focusWidget();
        }
        ASSERT_TRUE(button) << "Tab does not reach the value's menu";
        for (const auto &[entry, opensDialog] : cases) {
            if (opensDialog)
                expectModal([](QDialog &opened) { opened.reject(); });
            // Queued before Space for the same reason as in menuFaults(). The capture makes a copy
            // by name because C++17 does not let a lambda capture a structured binding directly.
            QTimer::singleShot(0, &dialog, [entry = entry] { chooseInMenu(entry); });
            QTest::keyClick(button, Qt::Key_Space);
            settle();
            EXPECT_EQ(QApplication::focusWidget(), button)
                << entry << ": " << describe(QApplication::focusWidget());
            // After a failed case the focus is put back by hand, so that the next case starts from
            // the button and is judged for itself.
            if (QApplication::focusWidget() != button)
                button->setFocus(Qt::TabFocusReason);
        }
        // And Tab goes on from it.
        QTest::keyClick(button, Qt::Key_Tab);
        settle();
        EXPECT_NE(QApplication::focusWidget(), button);
        // A change of focus is not enough: it must stay within the dialog and not be lost.
        EXPECT_TRUE(dialog.isAncestorOf(QApplication::focusWidget()));
        dialog.reject();
    });
    vuxhost::commands().at("feature-type-properties").run({"GEOJSON", writeParks(), "parks"});
    settle();
}
