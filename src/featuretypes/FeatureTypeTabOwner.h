#pragma once

#include "platform/schema/FeatureTypeChangeRecords.h"
#include "vuxprompter_export.h"

#include <QString>

class QWidget;
class VUXFormat;

/// What the attribute tabs of the feature type editor ask of the editor that holds them. A tab
/// finds its owner among its parents; without one it works on its own format alone.
class VUXPROMPTER_EXPORT FeatureTypeTabOwner
{
public:
    virtual ~FeatureTypeTabOwner();

    /// The format of the reader or writer \a keyword, or null when the editor knows none.
    virtual VUXFormat *format(const QString &keyword) const = 0;
    /// Tells the other tabs that \a askingTab chose where the attributes come from.
    virtual void setSchemaSource(AttributeSource source, QWidget *askingTab) = 0;
    /// Whether the writer's dynamic schema is on, as the tabs other than \a askingTab show it.
    virtual bool dynamicSchema(QWidget *askingTab) const = 0;
};
