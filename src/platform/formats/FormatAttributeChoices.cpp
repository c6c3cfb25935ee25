// Offers a format's own attributes as the choices of the parameters that expose them.

#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/Parameter.h"

using namespace ui::param;

namespace {

QList<def::ChoiceElement> formatAttributes(const model::Parameter &parameter)
{
    // The settings type fetched here has to be the one that the registration below names.
    const auto &settings =
        parameter.definition().choiceSettings.get<def::ExposableFormatAttributeSettings>();
    const QStringList namesAndTypes = QVUXFormatMetafile::instance(settings.format)
                                          .formatAttributes(formatDirection(settings.isSource));
    QList<def::ChoiceElement> choices;
    // Names and types alternate, so a step of two visits the names alone: "a", "text", "b", "int"
    // offers a and b. The name fills both fields of a choice, and the type is left out.
    for (int i = 0; i < namesAndTypes.size(); i += 2)
        choices.append({namesAndTypes[i], namesAndTypes[i]});
    return choices;
}

// Nothing in this file calls formatAttributes directly; constructing this object during static
// initialization is what hands it over.
const model::ChoiceSet::Registration registration(def::ExposableFormatAttributeSettings{},
                                                  {.elements = formatAttributes});

} // namespace
