/*
 * Holds the steps that the read tests share. makeRead builds a command with its dataset, settings
 * and log, and finish posts it and returns its status once it has ended. The helpers built on
 * these two check that status themselves and return names, values or the log.
 */
#pragma once

#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/QVUXReadAttributesCommand.h"
#include "support/Datasets.h"
#include "support/TestSupport.h"

#include <QSignalSpy>

// Command must be named by the caller, as it cannot be deduced; arguments after the settings go to
// its constructor.
template<class Command, class... Arguments>
QSharedPointer<Command> makeRead(const QString &format, const QString &dataset,
                                 const QStringList &settings = {}, Arguments... arguments)
{
    const auto command = QSharedPointer<Command>::create(arguments...);
    command->setFormat(format);
    command->setDataset(dataset);
    command->setParameters(settings);
    // Named by the command's id, the logs of several reads in one test stay apart. Creating the
    // file beforehand gives logOf something to read even if nothing gets logged.
    command->setLogFileName(vuxtest::writeFile(command->id().toString(QUuid::Id128) + ".log", ""));
    return command;
}

inline QString logOf(const QVUXCommandPtr &command)
{
    return QString::fromUtf8(vuxtest::readFile(command->logFileName()));
}

/// Posts \a command, does \a meanwhile, and waits for the outcome.
inline VUX_Status finish(
    const QVUXCommandPtr &command, const std::function<void()> &meanwhile = [] {})
{
    // The spy must exist before the command is posted, or an early signal would be missed.
    const QSignalSpy finished(command.data(), &QVUXCommand::finished);
    QVUXCommandDispatcher::instance()->postCommand(command);
    // Posting must return before the command has finished; this leaves room for meanwhile, where
    // tests abort a running read.
    EXPECT_TRUE(finished.isEmpty());
    meanwhile();
    EXPECT_TRUE(vuxtest::waitUntil([&] { return !finished.isEmpty(); }));
    return command->status();
}

inline QStringList featureTypes(const QString &format, const QString &dataset,
                                const QStringList &settings = {})
{
    const auto command = makeRead<QVUXReadAllSchemaCommand>(format, dataset, settings);
    EXPECT_EQ(finish(command), kStatusSuccess) << logOf(command);
    QStringList names;
    for (const auto &schema : command->schemas())
        names << schema.name;
    return names;
}

/// The value that \a attribute has in each feature.
inline QStringList column(const QString &attribute, const QString &format, const QString &dataset,
                          const QStringList &settings = {})
{
    const auto command = makeRead<QVUXReadAttributesCommand>(format, dataset, settings);
    command->setAttributeNames({attribute});
    EXPECT_EQ(finish(command), kStatusSuccess) << logOf(command);
    QStringList values;
    // Each feature adds one entry, in order, so results can be compared by position.
    for (const auto &feature : command->features())
        values << feature.value(attribute);
    return values;
}

/// The log of a read that must fail.
inline QString failureOf(const QString &format, const QString &dataset,
                         const QStringList &settings = {})
{
    const auto command = makeRead<QVUXReadAttributesCommand>(format, dataset, settings);
    // EXPECT and not ASSERT: the function has to return a log even when the read unexpectedly
    // succeeds.
    EXPECT_EQ(finish(command), kStatusFailure) << format << ' ' << dataset;
    return logOf(command);
}
