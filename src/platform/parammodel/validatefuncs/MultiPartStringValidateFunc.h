#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <memory>

namespace ui::param::model {

/// Splits a delimited list and checks each item with another function.
class VUXPLATFORM_EXPORT MultiPartStringValidateFunc : public StringValidateFunc
{
public:
    /// The item function is shared, so that its maker can go on refilling it.
    MultiPartStringValidateFunc(std::shared_ptr<const StringValidateFunc> partFunction,
                                const QString &separator);

    void setSeparator(const QString &separator) { separator_ = separator; }
    /// On at first.
    void setAllowMultipleParts(bool allow) { allowMultipleParts_ = allow; }
    /// What a refusal says, with the refused items in place of %1.
    void setMessage(const QString &message) { message_ = message; }

    bool operator()(const QString &text, QString &message) const override;

private:
    std::shared_ptr<const StringValidateFunc> partFunction_;
    QString separator_;
    QString message_;
    bool allowMultipleParts_ = true;
};

} // namespace ui::param::model
