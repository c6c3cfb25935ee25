#pragma once

#include <QPlainTextEdit>

struct TextInsertion;

/// The text area of the code editor: a plain text edit with a line number margin, which keeps every
/// character of its text and takes drops from the side panel.
class CodeTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CodeTextEdit(QWidget *parent = nullptr);

    /// Unlike toPlainText(), keeps carriage returns and no-break spaces.
    QString exactText() const;
    /// The text between two positions of the document, which count as the text's characters do.
    QString exactText(int start, int end) const;
    void setExactText(const QString &text);
    void insert(const TextInsertion &insertion);

    void setLineNumbersVisible(bool visible);
    void showControlCharacters(bool show);
    /// Whether a new line starts with the indentation of the line above.
    void setAutoIndent(bool on);

signals:
    /// The user has typed or deleted a character.
    void typed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void insertExact(QTextCursor &cursor, const QString &text);
    /// Marks the characters at @p offsets from @p origin as standing for themselves.
    void markOwnCharacters(int origin, const QList<int> &offsets);
    void breakLine();
    void layOutMargin();
    void paintMargin(const QRect &area);

    QWidget *margin_;
    bool autoIndent_ = false;
    /// Whether any character was ever marked; until then the document's text maps as a whole.
    bool marked_ = false;
};
