/*
 * Sends requests for the layer dialog to the provider constructed last, which a file-wide pointer
 * remembers.
 */
#include "platform/widgets/pickers/VornLayerProvider.h"

#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QCoreApplication>

namespace {

VornLayerProvider *provider = nullptr;

} // namespace

VornLayerProvider::VornLayerProvider()
{
    provider = this;
}

VornLayerProvider::~VornLayerProvider()
{
    // A later provider may have taken over the pointer, and the end of an older one must not
    // unregister it.
    if (provider == this)
        provider = nullptr;
}

bool QVUXVornShowLayerDialog(QString &layers, const QString &context, const QString &title,
                             const QString &selectionMode, QWidget *parent)
{
    if (provider)
        return provider->showLayerDialog(layers, context, title, selectionMode, parent);
    QVUXMessageBox::showInformation(
        parent,
        QCoreApplication::translate("VornLayerProvider",
                                    "Browsing for Tramik layers is not available."),
        {}, title);
    // The same answer as for a dialog without a choice; layers is left as it was.
    return false;
}
