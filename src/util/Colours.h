#pragma once

#include "vuxprompter_export.h"

#include "platform/core/QVUXColour.h"

#include <QColor>
#include <QIcon>
#include <QList>

/// The record of \a color in the colour's own space.
VUXPROMPTER_EXPORT QVUXColourI QVUXQColorToColorI(const QColor &color);
/// Invalid when a component is out of range.
VUXPROMPTER_EXPORT QColor QVUXColorIToQColor(const QVUXColourI &colour);
VUXPROMPTER_EXPORT bool QVUXColorIIsValid(const QVUXColourI &colour);

/// Reads "a,b,c", "a,b,c,alpha" or "a,b,c,black,alpha" without checking ranges.
VUXPROMPTER_EXPORT QVUXColourI QVUXTextToColorI(const QString &text,
                                                QVUXColourSettings::ColorSpace space);
/// Empty for an invalid colour.
VUXPROMPTER_EXPORT QString QVUXColorIToText(const QVUXColourI &colour, bool withAlpha);

/// An icon of opaque vertical stripes, one for each colour.
VUXPROMPTER_EXPORT QIcon QVUXSwatchIcon(const QSize &size, const QList<QColor> &colors);
