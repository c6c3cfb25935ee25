#pragma once

#include "platform/parammodel/validators/Validator.h"
#include "vuxprompter_export.h"

/// Reports a validity that its owner decides. It starts invalid.
class VUXPROMPTER_EXPORT QVUXNaiveValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    explicit QVUXNaiveValidator(QObject *parent = nullptr);

    void setValidState(bool valid);
    void validate() override;

private:
    bool validState_ = false;
};
