#pragma once

#include "platform/formats/FormatDirection.h"

#include <QHash>
#include <QStringList>

namespace vuxengine {

/// A reader or a writer, as a Generate command gives it.
struct EndpointDescription
{
    FormatDirection direction;
    QString format;
    bool sharesFormat; ///< with the other side, so that the format cannot serve as its keyword
    QStringList datasets;
    QStringList featureTypes;
    QString coordSys;
    QHash<QString, QString> metaMacros; ///< of both sides
};

/// The part of a mapping file that describes \a endpoint. Its dataset and each of its settings is a
/// macro with a GUI line, so that a prompt can ask for it.
QStringList endpointLines(const EndpointDescription &endpoint);

} // namespace vuxengine
