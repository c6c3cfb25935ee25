#include "editors/xquery/XQueryText.h"

XQueryInsertion wrappedCall(const QString &call, int cursorFromEnd, bool braces)
{
    const int cursor = int(call.size()) - cursorFromEnd;
    if (!braces)
        return {call, cursor};
    // Behind the call the cursor also passes the closing brace.
    return {'{' + call + '}', cursorFromEnd == 0 ? int(call.size()) + 2 : cursor + 1};
}

QString xqueryStringContent(const QString &text)
{
    QString content = text;
    return content.replace('&', "&amp;").replace('"', "\"\"");
}
