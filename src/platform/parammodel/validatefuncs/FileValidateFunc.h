#pragma once

#include "platform/paramdef/Parameter.h"
#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

namespace ui::param::model {

class Parameter;

/// Accepts a comma list of paths that exist and are of the kind that a parameter asks for. URLs,
/// wildcards and references pass unseen.
///
/// It copies what it needs of the parameter, and so is safe to run in a ThreadedStringValidator.
class VUXPLATFORM_EXPORT FileValidateFunc : public StringValidateFunc
{
public:
    explicit FileValidateFunc(const Parameter &parameter);

    bool operator()(const QString &text, QString &message) const override;

private:
    bool checkPath(const QString &path, QString &message) const;

    def::Parameter definition_;
    QString baseFolder_;
};

} // namespace ui::param::model
