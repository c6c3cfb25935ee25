// Supplies the saved connections as the choices of connection parameters.

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/core/Strings.h"
#include "platform/formats/FormatConnections.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/Parameter.h"

using namespace ui::param;

namespace {

/// An empty `wanted` stands for every service, or family, that is not `excluded`.
QList<def::ChoiceElement> savedConnections(VUX_NamedConnectionType kinds, QStringList wanted,
                                           QStringList excluded = {})
{
    const auto *manager = QVUXNamedConnectionMgr::instance();
    QStringList names;
    try {
        if (kinds == VUX_NamedConnectionType::AnyWeb) {
            wanted += manager->getDerivedWebServices(wanted);
            excluded += manager->getDerivedWebServices(excluded);
        }
        for (const NamedConnectionInfo &info : manager->getNamedConnectionInfoByClass(kinds)) {
            if ((wanted.isEmpty() || wanted.contains(info.service))
                && !excluded.contains(info.service))
                names << info.name;
        }
    } catch (const WebServiceException &error) {
        manager->logWebServiceError(error, QVUXLogLevel::Warning);
    }
    names.removeDuplicates();
    QVUXSortStringList(names);

    QList<def::ChoiceElement> elements;
    for (const QString &name : names)
        elements.append({.value = name});
    return elements;
}

QList<def::ChoiceElement> databaseConnections(const model::Parameter &parameter)
{
    const def::DbConnectionSettings &settings =
        parameter.definition().choiceSettings.dbConnectionSettings();
    const QString family =
        settings.family.isEmpty() ? model::getFamilyForFormat(settings.format) : settings.family;
    return savedConnections(VUX_NamedConnectionType::Database,
                            family.isEmpty() ? QStringList() : QStringList{family});
}

QList<def::ChoiceElement> webConnections(const model::Parameter &parameter)
{
    const def::WebConnectionSettings &settings =
        parameter.definition().choiceSettings.webConnectionSettings();
    return savedConnections(VUX_NamedConnectionType::AnyWeb, settings.services,
                            settings.excludedServices);
}

const model::ChoiceSet::Registration databaseChoices(def::DbConnectionSettings{},
                                                     {.elements = databaseConnections,
                                                      .caseSensitive = true});
const model::ChoiceSet::Registration
    webChoices(def::WebConnectionSettings{}, {.elements = webConnections, .caseSensitive = true});

} // namespace
