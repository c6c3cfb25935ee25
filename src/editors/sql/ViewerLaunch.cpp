#include "editors/sql/ViewerLaunch.h"

#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kTableList = QStringLiteral("TABLELIST");

bool isPassword(const QString &name)
{
    return name.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive);
}

/// Whether TABLELIST stands at a name position of @p settings.
bool namesTableList(const QStringList &settings)
{
    for (int i = 0; i < settings.size(); i += 2) {
        if (settings[i] == kTableList)
            return true;
    }
    return false;
}

} // namespace

std::optional<ViewerLaunch> viewerLaunch(const QString &format, const QString &dataset,
                                         const QHash<QString, QString> &parameters,
                                         const QStringList &tables)
{
    QStringList settings = QVUXDictToStringList(parameters);
    QJsonObject secrets;
    for (int i = 0; i + 1 < settings.size(); i += 2) {
        if (!isPassword(settings[i]) || settings[i + 1].isEmpty())
            continue;
        secrets.insert(settings[i], QVUXRSADecrypt(settings[i + 1]));
        settings[i + 1] = "vux_secret(" + settings[i] + ')';
    }
    if (!namesTableList(settings))
        settings << kTableList << QVUXListToSdfString(tables, " ");

    ViewerLaunch launch;
    launch.arguments << QStringLiteral("--single-application")
                     << QStringLiteral("--skip-source-prompt-if-valid") << QStringLiteral("-p")
                     << QStringLiteral("__lmh_run_with_full_inspection__=yes")
                     << QStringLiteral("-f") << format << dataset << QStringLiteral("-p")
                     << "RUNTIME_MACROS=" + QVUXListToSdfString(settings, ",");
    if (secrets.isEmpty())
        return launch;

    // The temporary file is made readable by its owner alone, in a folder that is the user's.
    qvux::TemporaryFile file("vux_viewer_XXXXXX.json");
    file.setAutoRemove(false);
    if (!file.open() || file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact)) < 0
        || !file.flush()) {
        file.remove();
        return std::nullopt;
    }
    launch.secretsFile = file.fileName();
    launch.arguments << "--secrets-file=" + launch.secretsFile;
    return launch;
}
