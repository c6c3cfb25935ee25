#pragma once

#include "vuxprompter_export.h"

#include <QStringList>

/// \file
/// What the SQL editor reads out of a query before it runs it.

/// The statements that may change or remove data, in a fixed order of kinds, each kind at most
/// once: "DROP", "DELETE", "SELECT * INTO" and the like, in capitals with single blanks.
VUXPROMPTER_EXPORT QStringList QVUXSqlDataLossFindings(const QString &query);

/// The header that names the delimiter of the statements that follow it.
inline constexpr char kSqlDelimiterKeyword[] = "VUX_SQL_DELIMITER";

/// Cuts a script into its statements, trimmed, leaving out empty ones. A first line
/// "VUX_SQL_DELIMITER <text>" names the delimiter; without it the delimiter is ";". Delimiters
/// inside quotes, comments and dollar-quoted bodies do not count.
VUXPROMPTER_EXPORT QStringList QVUXSplitSqlStatements(const QString &script);
