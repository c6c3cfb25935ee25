/*
 * Supplies just the command's translated name, since the collecting is done inline in the class.
 */
#include "platform/commands/QVUXReadAttributesCommand.h"

QString QVUXReadAttributesCommand::name() const
{
    return tr("Read Attributes Command");
}
