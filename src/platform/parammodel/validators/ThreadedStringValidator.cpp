/*
 * Judges a text on a pool thread and brings the verdict back to the validator through a future
 * watcher. validate() drops the running check, then either answers at once through the base class
 * or starts a new check. check_ holds the watcher from the start of a check until its result
 * arrives, which is also what isIdle() reads.
 */
#include "platform/parammodel/validators/ThreadedStringValidator.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ui::param::model {

ThreadedStringValidator::ThreadedStringValidator(QObject *parent)
    : SingleStringValidator(parent)
{}

ThreadedStringValidator::~ThreadedStringValidator()
{
    cancelCheck();
}

bool ThreadedStringValidator::isIdle() const
{
    return !check_;
}

void ThreadedStringValidator::setThreadedMode(bool threaded)
{
    threaded_ = threaded;
}

void ThreadedStringValidator::validate()
{
    // Must be worked out before the next two lines overwrite what the last call asked.
    const bool sameQuestion = string() == checkedText_ && sharedFunction() == checkedWith_.lock();
    checkedText_ = string();
    checkedWith_ = sharedFunction();

    cancelCheck();
    if (!threaded_ || !function() || string().isEmpty()) {
        SingleStringValidator::validate();
        return;
    }

    startCheck();
    // Asking again keeps the last answer meanwhile, or OK would flicker on every refresh of a form.
    if (!sameQuestion)
        setVerdict(false, tr("Checking..."));
}

void ThreadedStringValidator::startCheck()
{
    check_ = std::make_unique<QFutureWatcher<Verdict>>();
    connect(check_.get(), &QFutureWatcherBase::finished, this, [this] {
        // The watcher is still delivering this signal, so it may not be deleted yet.
        QFutureWatcher<Verdict> *finished = check_.release();
        finished->setParent(this);
        finished->deleteLater();
        const Verdict verdict = finished->result();
        setVerdict(verdict.valid, verdict.message);
    });
    // The task owns a copy of the text and a share of the function, so it can outlive this
    // validator; cancelling drops its result but does not stop it.
    check_->setFuture(QtConcurrent::run([function = sharedFunction(), text = string()] {
        Verdict verdict;
        verdict.valid = (*function)(text, verdict.message);
        return verdict;
    }));
}

void ThreadedStringValidator::cancelCheck()
{
    if (check_)
        check_->cancel();
    check_.reset();
}

} // namespace ui::param::model
