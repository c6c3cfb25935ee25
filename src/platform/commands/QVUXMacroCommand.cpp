/*
 * Runs a list of commands one after another on this command's own thread; notify() then lets those
 * that were started announce their outcomes.
 */
#include "platform/commands/QVUXMacroCommand.h"

QVUXMacroCommand::QVUXMacroCommand()
{
    // An abort reaches the whole list, commands not yet started included.
    connect(this, &QVUXCommand::abortRequested, this, [this] {
        for (const QVUXCommandPtr &command : qAsConst(commands_))
            command->abort();
    });
}

QString QVUXMacroCommand::name() const
{
    return tr("Macro Command");
}

VUX_Status QVUXMacroCommand::executeImp()
{
    for (const QVUXCommandPtr &command : qAsConst(commands_)) {
        if (command->logFileName().isEmpty())
            command->setLogFileName(logFileName());
        // Noted before it runs, so that the command that fails is announced too.
        executed_ << command;
        if (command->execute() != kStatusSuccess)
            return command->status();
    }
    return kStatusSuccess;
}

void QVUXMacroCommand::notify()
{
    for (const QVUXCommandPtr &command : qAsConst(executed_))
        command->notify();
    QVUXCommand::notify();
}
