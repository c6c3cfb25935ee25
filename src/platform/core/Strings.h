#pragma once

#include "vuxplatform_export.h"

#include <QSet>
#include <QStringList>

/// Less-than that ignores case and compares runs of digits by value: "a2" < "A10".
VUXPLATFORM_EXPORT bool QVUXNaturalStringCompare(const QString &left, const QString &right);
/// Less-than for attribute names: natural order, with the engine's own "vux_" attributes last.
VUXPLATFORM_EXPORT bool QVUXAttributeStringCompare(const QString &left, const QString &right);

enum class QVUXSortOrder { CaseInsensitive = 0, Natural = 1 };
VUXPLATFORM_EXPORT void QVUXSortStringList(QStringList &list,
                                           QVUXSortOrder order = QVUXSortOrder::Natural);

/// \a base when it is free, else the first free one of "base 2", "base 3"...
VUXPLATFORM_EXPORT QString QVUXUniqueName(const QString &base, const QSet<QString> &taken);

/// Whether \a text is only known at run time: it holds "$(name)" or a call such as "@Value(a)".
VUXPLATFORM_EXPORT bool QVUXIsVariableExpression(const QString &text);
/// Turns a caption into a prompt, which ends in a colon. The empty text stays empty.
VUXPLATFORM_EXPORT QString QVUXMakePrompt(const QString &caption);
/// Puts \a text on one line: every line break becomes a blank.
VUXPLATFORM_EXPORT QString QVUXReplaceNewlines(const QString &text);
/// True for "yes", "true", "on" and "1", in any case.
VUXPLATFORM_EXPORT bool QVUXStringToBoolean(const QString &text);
