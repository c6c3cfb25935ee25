#include "Command.h"

#include <algorithm>
#include <cstdio>

namespace vuxhost {

namespace {

std::map<QString, Command> &table()
{
    static std::map<QString, Command> all;
    return all;
}

} // namespace

bool Command::accepts(const QStringList &given) const
{
    const QStringList words = arguments.split(' ', Qt::SkipEmptyParts);
    const auto required = std::count_if(words.begin(), words.end(),
                                        [](const QString &word) { return !word.startsWith('['); });
    return given.size() >= required && (given.size() <= words.size() || arguments.contains("..."));
}

const std::map<QString, Command> &commands()
{
    return table();
}

Registration::Registration(const QString &name, Command command)
{
    table().emplace(name, std::move(command));
}

void print(const QString &text)
{
    // Written by length: a NUL byte is part of the text.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    // A log is read as it comes, also through a pipe.
    std::fflush(stdout);
}

ExitCode fail(const QString &reason)
{
    std::fprintf(stderr, "vuxhost: %s\n", qPrintable(reason));
    return Failure;
}

} // namespace vuxhost
