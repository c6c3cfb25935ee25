#pragma once

#include <QString>

/// \file
/// How the XQuery editor's side panels write calls.

struct XQueryInsertion
{
    QString text;
    int cursor = 0;
};

/// `call` as it is or, with `braces`, as an enclosed expression "{call}". The cursor stands
/// `cursorFromEnd` characters before the end of the call.
XQueryInsertion wrappedCall(const QString &call, int cursorFromEnd, bool braces);

/// The content of a double-quoted XQuery string literal that reads as `text`: quotes doubled and
/// ampersands written as references, so that a name cannot end the literal or start an entity.
QString xqueryStringContent(const QString &text);
