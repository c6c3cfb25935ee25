#include "platform/parammodel/validatefuncs/FileValidateFunc.h"

#include "platform/core/Lists.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/StringValidator.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ui::param::model {

FileValidateFunc::FileValidateFunc(const Parameter &parameter)
    : definition_(parameter.definition())
    , baseFolder_(def::getBaseDir(parameter.query()->uiContext()))
{}

bool FileValidateFunc::operator()(const QString &text, QString &message) const
{
    const auto *settings = definition_.settingsIf<def::FileSettings>();
    // One path may well hold a comma.
    if (!settings || checkPath(text, message))
        return true;

    const auto allExist = [&](const QStringList &paths) {
        return std::all_of(paths.begin(), paths.end(),
                           [&](const QString &path) { return checkPath(path, message); });
    };
    const QStringList paths = QVUXStringToList(text, ",", QVUXSplitOption::SkipEmptyItems);
    if (paths.size() > 1 && !settings->multiple)
        return refuse(message, StringValidator::tr("Only one path can be given."));
    return !paths.isEmpty() && allExist(paths);
}

bool FileValidateFunc::checkPath(const QString &path, QString &message) const
{
    using Kind = def::FileSettings::Kind;

    if (def::skipPathValidation(definition_, path))
        return true;

    const QFileInfo info =
        QFileInfo::exists(path) ? QFileInfo(path) : QFileInfo(QDir(baseFolder_), path);
    const Kind kind = definition_.settingsAs<def::FileSettings>().kind;
    if (!info.exists())
        return refuse(message, StringValidator::tr("'%1' does not exist.").arg(path));
    if (kind == Kind::File && info.isDir())
        return refuse(message, StringValidator::tr("'%1' is a folder, not a file.").arg(path));
    if (kind == Kind::Folder && !info.isDir())
        return refuse(message, StringValidator::tr("'%1' is not a folder.").arg(path));
    return true;
}

} // namespace ui::param::model
