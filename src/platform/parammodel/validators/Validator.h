#pragma once

#include "vuxplatform_export.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace ui::param::model {

class Validator;

/// What follows a validator's verdicts through a plain pointer. A form holds a few validators for
/// each of its rows, and its fields and the validator that sums them up follow each one: a
/// connection and what Qt keeps beside it would weigh more than the validator.
class VUXPLATFORM_EXPORT ValidatorWatcher
{
public:
    /// The verdict changed: called before the validator emits verdictChanged().
    virtual void watchedVerdictChanged(Validator *watched) = 0;
    /// The validator is being destroyed. A watcher that goes first calls Validator::unwatch().
    virtual void watchedDestroyed(Validator *watched) = 0;

protected:
    ~ValidatorWatcher() = default;
};

/// A verdict on some input, with the reason when it is refused.
///
/// A subclass overrides validate() and reports through setVerdict(), or setMessage() and
/// setValid(). A validator starts valid, and counts as valid while it is disabled.
class VUXPLATFORM_EXPORT Validator : public QObject
{
    Q_OBJECT

public:
    explicit Validator(QObject *parent = nullptr);
    ~Validator() override;

    bool isValid() const;
    bool isValid(QString &message) const;
    /// Like isValid(), but first waits for a check that still runs in the background.
    bool blockingIsValid(QString &message);
    /// Why the input is refused; empty while it is valid.
    QString message() const;

    bool isEnabled() const { return enabled_; }
    /// False while a check runs in the background.
    virtual bool isIdle() const;

    void setVerdict(bool valid, const QString &message = {});

    /// Has the watcher told of each change of the verdict until unwatch(), in the order watchers
    /// came, before the signals' receivers; watching twice counts once.
    void watch(ValidatorWatcher *watcher);
    void unwatch(ValidatorWatcher *watcher);

public slots:
    virtual void validate();
    void setValid(bool valid);
    void setMessage(const QString &message);
    void setEnabled(bool enabled);

signals:
    void validChanged(bool valid);
    /// The validity or the message changed.
    void verdictChanged();

private:
    void announce(bool wasValid, const QString &oldMessage);

    /// Copied while they are told, so that one may unwatch meanwhile.
    QVector<ValidatorWatcher *> watchers_;
    QString message_;
    bool valid_ = true;
    bool enabled_ = true;
};

} // namespace ui::param::model
