#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QString>

/// Something whose values can be saved as a preset and restored from one.
class VUXPLATFORM_EXPORT QVUXIDefaultsReceiver
{
public:
    virtual ~QVUXIDefaultsReceiver() = default;

    virtual QHash<QString, QString> getCurrentValuesForPresets() = 0;
    virtual void setCurrentValuesFromPresets(const QHash<QString, QString> &values) = 0;
    /// The name under which the presets are kept.
    virtual QString getContext() const = 0;
};
