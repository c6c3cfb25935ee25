#pragma once

#include "platform/parammodel/Parameter.h"

#include <functional>
#include <optional>

/// Between the two faces of a parameter's value.
namespace ui::param::model {

/// False for the parameters that only give a form its shape: frames, messages and dividers.
bool takesValue(const def::Parameter &definition);

ParameterValue decodeValue(const Parameter &parameter, const QString &stored);
QString encodeValue(const Parameter &parameter, const ParameterValue &display);

/// Qapt-encodes all of the text but those `$(name)` references that \a keep accepts.
QString encodeAroundReferences(const QString &text,
                               const std::function<bool(const QString &name)> &keep);

/// The stored value without line breaks. A plain text's become blanks. Those of a table or a
/// conditional value carry meaning, so such a value is encoded whole, behind a mark.
QString toOneLine(const Parameter &parameter, const QString &stored);
/// Undoes that encoding, if the parameter takes such a value; any other text comes back as it is.
QString fromOneLine(const Parameter &parameter, const QString &line);

/// Whether the text begins and ends as a conditional value does.
bool looksConditional(const QString &text);
/// The stored value of each branch, Else first; nothing if the text is not a whole conditional
/// value.
std::optional<QStringList> conditionalBranchValues(const QString &text);

} // namespace ui::param::model
