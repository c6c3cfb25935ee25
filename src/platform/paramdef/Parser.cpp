#include "platform/paramdef/Parser.h"

#include "platform/core/Lists.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/paramdef/guitype/GuiLine.h"
#include "platform/paramdef/keywords/Keywords.h"

#include <QSet>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace ui::param::def {

namespace {

using guitype::WordReader;

constexpr char kNameMissing[] = "the name is missing";

Parameter defaultMacro(const QString &name)
{
    return Parameter::fromGuiType(guitype::Type(kDefaultMacroType, {}, name));
}

/// Gathers the lines of a form. Lines may name a parameter before or after its GUI line, so what
/// they say is applied at the end.
class FormReader
{
public:
    /// Returns why the line was skipped; empty when it was not.
    QString readLine(const QString &line);
    Form finish();

private:
    /// What the lines say of one name.
    struct Named
    {
        std::size_t position = kNowhere; ///< In entries_.
        std::optional<QString> defaultValue;
    };
    /// A parameter in the order of the lines. A DEFAULT_MACRO line that no GUI line follows is
    /// only a name until the end, as most are followed by one.
    struct Entry
    {
        std::unique_ptr<Parameter> parameter;
        QString macroName; ///< Neither this nor the parameter where it was defined again.
    };
    static constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

    QString readDefault(WordReader &words, bool declaresParameter);
    bool readFormProperty(const QString &word, const WordReader &words);
    QString readCondition(WordReader &words);
    /// Places a parameter of this name at the end, removing any earlier one.
    void place(const QString &name, Entry entry);

    Form form_;
    std::vector<Entry> entries_;
    QHash<QString, Named> names_;
    QHash<QString, DynamicProperty<bool>> conditions_;
    QSet<QString> ignored_;
};

QString FormReader::readLine(const QString &line)
{
    WordReader words(line);
    const QString first = words.next();
    const bool declaresParameter = first == QLatin1String(kDefaultMacroType);
    if (declaresParameter || first == QLatin1String("DEFAULT_VALUE"))
        return readDefault(words, declaresParameter);
    if (first != QLatin1String("GUI"))
        return {};

    const QString second = words.next();
    if (second == QLatin1String("ENABLE_IF"))
        return readCondition(words);
    if (readFormProperty(second, words))
        return {};

    QString reason;
    if (std::optional<Parameter> parameter = parseGuiLine(line, &reason)) {
        const QString name = parameter->name;
        place(name, {std::make_unique<Parameter>(std::move(*parameter)), {}});
    }
    return reason;
}

QString FormReader::readDefault(WordReader &words, bool declaresParameter)
{
    const QString name = QVUXDeQuotifyString(words.next());
    if (name.isEmpty())
        return kNameMissing;
    Named &named = names_[name];
    named.defaultValue = words.rest();
    if (declaresParameter && named.position == kNowhere)
        place(name, {nullptr, name});
    return {};
}

bool FormReader::readFormProperty(const QString &word, const WordReader &words)
{
    // Only a property needs the rest, which may be long.
    const auto text = [&words] { return words.rest().trimmed(); };
    const auto is = [&word](const char *property) { return word == QLatin1String(property); };
    if (is("TITLE")) {
        form_.title = text();
    } else if (is("CONTROLLER")) {
        form_.controllerName = text();
    } else if (is("LAYOUT")) {
        form_.layoutName = text();
    } else if (is("CONTEXT")) {
        form_.contextName = text();
    } else if (is("HELP")) {
        form_.helpContexts.append(text());
    } else if (is("DEFAULT_PARAMETER")) {
        form_.defaultParameterName = text();
    } else if (is("ALLOW_INVALID")) {
        form_.allowInvalidValues = true;
    } else if (is("IGNORE")) {
        for (const QString &name : text().split(u',', Qt::SkipEmptyParts))
            ignored_.insert(name.trimmed());
    } else {
        return is("MORE"); // The prompt driver's business.
    }
    return true;
}

QString FormReader::readCondition(WordReader &words)
{
    const QString name = QVUXDeQuotifyString(words.next());
    const std::optional<condexpr::Expression> condition = condexpr::parse(words.rest());
    if (!condition)
        return "the condition is malformed";
    DynamicProperty<bool> &enabled = conditions_[name];
    enabled.defaultValue = true;
    enabled.noCaseValue = false;
    enabled.cases.append({*condition, true});
    return {};
}

void FormReader::place(const QString &name, Entry entry)
{
    if (!name.isEmpty()) {
        std::size_t &position = names_[name].position;
        if (position != kNowhere)
            entries_[position] = {};
        position = entries_.size();
    }
    entries_.push_back(std::move(entry));
}

Form FormReader::finish()
{
    form_.parameters.reserve(int(entries_.size()));
    for (Entry &entry : entries_) {
        if (!entry.parameter && entry.macroName.isEmpty())
            continue;
        Parameter parameter =
            entry.parameter ? std::move(*entry.parameter) : defaultMacro(entry.macroName);
        entry = {};
        if (const auto named = names_.find(parameter.name); named != names_.end()) {
            if (named->defaultValue)
                parameter.defaultValue = std::exchange(named->defaultValue, std::nullopt);
        }
        if (conditions_.contains(parameter.name))
            parameter.enabled = conditions_.value(parameter.name);
        if (ignored_.contains(parameter.name))
            parameter.flags |= guitype::Flag::NoWidget;
        form_.parameters.append(std::move(parameter));
    }
    for (auto named = names_.cbegin(); named != names_.cend(); ++named) {
        if (named->defaultValue)
            form_.unclaimedDefaults.insert(named.key(), *named->defaultValue);
    }
    return std::move(form_);
}

} // namespace

Form parseForm(const QStringList &lines, QList<ParseError> *errors)
{
    FormReader reader;
    for (int i = 0; i < lines.size(); ++i) {
        const ParseError error{i + 1, reader.readLine(lines[i])};
        if (error.reason.isEmpty())
            continue;
        if (errors) {
            errors->append(error);
        } else {
            QVUXLogManager::instance()->logWarning(
                QString("Skipped line %1 of the parameter definitions: %2.")
                    .arg(error.lineNumber)
                    .arg(error.reason));
        }
    }
    return reader.finish();
}

std::optional<Parameter> parseGuiLine(const QString &line, QString *reason)
{
    std::optional<Parameter> parameter;
    if (WordReader words(line); words.next() == QLatin1String(kDefaultMacroType)) {
        parameter = defaultMacro(QVUXDeQuotifyString(words.next()));
        parameter->defaultValue = words.rest();
    } else if (const std::optional<guitype::Type> type = guitype::readGuiLine(line, reason)) {
        parameter = Parameter::fromGuiType(*type);
    }

    // Only what holds no value can do without a name.
    if (parameter && parameter->name.isEmpty() && parameter->type != "GROUP"
        && parameter->type != "DIVIDER" && parameter->type != "MESSAGE") {
        if (reason)
            *reason = kNameMissing;
        return std::nullopt;
    }
    return parameter;
}

QStringList typeKeywords()
{
    QStringList names;
    for (const Keyword &keyword : keywords())
        names.append(keyword.name);
    return names;
}

} // namespace ui::param::def
