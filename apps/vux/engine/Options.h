#pragma once

#include <QHash>
#include <QStringList>

namespace vuxengine {

/// The pairs at the end of a command: `--NAME value` defines a macro, `NAME value` sets a directive
/// and `+NAME value` adds a value to one.
struct Options
{
    /// Throws EngineError when the last name has no value.
    static Options parse(const QStringList &words);

    /// The last value given to a directive, in either way.
    QString value(const QString &name) const;
    bool isOn(const QString &name) const;

    QHash<QString, QString> macros;
    QHash<QString, QString> replaced;
    QHash<QString, QStringList> added;
};

} // namespace vuxengine
