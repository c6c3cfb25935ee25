#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"
#include "vuxprompter_export.h"

class ParameterTableDataHandler;

/// Accepts any text while a table is complete, and none while it is not.
class VUXPROMPTER_EXPORT QVUXValidateTable : public ui::param::model::StringValidateFunc
{
public:
    explicit QVUXValidateTable(const ParameterTableDataHandler &handler);

    bool operator()(const QString &text, QString &message) const override;

private:
    const ParameterTableDataHandler &handler_;
};
