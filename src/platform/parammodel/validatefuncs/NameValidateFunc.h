#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <QStringList>

namespace ui::param::model {

/// Accepts a name for a new user parameter: letters, digits and underscores, and not yet taken in
/// any letter case.
class VUXPLATFORM_EXPORT NameValidateFunc : public StringValidateFunc
{
public:
    explicit NameValidateFunc(const QStringList &takenNames);

    bool operator()(const QString &text, QString &message) const override;

private:
    QStringList takenNames_;
};

} // namespace ui::param::model
