#pragma once

#include "vuxplatform_export.h"

#include <QTextEdit>

/// A text editor for descriptions, as rich text or as Markdown source.
///
///     edit->setUseMarkdownEditor(true);
///     label->setText(QVUXRichEdit::markdownToHtml(edit->toPlainText()));
class VUXPLATFORM_EXPORT QVUXRichEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit QVUXRichEdit(QWidget *parent = nullptr);

    /// Switches between editing the Markdown source and the formatted text, keeping the content.
    void setUseMarkdownEditor(bool markdown);
    bool usesMarkdownEditor() const { return markdown_; }

    static QString markdownToHtml(const QString &markdown);

private:
    bool markdown_ = false;
};
