/*
 * Looks a text up among the stored strings first and tries the regular expressions only if it is
 * not there. List attributes feed both, as a literal name and as a pattern for their elements.
 */
#include "platform/parammodel/validatefuncs/StringListValidateFunc.h"

#include "platform/parammodel/validators/StringValidator.h"

#include <algorithm>

namespace ui::param::model {

StringListValidateFunc::StringListValidateFunc(const QStringList &strings)
    : message_(StringValidator::tr("Select one of the listed values."))
{
    for (const QString &text : strings)
        addString(text);
}

void StringListValidateFunc::addString(const QString &text)
{
    strings_.insert(text);
}

void StringListValidateFunc::addStrings(const TextSet &texts)
{
    strings_.unite(texts);
}

void StringListValidateFunc::addAttributeName(const QString &name, bool expandLists)
{
    addString(name);
    if (!expandLists || !name.contains("{}"))
        return;

    // Escaping comes first, so the replacement looks for the escaped braces: "a{}.b" becomes
    // "a\{[0-9]+\}\.b", which matches "a{3}.b".
    const QString pattern = QRegularExpression::escape(name).replace(R"(\{\})", R"(\{[0-9]+\})");
    // match() searches anywhere in a text, so without the anchors "xa{3}.b" would pass too.
    addRegex(QRegularExpression('^' + pattern + '$'));
}

void StringListValidateFunc::addRegex(const QRegularExpression &regex)
{
    regexes_.append(regex);
}

void StringListValidateFunc::clear()
{
    strings_.clear();
    regexes_.clear();
}

bool StringListValidateFunc::operator()(const QString &text, QString &message) const
{
    const auto matches = [&text](const QRegularExpression &regex) {
        return regex.isValid() && regex.match(text).hasMatch();
    };
    return strings_.contains(text) || std::any_of(regexes_.begin(), regexes_.end(), matches)
           || refuse(message, message_);
}

} // namespace ui::param::model
