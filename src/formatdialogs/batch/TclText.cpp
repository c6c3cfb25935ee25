#include "formatdialogs/batch/TclText.h"

#include "platform/core/QVUXSettingsMgr.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

bool isControl(QChar c)
{
    return c.unicode() < u' ';
}

QString escaped(const QString &text, QLatin1String special)
{
    QString result;
    for (const QChar c : text) {
        if (isControl(c))
            result += QString("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else if (special.contains(c))
            result += '\\' + QString(c);
        else
            result += c;
    }
    return result;
}

} // namespace

QString tclWord(const QString &value)
{
    const auto breaksBraces = [](QChar c) {
        return c == '{' || c == '}' || c == '\\' || isControl(c);
    };
    if (std::ranges::none_of(value, breaksBraces))
        return '{' + value + '}';
    return escaped(value, QLatin1String(R"(\"$[]{}; )"));
}

QString tclEscaped(const QString &text)
{
    return escaped(text, QLatin1String(R"(\"$[]{})"));
}

QString tclNameCheck(const QString &list)
{
    const QString refusal = QCoreApplication::translate(
        "VUXPrompter", "A name with a double quote or a line break cannot be part of a batch:");
    // One arg call fills both places, so a percent sign in the list is not taken for a place
    // marker.
    return QString(R"tcl(foreach name %1 {
    if { [regexp {["\r\n]} $name] } {
        error "%2 $name"
    }
}
)tcl")
        .arg(list, tclEscaped(refusal));
}

QString tclErrorText(const QString &translatedLead)
{
    const QUrl support = QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Support);
    return tclEscaped(translatedLead + support.toString());
}
