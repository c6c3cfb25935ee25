#include "formatdialogs/prompt/logic/FormatDefaults.h"

#include "formatdialogs/prompt/logic/ConnectionEmbedding.h"
#include "platform/formats/FormatConnections.h"
#include "platform/parammodel/Form.h"

#include <algorithm>

using ui::param::model::DefaultManager;

namespace {

bool embedsConnection(const QString &format, const FormatDefaults::Values &values)
{
    // A file-based connection is only its dataset, which macros leave out.
    if (hasFileBasedConnection(format))
        return true;
    const auto connection = ui::param::model::getNamedConnectionQuery(format);
    return connection && std::ranges::any_of(connection->parameterNames(), [&](const auto &name) {
               return values.contains(name);
           });
}

} // namespace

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
    if (embedsConnection(format_, values))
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
