#include "editors/panels/AttributeTemplates.h"

#include "editors/xquery/XQueryText.h"

namespace {

/// Names come from datasets, and must not be able to end the literal that holds them.
QString escapedForLiteral(QString name, QChar quote)
{
    name.replace('\\', "\\\\").replace(quote, '\\' + QString(quote));
    name.replace('\n', "\\n").replace('\r', "\\r");
    return name.replace(QChar::LineSeparator, "\\u2028")
        .replace(QChar::ParagraphSeparator, "\\u2029");
}

} // namespace

QString fillAttributeTemplate(const QString &insertTemplate, const QString &name)
{
    if (insertTemplate == AttributeTemplate::kPython)
        return insertTemplate.arg(escapedForLiteral(name, '\''));
    if (insertTemplate == AttributeTemplate::kJavaScript)
        return insertTemplate.arg(escapedForLiteral(name, '"'));
    if (insertTemplate == AttributeTemplate::kXQuery
        || insertTemplate == AttributeTemplate::kXQueryBraced)
        return insertTemplate.arg(xqueryStringContent(name));
    return insertTemplate.contains("%0") || insertTemplate.contains("%1") ? insertTemplate.arg(name)
                                                                          : insertTemplate;
}

TextInsertion attributeInsertion(const QString &insertTemplate, const QString &name)
{
    const QString text =
        fillAttributeTemplate(insertTemplate, name).replace("{}", kElementPlaceholder);
    const int brace = text.indexOf(kElementPlaceholder);
    return brace < 0 ? TextInsertion::plain(text) : TextInsertion{text, brace + 1, 1};
}
