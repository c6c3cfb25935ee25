#include "formatdialogs/prompt/logic/FormatDefaults.h"

#include "platform/formats/FormatConnections.h"

using ui::param::model::DefaultManager;

FormatDefaults::FormatDefaults(const QString &format, bool isSource)
    : format_(format.toUpper())
    , isSource_(isSource)
    , manager_(DefaultManager::getContextForFormat(format_, isSource))
{}

FormatDefaults::Values FormatDefaults::startingValues(bool useSession) const
{
    const Values session =
        useSession ? manager_.getValuesForDefaultSet(DefaultManager::kVuxObjDefaultSetId)
                   : Values();
    return session.isEmpty() ? manager_.getValuesForPrimaryDefaultSet() : session;
}

void FormatDefaults::rememberForSession(const Values &values)
{
    manager_.removeVUXTempValues(
        {ui::param::model::getNamedConnectionParameterName(format_, isSource_)},
        DefaultManager::kVuxObjDefaultSetId);
    manager_.updateDefaultSetValues(DefaultManager::kVuxObjDefaultSetId, values);
}

void FormatDefaults::addShippedValues(const Values &values)
{
    manager_.updateDefaultSetValues(DefaultManager::kVuxDefaultSetId, values);
}

void FormatDefaults::removeShippedValues(const QStringList &names)
{
    manager_.removeVUXTempValues(names);
}
