/*
 * Helpers that tests call to write scratch files, operate widgets, answer modal dialogs and limit
 * file sizes. Clicks and keys go through QTest as input events, while answers to dialogs are
 * handed to ModalDriver before the code that opens the dialog runs. Waiting is done by running the
 * event loop, with deferred deletions sent by hand. Trouble is reported as a GoogleTest failure,
 * or as an exception where a button cannot be found.
 */
#include "support/TestSupport.h"

#include "support/ModalDriver.h"

#include "platform/core/QVUXLogManager.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <csignal>

using namespace std::chrono_literals;

void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text << '"';
}

void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

// The parentheses matter: braces would make a vector of two iterators. As a vector of QString, the
// list is printed item by item through the QString overload above.
void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << testing::PrintToString(std::vector(list.begin(), list.end()));
}

std::ostream &operator<<(std::ostream &out, const QString &text)
{
    return out << text.toStdString();
}

namespace vuxtest {

QString writeFile(const QString &name, const QByteArray &contents)
{
    QFile file(scratchPath(name));
    // QFile does not make missing folders, so they come first.
    QDir().mkpath(QFileInfo(file).path());
    // A short write counts as a failure too. The path is returned even then, so the test runs on
    // with its failure recorded.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        ADD_FAILURE() << "cannot write " << file.fileName();
    return file.fileName();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The caller receives the same empty bytes as for an empty file; the recorded failure
        // tells them apart.
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return file.readAll();
}

QString sourcePath(const QString &name)
{
    // Not applicationDirPath(): parameterized tests ask before there is an application object.
    const QDir programFolder = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir();
    // The folder of the program holds a link named "source" that leads to the source tree.
    return QDir(QFile::symLinkTarget(programFolder.filePath("source"))).filePath(name);
}

QString loggedText()
{
    return QVUXLogManager::instance()->recentLines().join('\n');
}

bool ranInAProcessOfItsOwn()
{
    const testing::UnitTest &tests = *testing::UnitTest::GetInstance();
    // The new process is started with a filter for one test, so it counts 1 here and runs the body
    // instead of starting another. The same holds when somebody selects a single test by hand.
    if (tests.test_to_run_count() == 1)
        return false;

    const testing::TestInfo &test = *tests.current_test_info();
    QProcess alone;
    alone.setProcessChannelMode(QProcess::MergedChannels);
    alone.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromUtf8(test.test_suite_name()) + '.'
                 + QString::fromUtf8(test.name())});
    // The program's own limit under ctest, which only ends a hang.
    const bool ended = alone.waitForFinished(300'000);
    if (!ended) {
        // Waiting again after the kill collects the ended process and the last of its output.
        alone.kill();
        alone.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(alone.readAll());
    EXPECT_TRUE(ended) << "the test did not end in a process of its own:\n" << output;
    // Without a normal end the exit code means nothing, so a timeout fails here as well.
    EXPECT_TRUE(ended && alone.exitStatus() == QProcess::NormalExit && alone.exitCode() == 0)
        << "the test failed in a process of its own:\n"
        << output;
    // True even after a failure, since the caller must skip its body either way.
    return true;
}

bool waitUntil(const std::function<bool()> &condition)
{
    // Wakes the loop for conditions that no event announces.
    QTimer heartbeat;
    heartbeat.start(5ms);
    // The condition is tested before the deadline and before events run, so one that already holds
    // returns at once.
    for (const QDeadlineTimer deadline(2min); !condition();) {
        if (deadline.hasExpired())
            return false;
        // This blocks until something happens. Without the heartbeat a quiet loop would also sleep
        // past the deadline.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents() leaves deferred deletions alone when it is called outside a running
        // loop, so they are sent here for every receiver.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void settle()
{
    // Deferred work often defers more, such as a layout after a resize.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void show(QWidget &window)
{
    window.show();
    window.activateWindow();
    settle();
}

void click(QAbstractButton *button)
{
    // A failed assertion leaves this function but not the calling test, which goes on without the
    // click.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << "the button is disabled: " << button->text();
    // The middle of a stretched check box or radio button lies beside its text.
    const bool hasIndicator = button->inherits("QCheckBox") || button->inherits("QRadioButton");
    const QPoint centre = button->rect().center();
    // Six pixels in from the leading edge: with a width of 200, x is 6 from left to right and 194
    // from right to left.
    const int indicatorX = button->isRightToLeft() ? button->width() - 6 : 6;
    QTest::mouseClick(button, Qt::LeftButton, {},
                      hasIndicator ? QPoint(indicatorX, centre.y()) : centre);
}

void typeText(QWidget *editor, const QString &text)
{
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    // Select and delete what is there, since typing would otherwise be added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    // Whole code points, so that a character stored as two QChars arrives as one key event.
    for (const uint character : text.toUcs4()) {
        if (character == '\n')
            QTest::keyClick(editor, Qt::Key_Return);
        else if (character < 0x80)
            QTest::keyClick(editor, char(character));
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown,
                                QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
}

QAbstractButton *button(const QWidget &dialog, QDialogButtonBox::StandardButton which)
{
    for (const auto *box : dialog.findChildren<QDialogButtonBox *>()) {
        // The search also reaches dialogs that are children of this one; comparing windows leaves
        // their button boxes out.
        if (box->window() == dialog.window() && box->button(which))
            return box->button(which);
    }
    throw std::runtime_error("the dialog has no such standard button");
}

QAbstractButton *button(const QWidget &parent, const QString &text)
{
    for (auto *candidate : parent.findChildren<QAbstractButton *>()) {
        // Ampersands are removed from a copy, so "&Open" matches "Open". Visibility is judged
        // relative to the parent, which skips buttons on hidden pages yet works before the parent
        // is shown.
        if (candidate->text().remove('&') == text && candidate->isVisibleTo(&parent))
            return candidate;
    }
    throw std::runtime_error("no such button: " + text.toStdString());
}

void clickOk(QWidget &dialog)
{
    click(button(dialog, QDialogButtonBox::Ok));
}

void clickCancel(QWidget &dialog)
{
    click(button(dialog, QDialogButtonBox::Cancel));
}

void screenshot(QWidget &widget)
{
    const QString folder = qEnvironmentVariable("VUX_TEST_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Counts across the whole process, so several pictures from one test get different names.
    static int serial = 0;
    const auto *test = testing::UnitTest::GetInstance()->current_test_info();
    QString name =
        QString::asprintf("%s.%s-%d.png", test->test_suite_name(), test->name(), ++serial);
    QDir().mkpath(folder);
    // Names of parameterized tests contain slashes, which would otherwise read as folders.
    widget.grab().save(QDir(folder).filePath(name.replace('/', '_')));
}

void detail::expectModal(std::function<void(QDialog &)> answer)
{
    ModalDriver::instance().expect(std::move(answer));
}

void expectMessage(const QString &text, const QString &answer)
{
    // The texts are captured by value because the box comes up after this function has returned.
    expectModal<QMessageBox>([text, answer](QMessageBox &box) {
        const QString shown = box.text() + '\n' + box.informativeText() + '\n' + box.detailedText();
        EXPECT_THAT(shown.toStdString(), testing::HasSubstr(text.toStdString()));
        if (!answer.isEmpty())
            click(button(box, answer));
        else
            box.close();
    });
}

void ignoreModal(const QByteArray &className, bool ignore)
{
    ModalDriver::instance().setIgnored(className, ignore);
}

FullDisk::FullDisk()
{
    getrlimit(RLIMIT_FSIZE, &original_);
    // The signal's default action would end the process. Ignored, it lets the write fail with an
    // error instead, so this precedes the limit.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 8 bytes. The hard limit stays, because an unprivileged process
    // could not raise it again in the destructor. Writing 20 bytes to a new file stores 8, and the
    // next write fails.
    const rlimit tiny{8, original_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &original_);
}

} // namespace vuxtest
