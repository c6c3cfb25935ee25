#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"
#include "vuxprompter_export.h"

/// Refuses a value longer than a number of characters. The value is counted as it reads once
/// Qapt-decoded, since that is the text that the reader compares.
class VUXPROMPTER_EXPORT QVUXValidateStringLength : public ui::param::model::StringValidateFunc
{
public:
    explicit QVUXValidateStringLength(int maximum = -1);
    ~QVUXValidateStringLength() override;

    /// -1 for no limit.
    int maximum() const { return maximum_; }
    void setMaximum(int maximum) { maximum_ = maximum; }

    bool operator()(const QString &value, QString &message) const override;

private:
    int maximum_;
};
