#pragma once

#include "vuxprompter_export.h"

#include <QStringList>

/// \file
/// What the SQL editor reads out of a query before it runs it.

/// The statements that may change or remove data or reach other files, in a fixed order of
/// kinds, each kind at most once: "DROP", "DELETE", "SELECT * INTO", "ATTACH" and the like, in
/// capitals with single blanks. Strings, quoted names and comments are not searched; with
/// \a backslashEscapes a backslash escapes the character after it inside quotes.
VUXPROMPTER_EXPORT QStringList QVUXSqlDataLossFindings(const QString &query,
                                                       bool backslashEscapes = false);

/// Of the findings, those that reach outside the dataset: "ATTACH" (another file) and
/// "LOAD_EXTENSION" (code of its own). They are asked about even when the warning is turned off.
VUXPROMPTER_EXPORT QStringList QVUXSqlOutsideFindings(const QStringList &findings);

/// Whether the database of a format reads a backslash inside quotes as an escape.
VUXPROMPTER_EXPORT bool QVUXSqlReadsBackslashEscapes(const QString &format);

/// The header that names the delimiter of the statements that follow it.
inline constexpr char kSqlDelimiterKeyword[] = "VUX_SQL_DELIMITER";

/// Cuts a script into its statements, trimmed, leaving out empty ones. A first line
/// "VUX_SQL_DELIMITER <text>" names the delimiter; without it the delimiter is ";". A delimiter
/// that is a word counts only as a whole word. Delimiters inside quotes, comments and
/// dollar-quoted bodies do not count.
VUXPROMPTER_EXPORT QStringList QVUXSplitSqlStatements(const QString &script,
                                                      bool backslashEscapes = false);
