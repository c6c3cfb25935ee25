#include "api/Galleries.h"

#include "formatdialogs/formats/QVUXFormatGallery.h"
#include "formatdialogs/galleries/QVUXTransformationGallery.h"
#include "platform/coordsys/gallery/QVUXCoordSysGallery.h"
#include "platform/core/QVUXNativeWidget.h"
#include "platform/core/QVUXString.h"

void showFormatGallery(quint64 parent)
{
    using Gallery = QVUXFormatGallery;
    const QVUXNativeWidget owner(parent);
    Gallery(Gallery::Mode::ReadersAndWriters, Gallery::ButtonMode::CustomFormats, {},
            owner.widget())
        .exec();
}

int showCoordSysGallery(IVUXString &coordSys, quint64 parent)
{
    const QVUXNativeWidget owner(parent);
    QVUXCoordSysGallery gallery(QVUXCoordSysGallery::Mode::Pick, owner.widget());
    gallery.setCurrentCoordSys(QVUXString(coordSys).toQString());
    if (gallery.exec() != QDialog::Accepted)
        return 0;
    coordSys.set(gallery.selectedCoordSys().toLocal8Bit().constData());
    return 1;
}

void browseCoordSysGallery(quint64 parent)
{
    const QVUXNativeWidget owner(parent);
    QVUXCoordSysGallery(QVUXCoordSysGallery::Mode::Browse, owner.widget()).exec();
}

void browseTransformationsGallery(quint64 parent)
{
    const QVUXNativeWidget owner(parent);
    QVUXTransformationGallery(QVUXTransformationGallery::Mode::Browse, {}, {}, owner.widget())
        .exec();
}
