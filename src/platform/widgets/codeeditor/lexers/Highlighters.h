#pragma once

#include <memory>

class QString;
class QSyntaxHighlighter;
class QTextDocument;
class QVUXLexer;

/// Colours a document with the parts that the lexer finds.
std::unique_ptr<QSyntaxHighlighter> createLexerHighlighter(QTextDocument *document,
                                                           QVUXLexer *lexer);

/// Colours a document by the named syntax definition. The definitions are read on the first call.
std::unique_ptr<QSyntaxHighlighter> createLanguageHighlighter(QTextDocument *document,
                                                              const QString &language);

/// Gives \a highlighter the document, or none, and has it colour the whole document again a slice
/// at a time from the event loop, so that the editor stays usable meanwhile.
void colourInSlices(QSyntaxHighlighter *highlighter, QTextDocument *document);

/// Whether slices of the document are still to be coloured.
bool isColouringInSlices(const QSyntaxHighlighter *highlighter);
