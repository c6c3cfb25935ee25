#pragma once

#include "vuxplatform_export.h"

#include <QCompleter>
#include <QPointer>

class CompletionMatches;
class QLineEdit;

/// Completes from a long catalogue. It offers the rows that contain every typed word: first those
/// the user picked before, then those that start with the text, then the rest, and last the rows
/// marked ItemRole::AlwaysOffered, which are reported by activated() but never put into the line
/// edit.
class VUXPLATFORM_EXPORT QVUXCompleter : public QCompleter
{
    Q_OBJECT

public:
    /// Which list of earlier picks is used and added to. They last between sessions.
    enum class LearningDictionary { None, CoordSys, GTrans, ProjCoordSys };
    Q_ENUM(LearningDictionary)

    explicit QVUXCompleter(QObject *parent = nullptr);

    /// Offers the display texts of the first column, found by those and by their @p searchRole. The
    /// model is not owned.
    void setCompletions(QAbstractItemModel *model, int searchRole = Qt::DisplayRole);
    void setLearningDictionary(LearningDictionary dictionary);
    /// Completes what the user types in @p lineEdit, starting with what has just been typed.
    void setupLineEdit(QLineEdit *lineEdit);

private:
    QStringList learnedPicks() const;
    void offerMatches(const QString &text);
    void onActivated(const QModelIndex &index);

    CompletionMatches *matches_;
    QPointer<QLineEdit> lineEdit_;
    QString dictionaryKey_;
};
