#pragma once

#include "platform/widgets/dialogs/QVUXHelpAssistant.h"
#include "vuxplatform_export.h"

#include <QWidget>

#include <memory>

class CodeTextEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QSyntaxHighlighter;
class QVUXAccordion;
class QVUXAccordionItem;
class QVUXLexerVUXExpression;

/// An editor for scripts and expressions: highlighting, line numbers, completion, and a side panel
/// whose entries insert text by double click or drag.
///
///     auto *editor = new QVUXCodeEditor(QVUXCodeEditor::ContentsType::Python, this);
///     editor->setText(script);
class VUXPLATFORM_EXPORT QVUXCodeEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

public:
    /// The language of the text.
    enum class ContentsType {
        Default = 0,
        Expression = 1,
        Html = 2,
        Python = 3,
        Sql = 4,
        Tcl = 5,
        Java = 6,
        JavaScript = 7,
        Xml = 8,
        R = 9,
        PlainText = 11,
        Json = 12,
    };
    Q_ENUM(ContentsType)

    explicit QVUXCodeEditor(ContentsType type, QWidget *parent = nullptr);
    ~QVUXCodeEditor() override;

    /// The language with this display name, in any case; `Default` for an unknown name.
    static ContentsType stringToContentType(const QString &name);
    static QString contentTypeToDisplayString(ContentsType type);

    ContentsType contentsType() const;
    void setContentsType(ContentsType type);

    QString text() const;
    /// Shows another text and forgets the undo history. Setting the current text changes nothing.
    void setText(const QString &text);
    /// Whether part of the text is still to be coloured. A text is coloured a slice at a time,
    /// from the event loop, once it is set or the language changes.
    bool isColouring() const;
    /// Replaces the selection, then selects a range counted from the start of the inserted text.
    void insertText(const QString &text, int selectionStart, int selectionLength);

    /// Whether text() leaves out leading and trailing white space.
    void setTrimWhitespace(bool trim);

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    void setLineNumbersVisible(bool visible);
    void setWordWrap(bool wrap);
    void showControlCharacters(bool show);

    /// Restores the view options that the user last chose, and saves later choices.
    void rememberToggleStates();
    /// Appends the view options to a menu. The entries follow the editor's state from then on.
    void populateMenu(QMenu *menu);

    /// Appends a section to the side panel, which takes ownership of it.
    void addAccordionItem(QVUXAccordionItem *item);
    QList<QVUXAccordionItem *> accordionItems() const;
    void setAccordionVisible(bool visible);
    /// Help context and title of each section that has a help page.
    QVUXStringPairList getAccordionHelpContexts() const;

    /// The lexer that checks attribute and parameter names in `Expression` contents.
    QVUXLexerVUXExpression *expressionLexer() const;
    QPlainTextEdit *textEdit() const;

    QSize sizeHint() const override;

signals:
    void textChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void createActions();
    void createAccordion();
    void updateHighlighter();
    void followContents(int position, int removed, int added);
    void reportChange();
    QStringList completionWords() const;

    ContentsType contentsType_;
    bool trimWhitespace_ = false;
    QString reportedText_;
    bool changed_ = false;
    QSplitter *splitter_;
    CodeTextEdit *edit_;
    QVUXLexerVUXExpression *expressionLexer_;
    std::unique_ptr<QSyntaxHighlighter> highlighter_;
    QVUXAccordion *accordion_ = nullptr;
    QAction *lineNumbersAction_ = nullptr;
    QAction *wordWrapAction_ = nullptr;
    QAction *controlCharactersAction_ = nullptr;
    QAction *sidePanelAction_ = nullptr;
};
