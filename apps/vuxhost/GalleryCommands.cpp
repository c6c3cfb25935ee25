/*
 * Opens the library's galleries as subcommands. The browsing ones ignore their arguments and
 * succeed as soon as the gallery returns; only the coordinate system picker has a result to print.
 */
#include "Command.h"
#include "api/Galleries.h"
#include "platform/core/QVUXString.h"

using namespace vuxhost;

namespace {

ExitCode browseFormats(const QStringList &)
{
    showFormatGallery(0);
    return Success;
}

ExitCode pickCoordSys(const QStringList &arguments)
{
    QVUXString coordSys(arguments.value(0));
    // The string carries the starting name in and the picked name out. On false it is not printed,
    // and the command fails.
    if (!showCoordSysGallery(coordSys, 0))
        return Failure;
    print(coordSys.toQString());
    return Success;
}

ExitCode browseCoordSystems(const QStringList &)
{
    browseCoordSysGallery(0);
    return Success;
}

ExitCode browseTransformations(const QStringList &)
{
    browseTransformationsGallery(0);
    return Success;
}

const Registration registrations[] = {
    {"format-gallery", {"", "browse the readers and writers", browseFormats}},
    {"coordsys", {"[NAME]", "pick a coordinate system and print its name", pickCoordSys}},
    {"coordsys-gallery", {"", "browse the coordinate systems", browseCoordSystems}},
    {"transformation-gallery", {"", "browse the datum transformations", browseTransformations}},
};

} // namespace
