#pragma once

#include "vuxplatform_export.h"

#include <QString>

class QWidget;

/// The way to the layers of the Tramik platform. A host that can reach them derives from this
/// class; its object serves for as long as it lives.
class VUXPLATFORM_EXPORT VornLayerProvider
{
public:
    /// Replaces \a layers by the user's choice, or answers false. \a context names what the layers
    /// are for, and \a selectionMode is "SINGLE" or "MULTI".
    virtual bool showLayerDialog(QString &layers, const QString &context, const QString &title,
                                 const QString &selectionMode, QWidget *parent) = 0;

protected:
    VornLayerProvider();
    virtual ~VornLayerProvider();

private:
    Q_DISABLE_COPY_MOVE(VornLayerProvider)
};

/// Runs the provider's dialog, or tells the user that there is none.
VUXPLATFORM_EXPORT bool QVUXVornShowLayerDialog(QString &layers, const QString &context,
                                                const QString &title, const QString &selectionMode,
                                                QWidget *parent);
