/*
 * Intersects what the requested layers offer and puts the result into two choice widgets.
 * narrowChoices takes schemas read with the names from listAttributeNames, has commonValues work
 * out the shared values of each attribute, and passes them to offer, which settles the parameter's
 * value before it replaces the widget's list.
 */
#include "paramwidgets/datasets/WmsChoices.h"

#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "platform/core/Lists.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"

#include <QSet>

namespace wms {
namespace {

using Schemas = QList<QVUXReadAllSchemaCommandSchema>;

constexpr char kImageFormats[] = "*wms_map_format";
constexpr char kReferenceSystems[] = "*wms_srs";

// Needs at least one layer, which narrowChoices checks. For layers offering {png, gif} and {png,
// jpeg} the result is {png}. A layer without a schema counts as offering nothing and so empties
// the result.
QStringList commonValues(const Schemas &schemas, const QStringList &layers,
                         const QString &attribute)
{
    QHash<QString, QSet<QString>> offered;
    for (const QVUXReadAllSchemaCommandSchema &schema : schemas) {
        const QStringList values = schema.listAttributeValues.value(attribute);
        offered.insert(schema.name, {values.begin(), values.end()});
    }
    QSet<QString> common = offered.value(layers.first());
    for (const QString &layer : layers)
        common &= offered.value(layer);

    QStringList sorted = common.values();
    QVUXSortStringList(sorted);
    return sorted;
}

void offer(QVUXParameterChoice &widget, const QStringList &choices, const QString &preferred)
{
    ui::param::model::Parameter *parameter = widget.parameter();
    // The value goes first, since the widget would add an entry for one that is no longer offered.
    if (!choices.contains(parameter->displayValueString())) {
        // A value still on offer is kept. Otherwise the preferred one is taken, then a sole
        // choice; with several choices or none, the value becomes empty.
        const QString only = choices.size() == 1 ? choices.first() : QString();
        parameter->setDisplayValue(choices.contains(preferred) ? preferred : only);
    }
    widget.setConfigChoices(choices, true);
    parameter->query()->setDefaultValue(parameter->name() + "_CHOICES",
                                        QVUXListToString(choices, "%"));
}

} // namespace

QStringList listAttributeNames()
{
    return {kImageFormats, kReferenceSystems};
}

void narrowChoices(const QVUXQueryView &view, const Schemas &schemas, const QStringList &layers)
{
    auto *imageFormat = qobject_cast<QVUXParameterChoice *>(view.parameterNamed("MAP_FORMAT"));
    auto *referenceSystem = qobject_cast<QVUXParameterChoice *>(view.parameterNamed("SRS"));
    // Unless both widgets are found, neither is changed.
    if (layers.isEmpty() || !imageFormat || !referenceSystem)
        return;
    offer(*imageFormat, commonValues(schemas, layers, kImageFormats), "image/png");
    offer(*referenceSystem, commonValues(schemas, layers, kReferenceSystems), "EPSG:4326");
}

} // namespace wms
