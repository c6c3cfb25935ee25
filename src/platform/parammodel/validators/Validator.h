#pragma once

#include "vuxplatform_export.h"

#include <QObject>
#include <QString>

namespace ui::param::model {

/// A verdict on some input, with the reason when it is refused.
///
/// A subclass overrides validate() and reports through setVerdict(), or setMessage() and
/// setValid(). A validator starts valid, and counts as valid while it is disabled.
class VUXPLATFORM_EXPORT Validator : public QObject
{
    Q_OBJECT

public:
    explicit Validator(QObject *parent = nullptr);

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

    QString message_;
    bool valid_ = true;
    bool enabled_ = true;
};

} // namespace ui::param::model
