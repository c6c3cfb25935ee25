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
