#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <QStringList>

namespace ui::param::model {

/// Accepts a grid transformation file: its full path, or its name in one of the two folders where
/// such files are kept. Safe to run in a ThreadedStringValidator.
class VUXPLATFORM_EXPORT GTransValidateFunc : public StringValidateFunc
{
public:
    GTransValidateFunc(const QString &archiveFolder, const QString &systemFolder);

    bool operator()(const QString &text, QString &message) const override;

private:
    QStringList folders_;
};

} // namespace ui::param::model
