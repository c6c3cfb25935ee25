#pragma once

/// \file
/// A format's settings either name a saved connection or hold that connection's parameters. These
/// functions turn a settings form from one into the other, "$[NAME]" references included.
/// \a connection is the form of the connection's parameters.

#include "platform/paramdef/ValueTypes.h"

#include <QString>

namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

/// Whether the format's connection is no more than a file or a geodatabase.
bool hasFileBasedConnection(const QString &format);

/// Replaces the setting \a connectionName. The new parameters also support \a valueTypes.
void embedConnection(ui::param::model::Form &settings, const QString &connectionName,
                     const ui::param::model::Form &connection,
                     ui::param::def::ValueTypes valueTypes);

/// Brings the setting \a connectionName back, as a copy of \a choice that does not offer embedding.
void unembedConnection(ui::param::model::Form &settings, const QString &connectionName,
                       const ui::param::model::Form &connection,
                       const ui::param::model::Parameter &choice);

/// The option by which a connection parameter offers embedding.
inline constexpr char kOfferEmbedding[] = "%INCLUDE_EXPAND";
