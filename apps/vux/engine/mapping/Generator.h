#pragma once

#include "vux/engine/Options.h"

namespace vuxgdal {
class GdalLog;
}

namespace vuxengine {

/// The arguments of a Generate command.
struct Generation
{
    QString sourceFormat;
    QString destFormat;
    QString sourceDataset;
    QString outputFile;
    Options options;
};

/// The lines of the mapping file or workspace. Throws std::runtime_error when a format cannot be
/// used or the source is not there.
QStringList generateMapping(const Generation &generation, vuxgdal::GdalLog &log);

} // namespace vuxengine
