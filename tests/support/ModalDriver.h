#pragma once

#include <QDialog>
#include <QPointer>
#include <QSet>

#include <deque>
#include <functional>

namespace vuxtest {

/// Watches the application for modal dialogs and answers each with the next expectation. One that
/// nobody expects fails the test and is rejected, so that no test can hang.
class ModalDriver : public QObject
{
public:
    using Answer = std::function<void(QDialog &)>;

    static ModalDriver &instance();

    void expect(Answer answer);
    void setIgnored(const QByteArray &className, bool ignored);
    /// Fails the test if an expectation is left over, and gets ready for the next test.
    void finishTest();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ModalDriver();

    bool isIgnored(const QDialog &dialog) const;
    void answer(const QPointer<QDialog> &dialog);

    std::deque<Answer> expected_;
    QSet<QByteArray> ignored_;
    QSet<const QDialog *> beingAnswered_;
};

} // namespace vuxtest
