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

/// The values that lines of endpointLines() hold, by the macro or directive that holds each, so
/// that reading the lines back can be checked against them.
struct WrittenValues
{
    QHash<QString, QString> macros;
    QHash<QString, QString> directives; ///< unquoted
};

/// The part of a mapping file that describes \a endpoint. Its dataset and each of its settings is a
/// macro with a GUI line, so that a prompt can ask for it.
QStringList endpointLines(const EndpointDescription &endpoint, WrittenValues *written = nullptr);

} // namespace vuxengine
