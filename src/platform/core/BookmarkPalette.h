#pragma once

#include "platform/core/QVUXColour.h"
#include "vuxplatform_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

/// One colour of a bookmark palette. A dark colour that is not set is the invalid record.
struct VUXPLATFORM_EXPORT PaletteColor
{
    bool isDefault = false;
    QString name;
    QVUXColourI light;
    QVUXColourI dark;

    bool operator==(const PaletteColor &) const = default;
};

/// How one kind of connection is drawn, in each theme.
struct VUXPLATFORM_EXPORT QVUXLinkStyle
{
    QString name;
    QVUXColourI light;
    QVUXColourI dark;
    /// "SolidLine", "DotLine", "DashLine", "DashDotLine" or "DashDotDotLine".
    QString lineType;
    /// "Normal", "Thick" or "ExtraThick".
    QString width;

    bool operator==(const QVUXLinkStyle &) const = default;
};
