#pragma once

#include "platform/parammodel/validators/SingleStringValidator.h"

#include <QFutureWatcher>

namespace ui::param::model {

/// Runs a slow function, such as a look at the file system, outside the GUI thread.
///
/// A new text is not valid until its verdict arrives, and each edit cancels the check before it.
/// The function must touch nothing but its own data.
class VUXPLATFORM_EXPORT ThreadedStringValidator : public SingleStringValidator
{
    Q_OBJECT

public:
    explicit ThreadedStringValidator(QObject *parent = nullptr);
    ~ThreadedStringValidator() override;

    bool isIdle() const override;

public slots:
    void validate() override;
    /// On at first. While it is off, validate() returns with the verdict in place.
    void setThreadedMode(bool threaded);

private:
    struct Verdict
    {
        bool valid = false;
        QString message;
    };

    void startCheck();
    void cancelCheck();

    std::unique_ptr<QFutureWatcher<Verdict>> check_;
    QString checkedText_;
    std::weak_ptr<const StringValidateFunc> checkedWith_;
    bool threaded_ = true;
};

} // namespace ui::param::model
