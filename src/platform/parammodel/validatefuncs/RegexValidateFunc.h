#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

namespace ui::param::model {

/// Accepts a text that is a well-formed regular expression.
class VUXPLATFORM_EXPORT RegexValidateFunc : public StringValidateFunc
{
public:
    bool operator()(const QString &text, QString &message) const override;
};

} // namespace ui::param::model
