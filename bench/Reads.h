#pragma once

#include "Bench.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/QVUXReadAttributesCommand.h"

#include <QEventLoop>

namespace bench {

/// Runs \a command on \a path as \a format, and stops the benchmark if the read fails.
inline void read(const QSharedPointer<QVUXReaderCommand> &command, const QString &format,
                 const QString &path, const QStringList &settings)
{
    command->setFormat(format);
    command->setDataset(path);
    command->setParameters(settings);
    QEventLoop loop;
    QObject::connect(command.data(), &QVUXCommand::finished, &loop, &QEventLoop::quit);
    QVUXCommandDispatcher::instance()->postCommand(command);
    loop.exec();
    if (command->status() != kStatusSuccess)
        qFatal("%s cannot be read", qPrintable(path));
}

/// What a reader's form does when it opens: a scan of the schema, then the preview.
inline void preview(const QString &format, const QString &path, const QStringList &settings)
{
    read(QSharedPointer<QVUXReadAllSchemaCommand>::create(QVUXReadAllSchemaCommand::AttributeTypes),
         format, path, settings);
    const auto preview = QSharedPointer<QVUXReadAttributesCommand>::create();
    read(preview, format, path, settings);
    if (preview->features().isEmpty())
        qFatal("the preview of %s is incomplete", qPrintable(path));
}

/// The time of preview().
inline double previewTime(const QString &format, const QString &path, const QStringList &settings)
{
    return time([&] { preview(format, path, settings); }, 5);
}

/// The times of preview() of \a large and of \a small, in turns, so that both meet the same load.
inline std::pair<double, double> previewTimesInTurns(const QString &format, const QString &large,
                                                     const QString &small,
                                                     const QStringList &settings)
{
    return inTurns([&] { preview(format, large, settings); },
                   [&] { preview(format, small, settings); }, 9);
}

} // namespace bench
