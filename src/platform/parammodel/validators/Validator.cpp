/*
 * Holds a verdict and tells watchers, then signal receivers, when what callers see of it changes.
 * Each setter takes the visible validity and message first, stores the new values and passes the
 * old ones to announce(), which stays silent if nothing visible changed. Since a watcher may
 * destroy the validator while being told, announce() puts a frame on a per-thread stack that the
 * destructor marks.
 */
#include "platform/parammodel/validators/Validator.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace ui::param::model {

namespace {

constexpr auto kLongestWait = 10s;
constexpr auto kPollInterval = 5ms;

/// A validator telling its watchers of a new verdict, which learns whether one of them destroyed
/// it. Verdicts may lead to verdicts, so these nest.
struct Announcing
{
    const Validator *validator;
    bool destroyed;
    Announcing *outer;
};

thread_local Announcing *announcing = nullptr;

} // namespace

Validator::Validator(QObject *parent)
    : QObject(parent)
{}

Validator::~Validator()
{
    // Walks the whole stack, since nested verdicts can put the same validator on it more than
    // once.
    for (Announcing *frame = announcing; frame; frame = frame->outer) {
        if (frame->validator == this)
            frame->destroyed = true;
    }
    const QVector<ValidatorWatcher *> watchers = watchers_;
    for (ValidatorWatcher *watcher : watchers) {
        // One may take another with it.
        if (watchers_.contains(watcher))
            watcher->watchedDestroyed(this);
    }
}

void Validator::watch(ValidatorWatcher *watcher)
{
    if (!watchers_.contains(watcher))
        watchers_.append(watcher);
}

void Validator::unwatch(ValidatorWatcher *watcher)
{
    watchers_.removeOne(watcher);
}

bool Validator::isValid() const
{
    return valid_ || !enabled_;
}

bool Validator::isValid(QString &message) const
{
    message = this->message();
    return isValid();
}

bool Validator::blockingIsValid(QString &message)
{
    // The nested event loop may delete this validator, so self is tested before any member is
    // read. After ten seconds the verdict held at that moment is the answer.
    const QPointer<Validator> self(this);
    const QDeadlineTimer deadline(kLongestWait);
    while (self && isEnabled() && !isIdle() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(kPollInterval, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return self && isValid(message);
}

QString Validator::message() const
{
    return isValid() ? QString() : message_;
}

bool Validator::isIdle() const
{
    return true;
}

void Validator::validate() {}

void Validator::setVerdict(bool valid, const QString &message)
{
    const bool wasValid = isValid();
    const QString oldMessage = this->message();
    valid_ = valid;
    message_ = message;
    announce(wasValid, oldMessage);
}

void Validator::setValid(bool valid)
{
    setVerdict(valid, message_);
}

// While the validator is valid, message() is empty, so a text set then is stored silently and
// first announced by a later setValid(false).
void Validator::setMessage(const QString &message)
{
    setVerdict(valid_, message);
}

void Validator::setEnabled(bool enabled)
{
    // Disabling hides the verdict without erasing it: a refused validator turns valid with an
    // empty message, and enabling brings the old refusal back.
    const bool wasValid = isValid();
    const QString oldMessage = message();
    enabled_ = enabled;
    announce(wasValid, oldMessage);
}

void Validator::announce(bool wasValid, const QString &oldMessage)
{
    const bool flipped = isValid() != wasValid;
    if (flipped || message() != oldMessage) {
        Announcing frame{this, false, announcing};
        announcing = &frame;
        const QVector<ValidatorWatcher *> watchers = watchers_;
        for (ValidatorWatcher *watcher : watchers) {
            if (frame.destroyed)
                break;
            if (watchers_.contains(watcher))
                watcher->watchedVerdictChanged(this);
        }
        // The validator may be gone by now; frame and announcing are not part of it, so both can
        // still be used.
        announcing = frame.outer;
        if (frame.destroyed)
            return;
        emit verdictChanged();
    }
    if (flipped)
        emit validChanged(isValid());
}

} // namespace ui::param::model
