#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <QStringList>

namespace ui::param::model {

/// Accepts an absolute URL, and a text that user parameters will complete.
class VUXPLATFORM_EXPORT UrlValidateFunc : public StringValidateFunc
{
public:
    /// No \a schemes admits every scheme.
    explicit UrlValidateFunc(const QStringList &schemes = {});

    bool operator()(const QString &text, QString &message) const override;

private:
    QStringList schemes_;
};

} // namespace ui::param::model
