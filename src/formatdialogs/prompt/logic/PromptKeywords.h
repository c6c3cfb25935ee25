#pragma once

#include <QHash>
#include <QStringList>

/// What a directive list says to the format prompt itself, and not to the format.
struct PromptKeywords
{
    /// Whose dialog picks the coordinate system.
    enum class CoordSysHost { None, Own, Vorn, Corvale };

    /// Removes the keywords from \a directives. Those that it lacks keep their earlier effect.
    void takeFrom(QStringList &directives);

    CoordSysHost coordSysHost = CoordSysHost::Own;
    QString corvaleRunningInstance;
    QString corvaleCoordSysDialog;
    QString corvaleCoordSysFlag = "0";
    bool corvaleQtPrompt = false;
    QString extraDatasets; ///< a comma list
    bool showZipButton = false;
    bool automatedTranslation = false;
    QHash<QString, QString> searchEnvelope; ///< by setting name; empty when none was given
    QString networkAuthentication;
};
