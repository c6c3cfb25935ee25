#pragma once

#include "platform/commands/QVUXReadAllSchemaCommand.h"

class QVUXQueryView;

/// The layers of a web map service each come in some image formats and reference systems only.
namespace wms {

/// The list attributes that a read must ask for.
QStringList listAttributeNames();

/// Leaves in the view's "MAP_FORMAT" and "SRS" only the choices that all of \a layers offer.
void narrowChoices(const QVUXQueryView &view, const QList<QVUXReadAllSchemaCommandSchema> &schemas,
                   const QStringList &layers);

} // namespace wms
