#pragma once

#include "platform/core/QVUXColour.h"
#include "vuxplatform_export.h"

#include <QString>

/// \file
/// Colours as parameter values: the components, and perhaps alpha, separated by commas. A value
/// format such as "rgb(%1)" puts text around them.

/// Components from 0 to 1.
using QVUXColourF = QVUXColour<double>;

struct QVUXColourStyle
{
    bool withAlpha = false;
    QString valueFormat = {};
};

// Neither reader checks ranges; a text that is no list of components gives the invalid record.

VUXPLATFORM_EXPORT QVUXColourI QVUXStringToQVUXColorI(const QString &text,
                                                      QVUXColourSettings::ColorSpace space = {});
/// Also reads whole numbers of which one is above 1, as the components of an integer colour.
VUXPLATFORM_EXPORT QVUXColourF QVUXStringToQVUXColorF(const QString &text,
                                                      QVUXColourSettings::ColorSpace space = {});

/// The invalid record gives the empty text.
VUXPLATFORM_EXPORT QString QVUXColorIToQString(const QVUXColourI &colour,
                                               QVUXColourSettings::ComponentValueType type = {},
                                               const QVUXColourStyle &style = {});
VUXPLATFORM_EXPORT QString QVUXColorFToQString(const QVUXColourF &colour,
                                               const QVUXColourStyle &style = {});

/// The nearest integer colour; the invalid record when a component is out of range.
VUXPLATFORM_EXPORT QVUXColourI QVUXColorFToColorI(const QVUXColourF &colour);
