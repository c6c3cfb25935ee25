/*
 * Opens the galleries for formats, coordinate systems and transformations over the host's window.
 * Each function wraps the parent handle, builds its gallery in a ScopedDialog and runs it; only
 * showCoordSysGallery() hands a choice back.
 */
#include "api/Galleries.h"

#include "formatdialogs/formats/QVUXFormatGallery.h"
#include "formatdialogs/galleries/QVUXTransformationGallery.h"
#include "platform/coordsys/gallery/QVUXCoordSysGallery.h"
#include "platform/core/QVUXNativeWidget.h"
#include "platform/core/QVUXString.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

void showFormatGallery(quint64 parent)
{
    using Gallery = QVUXFormatGallery;
    const QVUXNativeWidget owner(parent);
    // The temporary lives until the full expression ends, thus past exec(), and is destroyed
    // before the owner that it was given as parent.
    ScopedDialog<Gallery>(Gallery::Mode::ReadersAndWriters, Gallery::ButtonMode::CustomFormats,
                          Gallery::Options(), owner.widget())
        ->exec();
}

int showCoordSysGallery(IVUXString &coordSys, quint64 parent)
{
    const QVUXNativeWidget owner(parent);
    const ScopedDialog<QVUXCoordSysGallery> gallery(QVUXCoordSysGallery::Mode::Pick,
                                                    owner.widget());
    gallery->setCurrentCoordSys(QVUXString(coordSys).toQString());
    if (!gallery.accepted())
        return 0;
    // The bytes are in the local 8-bit encoding. The temporary array behind the pointer lasts
    // until set() has returned.
    coordSys.set(gallery->selectedCoordSys().toLocal8Bit().constData());
    return 1;
}

void browseCoordSysGallery(quint64 parent)
{
    const QVUXNativeWidget owner(parent);
    ScopedDialog<QVUXCoordSysGallery>(QVUXCoordSysGallery::Mode::Browse, owner.widget())->exec();
}

void browseTransformationsGallery(quint64 parent)
{
    const QVUXNativeWidget owner(parent);
    ScopedDialog<QVUXTransformationGallery>(QVUXTransformationGallery::Mode::Browse, QStringList(),
                                            QString(), owner.widget())
        ->exec();
}
