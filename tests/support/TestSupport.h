#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QStringList>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

#include <sys/resource.h>

/// \file
/// What every test has: an offscreen application, scratch HOME, XDG and TMPDIR folders, and a
/// watch that fails the test on a Qt warning or a modal dialog that nobody expected.

// GoogleTest finds these by their arguments.
void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const QByteArray &bytes, std::ostream *out);
void PrintTo(const QStringList &list, std::ostream *out);
std::ostream &operator<<(std::ostream &out, const QString &text);

namespace vuxtest {

/// The path of \a name in a folder that is this test's alone.
QString scratchPath(const QString &name = {});
/// Writes a scratch file, making its folders, and returns its path. \a name may be absolute.
QString writeFile(const QString &name, const QByteArray &contents);
QByteArray readFile(const QString &path);
/// The path of \a name in the source tree, such as "examples/prompt.txt".
QString sourcePath(const QString &name);

/// Lets Qt warnings that contain \a text pass, for the rest of the test.
void allowWarning(const QString &text);
/// Everything written to the log manager so far.
QString loggedText();

/// For a test of what the process does as it ends, or of what only a new process meets: while
/// other tests share this process, runs the current test alone in a new process of this program,
/// whose failures become this test's, and answers true. Answers false in that process.
///
///     if (ranInAProcessOfItsOwn())
///         return;
[[nodiscard]] bool ranInAProcessOfItsOwn();

/// Runs the event loop until \a condition holds; false when that takes over two minutes.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition);
/// Delivers posted events, zero-delay timers and deferred deletions.
void settle();

/// Shows and activates \a window, so that focus and shortcuts work in it.
void show(QWidget &window);
/// Clicks \a button, which must be enabled.
void click(QAbstractButton *button);
/// Replaces the text of a line edit, text edit or editable combo box by typing. Any script works.
void typeText(QWidget *editor, const QString &text);
/// The standard button \a which of \a dialog's button box.
QAbstractButton *button(const QWidget &dialog, QDialogButtonBox::StandardButton which);
/// The button below \a parent that reads \a text, apart from its mnemonic.
QAbstractButton *button(const QWidget &parent, const QString &text);
void clickOk(QWidget &dialog);
void clickCancel(QWidget &dialog);

/// Saves a picture of \a widget if VUX_TEST_SCREENSHOTS names a folder.
void screenshot(QWidget &widget);

/// The descendant of \a parent of type T, called \a name if that is given. Fails the test, by an
/// exception, when there is none.
template<typename T>
T *child(const QObject &parent, const QString &name = {})
{
    for (QObject *object : parent.findChildren<QObject *>(name)) {
        if (auto *found = dynamic_cast<T *>(object))
            return found;
    }
    throw std::runtime_error("no such child: " + name.toStdString());
}

namespace detail {
void expectModal(std::function<void(QDialog &)> answer);
}

/// Has \a answer operate the next modal dialog, which must be a Dialog. Expectations are met in the
/// order in which they were made, and one that is left over fails the test. An answer may open
/// further dialogs; if it leaves its own open, that is rejected. Progress dialogs that close by
/// themselves need no expectation: see ignoreModal().
template<typename Dialog = QDialog>
void expectModal(std::function<void(std::type_identity_t<Dialog> &)> answer)
{
    detail::expectModal([answer = std::move(answer)](QDialog &dialog) {
        if (auto *typed = dynamic_cast<Dialog *>(&dialog))
            answer(*typed);
        else
            ADD_FAILURE() << "another dialog came up: " << dialog.metaObject()->className() << ' '
                          << dialog.windowTitle();
    });
}

/// Expects a message box whose texts contain \a text, and clicks its button \a answer, or else
/// closes it.
void expectMessage(const QString &text, const QString &answer = {});

/// While it lives, no file that this process writes grows past a few bytes, as on a full disk: a
/// write across the limit is cut short, the next one fails.
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    Q_DISABLE_COPY_MOVE(FullDisk)

private:
    rlimit original_{};
};

/// Leaves modal dialogs of the class \a className alone, or with \a ignore false has them answered
/// again. "QVUXProgressDialog" is left alone from the start.
void ignoreModal(const QByteArray &className, bool ignore = true);

} // namespace vuxtest
