#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"
#include "vuxprompter_export.h"

/// Accepts a text that can be the name of a new attribute.
class VUXPROMPTER_EXPORT QVUXValidateNewAttr : public ui::param::model::StringValidateFunc
{
public:
    /// Whether the name may stand for a whole list, as "roads{}" does. Off at first.
    void setAllowBraces(bool allow) { allowBraces_ = allow; }

    bool operator()(const QString &text, QString &message) const override;

private:
    bool allowBraces_ = false;
};
