#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

#include <map>

class QTimer;
class QVUXQueryView;

namespace ui::param::model {
class Validator;
} // namespace ui::param::model

/// The verdicts on the values of a long form's rows that are pending, which wait for their
/// widgets: what is left to judge, the refusals by grid row, and the one validator of the view's
/// that stands for them. A row is judged by the validator of a widget made for that alone, in the
/// turns that the user leaves the GUI thread, or all at once for OK. A private helper of
/// QVUXQueryView, which it reads as a friend.
class QVUXPendingRowValidation : public QObject
{
public:
    /// Adds its validator to the view's validity; every pending row is due to be judged.
    explicit QVUXPendingRowValidation(QVUXQueryView &view);
    ~QVUXPendingRowValidation() override;

    /// Has these rows judged anew, soon.
    void judgeSoon(const QStringList &names);
    /// Has every row judged anew, soon: what the form offers may have changed, and with it what
    /// a value is worth.
    void judgeAllSoon();
    /// Judges at once whatever is due.
    void judgeDueNow();
    bool refuses(int row) const { return refusals_.count(row) != 0; }
    /// The row has a widget now, whose own validator speaks for it.
    void forget(int row);

private:
    void startTurns();
    /// Judges the next row that is due; false once none is.
    bool judgeNext();
    void judgeSome();
    void judge(const QString &name);
    void showVerdict();

    QVUXQueryView &view_;
    ui::param::model::Validator *validity_;
    QTimer *turns_ = nullptr;
    /// Named rows to judge, and every row from a grid row on, -1 for none.
    QStringList unjudged_;
    QSet<QString> unjudgedNames_;
    int judgeFromRow_ = 0;
    std::map<int, QString> refusals_;
    /// The shapes of rows whose values were accepted since what the form offers last changed.
    QSet<QString> acceptedShapes_;
};
