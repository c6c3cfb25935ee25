#pragma once

#include "platform/parammodel/DefaultManager.h"

/// The settings with which a reader or writer starts.
class FormatDefaults
{
public:
    using Values = ui::param::model::DefaultManager::Values;

    FormatDefaults(const QString &format, bool isSource);

    /// Those that were last used in this process, if wanted and if any, or else the user's preset.
    Values startingValues(bool useSession) const;
    /// Writes over the session's values. Those of an embedded connection take the place of a
    /// connection that was named before.
    void rememberForSession(const Values &values);

    /// Adds to and removes from the values that "reset to defaults" goes back to.
    void addShippedValues(const Values &values);
    void removeShippedValues(const QStringList &names);

private:
    QString format_;
    bool isSource_;
    ui::param::model::DefaultManager manager_;
};
