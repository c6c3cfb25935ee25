/*
 * Filters the events of the whole application for modal dialogs being shown, and hands each one
 * that is not ignored to answer() through the event loop. Expectations are used up in the order in
 * which they were added, one a dialog. finishTest() checks that none is left and restores the
 * default set of ignored classes.
 */
#include "support/ModalDriver.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace vuxtest {

namespace {
constexpr char kProgressDialogClass[] = "QVUXProgressDialog";
}

ModalDriver &ModalDriver::instance()
{
    // The driver is a child of the application object, which must therefore exist first. The
    // QPointer turns null when the application deletes the driver.
    static QPointer<ModalDriver> driver;
    if (!driver)
        driver = new ModalDriver;
    return *driver;
}

ModalDriver::ModalDriver()
    : QObject(qApp)
    , ignored_{kProgressDialogClass}
{
    qApp->installEventFilter(this);
}

void ModalDriver::expect(Answer answer)
{
    expected_.push_back(std::move(answer));
}

void ModalDriver::setIgnored(const QByteArray &className, bool ignored)
{
    if (ignored)
        ignored_.insert(className);
    else
        ignored_.remove(className);
}

void ModalDriver::finishTest()
{
    EXPECT_EQ(expected_.size(), 0U) << "expected dialogs never came up";
    expected_.clear();
    ignored_ = {kProgressDialogClass};
}

bool ModalDriver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    const QPointer dialog = qobject_cast<QDialog *>(watched);
    // The zero timer puts the answer off until the event loop runs again, when the show event has
    // been dealt with.
    if (dialog && dialog->isModal() && !isIgnored(*dialog))
        QTimer::singleShot(0, this, [this, dialog] { answer(dialog); });
    return false;
}

bool ModalDriver::isIgnored(const QDialog &dialog) const
{
    return std::ranges::any_of(
        ignored_, [&](const QByteArray &name) { return dialog.inherits(name.data()); });
}

void ModalDriver::answer(const QPointer<QDialog> &dialog)
{
    if (!dialog || !dialog->isVisible() || beingAnswered_.contains(dialog))
        return;

    if (expected_.empty()) {
        const auto *box = qobject_cast<QMessageBox *>(dialog);
        ADD_FAILURE() << "unexpected dialog: " << dialog->metaObject()->className() << " \""
                      << dialog->windowTitle() << "\" " << (box ? box->text() : QString());
    } else {
        // Taken off the queue before it runs, so a dialog that this answer opens gets the next
        // expectation.
        const Answer operate = std::move(expected_.front());
        expected_.pop_front();

        // The answer may delete the dialog, which nulls the QPointer. The plain pointer still
        // serves as a key and is not dereferenced.
        const QDialog *key = dialog;
        beingAnswered_.insert(key);
        try {
            show(*dialog);
            if (dialog) {
                screenshot(*dialog);
                operate(*dialog);
            }
        } catch (const std::exception &error) {
            ADD_FAILURE() << error.what();
        }
        beingAnswered_.remove(key);
    }

    if (dialog && dialog->isVisible())
        dialog->reject();
    // A dialog class may override reject() and stay open, so the base class closes it then.
    if (dialog && dialog->isVisible())
        dialog->QDialog::done(QDialog::Rejected);
}

} // namespace vuxtest
