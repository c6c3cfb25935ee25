#pragma once

#include "vuxprompter_export.h"

#include <QStringList>

/// \file
/// The comma lists in which directives, macros and identifiers reach the engine.

/// Joins with commas; an item that holds a comma, a quote or a blank is quoted, its quotes doubled.
VUXPROMPTER_EXPORT QString QVUXJoinQuotedList(const QStringList &items);
VUXPROMPTER_EXPORT QStringList QVUXSplitQuotedList(const QString &text);
