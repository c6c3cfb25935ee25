#pragma once

class QString;
class QSyntaxHighlighter;
class QTextDocument;

/// What the module "vuxhighlighting" in the home folder offers. Only that module links
/// KSyntaxHighlighting, so that a host which never shows a code editor for a language does not pay
/// for loading it.
namespace languagehighlighting {

/// The module's entry point: a highlighter, which the caller owns, that colours @p document by the
/// named syntax definition in the light or the dark theme. The definitions are read on the first
/// call.
using Create = QSyntaxHighlighter *(*)(QTextDocument *document, const QString &language, bool dark);
inline constexpr char kCreateSymbol[] = "vuxCreateLanguageHighlighter";
inline constexpr char kModule[] = "vuxhighlighting.so";
/// A line longer than this, in characters, is shown plain (README.md says so).
inline constexpr int kLongestColouredLine = 10'000;

} // namespace languagehighlighting
