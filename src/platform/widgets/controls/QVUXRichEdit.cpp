/*
 * Converts the content between Markdown source and formatted text on a mode switch, and renders
 * Markdown to HTML through a temporary document.
 */
#include "platform/widgets/controls/QVUXRichEdit.h"

#include <QTextDocument>

QVUXRichEdit::QVUXRichEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName("RichEdit");
}

void QVUXRichEdit::setUseMarkdownEditor(bool markdown)
{
    // Without this return, a repeated call would convert the source a second time.
    if (markdown == markdown_)
        return;
    markdown_ = markdown;
    setAcceptRichText(!markdown);
    if (markdown) {
        setPlainText(toMarkdown());
    } else {
        const QString source = toPlainText();
        setMarkdown(source);
    }
}

QString QVUXRichEdit::markdownToHtml(const QString &markdown)
{
    QTextDocument document;
    document.setMarkdown(markdown);
    return document.toHtml();
}
