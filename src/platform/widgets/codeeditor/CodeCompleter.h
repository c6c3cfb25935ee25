#pragma once

#include <QCompleter>

#include <functional>

class CodeTextEdit;
class QStringListModel;

/// Offers the texts that continue the word, call or reference in front of the cursor: while the
/// user types, and on Ctrl+Space.
class CodeCompleter : public QCompleter
{
    Q_OBJECT

public:
    using WordSource = std::function<QStringList()>;

    /// `wordSource` is asked for the current texts whenever a word begins.
    CodeCompleter(CodeTextEdit *edit, WordSource wordSource);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString textBeforeCursor() const;
    void onTyped();
    void offer(const QString &prefix);
    void insertCompletion(const QString &completion);

    CodeTextEdit *edit_;
    WordSource wordSource_;
    QStringListModel *words_;
};
