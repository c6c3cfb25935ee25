#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <QList>

#include <memory>
#include <vector>

namespace ui::param::model {

/// Accepts a text that any one of its functions accepts, and every text while it has none.
///
/// When all refuse, the message is the first one given.
class VUXPLATFORM_EXPORT MultiStringValidateFunc : public StringValidateFunc
{
public:
    /// Takes the function and hands back a pointer to it, good until it is removed.
    template<typename Func>
    Func *addValidator(std::unique_ptr<Func> function)
    {
        Func *added = function.get();
        functions_.push_back(std::move(function));
        return added;
    }
    /// Deletes the function.
    void removeValidator(const StringValidateFunc *function);
    QList<StringValidateFunc *> getList() const;

    bool operator()(const QString &text, QString &message) const override;

private:
    std::vector<std::unique_ptr<StringValidateFunc>> functions_;
};

} // namespace ui::param::model
