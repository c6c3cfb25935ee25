#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

/// The name of an item on a Vux Server: not empty, and none of the characters that the server's
/// paths and queries reserve.
class QVUXItemNameValidator : public ui::param::model::StringValidateFunc
{
public:
    bool operator()(const QString &value, QString &message) const override;
};
