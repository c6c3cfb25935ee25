/*
 * Ends an open reader session by its id; an id that is not open counts as success too.
 */
#include "platform/commands/QVUXDestroyReaderCommand.h"

#include "platform/commands/ReaderSession.h"

QString QVUXDestroyReaderCommand::name() const
{
    return tr("Destroy Reader Command");
}

VUX_Status QVUXDestroyReaderCommand::executeImp()
{
    ReaderSession::close(readerId_);
    return kStatusSuccess;
}
