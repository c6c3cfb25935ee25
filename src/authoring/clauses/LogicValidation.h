#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"
#include "vuxprompter_export.h"

/// Accepts a whole composite expression, such as "1 AND NOT (2 OR 3)".
class VUXPROMPTER_EXPORT QVUXValidateCompositeTestExpr : public ui::param::model::StringValidateFunc
{
public:
    bool operator()(const QString &text, QString &message) const override;
};

/// Accepts the words that may stand before one clause, such as ") AND (NOT".
class VUXPROMPTER_EXPORT QVUXValidateBooleanOperator : public ui::param::model::StringValidateFunc
{
public:
    bool operator()(const QString &text, QString &message) const override;
};
