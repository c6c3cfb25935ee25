#include "platform/paramdef/Parser.h"

#include "platform/core/Lists.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/paramdef/guitype/GuiLine.h"
#include "platform/paramdef/keywords/Keywords.h"

#include <QSet>

#include <algorithm>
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

constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

/// What the lines say of one name.
struct Named
{
    QString name;
    std::size_t position = kNowhere; ///< Among the entries of the form.
    std::optional<QString> defaultValue;
};

/// The names of a form in the order of their first mention, found through a flat table of
/// positions, so that a form of many parameters costs no allocation for each name, in reading or
/// in freeing.
class NameIndex
{
public:
    /// The position of @p name's record, which is made if there was none.
    std::size_t add(const QString &name);
    Named &at(std::size_t position) { return records_[position]; }
    const std::vector<Named> &records() const { return records_; }

private:
    /// The slot that holds @p name, or the empty slot where it would go.
    std::size_t slotOf(const QString &name, uint hash) const;
    void rehash(std::size_t slotCount);

    std::vector<Named> records_;
    std::vector<uint> hashes_;
    /// Positions in records_ plus one; 0 marks an empty slot. Never more than half full.
    std::vector<std::size_t> slots_;
};

uint hashOf(const QString &name)
{
    return qHash(name, uint(qGlobalQHashSeed()));
}

std::size_t NameIndex::add(const QString &name)
{
    if ((records_.size() + 1) * 2 > slots_.size())
        rehash(std::max<std::size_t>(16, slots_.size() * 2));
    const uint hash = hashOf(name);
    const std::size_t slot = slotOf(name, hash);
    if (slots_[slot] == 0) {
        records_.push_back({name});
        hashes_.push_back(hash);
        slots_[slot] = records_.size();
    }
    return slots_[slot] - 1;
}

std::size_t NameIndex::slotOf(const QString &name, uint hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::size_t position = slots_[slot];
        if (position == 0 || (hashes_[position - 1] == hash && records_[position - 1].name == name))
            return slot;
    }
}

void NameIndex::rehash(std::size_t slotCount)
{
    slots_.assign(slotCount, 0);
    const std::size_t mask = slotCount - 1;
    for (std::size_t position = 0; position < hashes_.size(); ++position) {
        std::size_t slot = hashes_[position] & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = position + 1;
    }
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
    /// A parameter in the order of the lines. A DEFAULT_MACRO line that no GUI line follows is
    /// only a name until the end, as most are followed by one.
    struct Entry
    {
        std::unique_ptr<Parameter> parameter;
        QString macroName; ///< Neither this nor the parameter where it was defined again.
        std::size_t named = kNowhere; ///< The name's record; none for a parameter without a name.
    };

    QString readDefault(WordReader &words, bool declaresParameter);
    bool readFormProperty(QStringView word, const WordReader &words);
    QString readCondition(WordReader &words);
    /// Places a parameter of the name whose record is @p named at the end, removing any earlier
    /// one.
    void place(std::size_t named, Entry entry);

    Form form_;
    std::vector<Entry> entries_;
    NameIndex names_;
    QHash<QString, DynamicProperty<bool>> conditions_;
    QSet<QString> ignored_;
};

QString FormReader::readLine(const QString &line)
{
    WordReader words(line);
    const QStringView first = words.peekView();
    const bool declaresParameter = first == QLatin1String(kDefaultMacroType);
    if (declaresParameter || first == QLatin1String("DEFAULT_VALUE")) {
        words.skip();
        return readDefault(words, declaresParameter);
    }
    if (first != QLatin1String("GUI"))
        return {};
    words.skip();

    const QStringView second = words.peekView();
    words.skip();
    if (second == QLatin1String("ENABLE_IF"))
        return readCondition(words);
    if (readFormProperty(second, words))
        return {};

    QString reason;
    if (std::optional<Parameter> parameter = parseGuiLine(line, &reason)) {
        const std::size_t named =
            parameter->name.isEmpty() ? kNowhere : names_.add(parameter->name);
        place(named, {std::make_unique<Parameter>(std::move(*parameter)), {}});
    }
    return reason;
}

QString FormReader::readDefault(WordReader &words, bool declaresParameter)
{
    const QString name = QVUXDeQuotifyString(words.next());
    if (name.isEmpty())
        return kNameMissing;
    const std::size_t named = names_.add(name);
    names_.at(named).defaultValue = words.rest();
    if (declaresParameter && names_.at(named).position == kNowhere)
        place(named, {nullptr, name});
    return {};
}

bool FormReader::readFormProperty(QStringView word, const WordReader &words)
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

void FormReader::place(std::size_t named, Entry entry)
{
    if (named != kNowhere) {
        std::size_t &position = names_.at(named).position;
        if (position != kNowhere)
            entries_[position] = {};
        position = entries_.size();
        entry.named = named;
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
        if (entry.named != kNowhere) {
            if (std::optional<QString> &given = names_.at(entry.named).defaultValue)
                parameter.defaultValue = std::exchange(given, std::nullopt);
        }
        entry = {};
        if (conditions_.contains(parameter.name))
            parameter.enabled = conditions_.value(parameter.name);
        if (ignored_.contains(parameter.name))
            parameter.flags |= guitype::Flag::NoWidget;
        form_.parameters.append(std::move(parameter));
    }
    for (const Named &named : names_.records()) {
        if (named.defaultValue)
            form_.unclaimedDefaults.insert(named.name, *named.defaultValue);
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
    if (WordReader words(line); words.peekView() == QLatin1String(kDefaultMacroType)) {
        words.skip();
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
