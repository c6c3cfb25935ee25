#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <QSet>

namespace ui::param::model {

/// Accepts a name for a connection: one that no other connection has.
class VUXPLATFORM_EXPORT NamedConnectionFunc : public StringValidateFunc
{
public:
    /// \a allowedName, that of the connection being edited, is accepted although it exists.
    NamedConnectionFunc(const QString &allowedName, const QSet<QString> &existingNames);

    void setAllowedName(const QString &name) { allowedName_ = name; }

    bool operator()(const QString &text, QString &message) const override;

private:
    QString allowedName_;
    QSet<QString> existingNames_;
};

} // namespace ui::param::model
