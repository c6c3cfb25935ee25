#pragma once

#include "vuxplatform_export.h"

#include <QString>

namespace ui::param::model {

/// A rule that a text either meets or breaks; what a SingleStringValidator judges by.
class VUXPLATFORM_EXPORT StringValidateFunc
{
public:
    StringValidateFunc() = default;
    virtual ~StringValidateFunc();

    /// Whether the text meets the rule. If not, \a message tells the user why.
    virtual bool operator()(const QString &text, QString &message) const = 0;

    /// The answer without the reason.
    bool accepts(const QString &text) const;

private:
    Q_DISABLE_COPY_MOVE(StringValidateFunc)
};

/// Stores the reason and answers false, so that a rule can say `return refuse(message, tr("..."))`.
inline bool refuse(QString &message, const QString &reason)
{
    message = reason;
    return false;
}

} // namespace ui::param::model
