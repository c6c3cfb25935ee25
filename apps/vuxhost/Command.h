#pragma once

#include <QStringList>

#include <functional>
#include <map>

namespace vuxhost {

enum ExitCode { Success = 0, Failure = 1, BadUsage = 2, Cancelled = 3 };

/// A subcommand. Each file of this folder registers those of one topic:
///
///     const Registration about("about", {.summary = "show the version", .run = showAbout});
struct Command
{
    /// For the usage text, such as "FILE [FORMAT]". The words without brackets are required, and a
    /// final "..." allows any number more.
    QString arguments;
    QString summary;
    std::function<ExitCode(const QStringList &arguments)> run;

    bool accepts(const QStringList &given) const;
};

/// What runs when no subcommand is named.
inline constexpr char kDefaultCommand[] = "window";

const std::map<QString, Command> &commands();

struct Registration
{
    Registration(const QString &name, Command command);
};

/// Writes a line to the standard output.
void print(const QString &text);
/// Writes a line to the standard error, and returns Failure.
ExitCode fail(const QString &reason);

} // namespace vuxhost
