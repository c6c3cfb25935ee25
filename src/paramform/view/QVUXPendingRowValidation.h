#pragma once

#include "paramform/view/QVUXBatchedTurns.h"

#include <QMultiHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <map>

class QVUXDeferredRows;
class QVUXQueryView;

namespace ui::param::model {
class Parameter;
class Validator;
} // namespace ui::param::model

/// The verdicts on the values of a long form's pending rows, whose widgets are not made yet: what
/// is due to be validated, the refusals by grid row, and the one validator of the view's that
/// stands for them. A row is validated by the validator of a widget made for that alone, in
/// batched turns that the user leaves the GUI thread, so many rows a turn, or all at once for OK. A
/// private helper of QVUXQueryView and its deferred rows, which it reads as a friend.
class QVUXPendingRowValidation : public QObject
{
public:
    /// Adds its validator to the view's validity; every pending row is due to be validated.
    QVUXPendingRowValidation(QVUXQueryView &view, QVUXDeferredRows &rows);
    ~QVUXPendingRowValidation() override;

    /// Has these rows validated anew, soon.
    void validateSoon(const QStringList &names);
    /// Has every row validated anew, soon: what the form offers may have changed, and with it
    /// what a value is worth.
    void validateAllSoon();
    /// Validates at once whatever is due.
    void validateDueNow();
    bool refuses(int row) const { return refusals_.count(row) != 0; }
    /// The row has a widget now, whose own validator speaks for it.
    void forget(int row);

private:
    /// What the verdict on a row's value depends on, beside the form: its definition but for its
    /// name and caption, and its value. Rows of one shape get the same verdict. Its texts share
    /// the row's, and a row is matched against it without copying them.
    struct Shape
    {
        explicit Shape(const ui::param::model::Parameter &parameter);
        static uint hashOf(const ui::param::model::Parameter &parameter);
        bool isOf(const ui::param::model::Parameter &parameter) const;

        QString fullType;
        int flags;
        QString config;
        int supportedValueTypes;
        QString defaultValue;
        QString value;
        QStringList choices;
    };

    /// Validates the next row that is due and says how much work that was; 0 once none is due.
    int validateNext();
    /// Validates a turn's rows; false once none is due.
    bool validateBatch();
    /// Says how much work the verdict was.
    int validate(const QString &name);
    void showVerdict();

    QVUXQueryView &view_;
    QVUXDeferredRows &rows_;
    ui::param::model::Validator *validity_;
    QVUXBatchedTurns turns_;
    /// Named rows that are due, and every row from a grid row on, -1 for none.
    QStringList due_;
    QSet<QString> dueNames_;
    int dueFromRow_ = 0;
    std::map<int, QString> refusals_;
    /// The shapes of rows whose values were accepted since what the form offers last changed.
    QMultiHash<uint, Shape> acceptedShapes_;
};
