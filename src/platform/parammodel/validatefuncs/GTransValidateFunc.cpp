#include "platform/parammodel/validatefuncs/GTransValidateFunc.h"

#include "platform/parammodel/ExpressionLexer.h"
#include "platform/parammodel/validators/StringValidator.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ui::param::model {

GTransValidateFunc::GTransValidateFunc(const QString &archiveFolder, const QString &systemFolder)
    : folders_{archiveFolder, systemFolder}
{
    folders_.removeAll(QString());
}

bool GTransValidateFunc::operator()(const QString &text, QString &message) const
{
    const auto holdsFile = [&text](const QString &folder) {
        return QFileInfo(QDir(folder), text).isFile();
    };
    const bool found = QDir::isAbsolutePath(text)
                           ? QFileInfo(text).isFile()
                           : std::any_of(folders_.begin(), folders_.end(), holdsFile);
    return found || ExpressionLexer::containsParameterReference(text)
           || refuse(message,
                     StringValidator::tr("The transformation file '%1' was not found.").arg(text));
}

} // namespace ui::param::model
