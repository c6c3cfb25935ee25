/*
 * Sorts the pairs of words after a command into macros, added values and replaced values by the
 * prefix of each name, and looks directives up in them.
 */
#include "vux/engine/Options.h"

#include "platform/core/Strings.h"
#include "vux/engine/EngineError.h"

namespace vuxengine {

Options Options::parse(const QStringList &words)
{
    if (words.size() % 2 != 0)
        throw EngineError("The options of the command are not pairs of a name and a value.");

    Options options;
    for (int i = 0; i < words.size(); i += 2) {
        const QString &name = words[i];
        if (name.startsWith("--"))
            options.macros.insert(name.mid(2), words[i + 1]);
        else if (name.startsWith('+'))
            options.added[name.mid(1)] << words[i + 1];
        else
            options.replaced.insert(name, words[i + 1]);
    }
    return options;
}

QString Options::value(const QString &name) const
{
    // An added value wins over a replaced one, whatever their order in the command.
    return added.contains(name) ? added[name].last() : replaced.value(name);
}

bool Options::isOn(const QString &name) const
{
    return QVUXStringToBoolean(value(name));
}

} // namespace vuxengine
