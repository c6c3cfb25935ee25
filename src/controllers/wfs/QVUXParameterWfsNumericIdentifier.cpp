#include "controllers/wfs/QVUXParameterWfsNumericIdentifier.h"

#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/Lists.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QMessageBox>
#include <QPointer>

using namespace ui::param;

namespace {

constexpr char kMode[] = "_WFS_ACTIVECHOICE_";
constexpr char kCommon[] = "_WFS_ALLATTRS_";
constexpr char kLayerName[] = "wfs_layer_name";
constexpr char kLayerTitle[] = "wfs_layer_display_name_title";
constexpr char kLayerAttributes[] = "wfs_layer_attribute";
constexpr auto kOptional = def::guitype::Flag::Optional;

QString choicesOf(QStringList names)
{
    QVUXSortStringList(names, QVUXSortOrder::Natural);
    return QVUXListToSdfString(names, "%");
}

} // namespace

QVUXParameterWfsNumericIdentifier::QVUXParameterWfsNumericIdentifier(model::Parameter &parameter,
                                                                     QWidget *parent)
    : QVUXParameterFeatureTypes(parameter, parent)
{}

void QVUXParameterWfsNumericIdentifier::setFeatureTypes(const QString &value)
{
    featureTypes_ = QVUXStringToList(value, " ", QVUXSplitOption::SkipEmptyItems);
}

QVUXCommandPtr QVUXParameterWfsNumericIdentifier::createReadCommand(const QString &format,
                                                                    const QString &dataset,
                                                                    const QString &directives)
{
    if (featureTypes_.isEmpty()) {
        QMessageBox::information(
            window(), tr("No Feature Types Selected"),
            tr("A feature type must be selected in order to specify numeric identifiers."),
            QMessageBox::Ok);
        return {};
    }
    QVUXCommandPtr command =
        QVUXParameterFeatureTypes::createReadCommand(format, dataset, directives);
    auto *read = qobject_cast<QVUXReadAllSchemaCommand *>(command.data());
    if (!read)
        return command;

    QStringList parameters = read->getParameters();
    for (const QString &featureType : qAsConst(featureTypes_))
        parameters << "IDs" << featureType;
    read->setParameters(parameters);
    read->setAttributeNames({kLayerName, kLayerTitle});
    read->setListAttributeNames({kLayerAttributes});
    return command;
}

void QVUXParameterWfsNumericIdentifier::schemasRead(
    const QList<QVUXReadAllSchemaCommandSchema> &schemas)
{
    layers_.clear();
    commonAttributes_.clear();
    for (const QVUXReadAllSchemaCommandSchema &schema : schemas) {
        if (!featureTypes_.contains(schema.name))
            continue;
        // A reader that does not describe its layers still names them, and may list attributes.
        auto layer = std::make_unique<Layer>();
        layer->name = schema.attributeValues.value(kLayerName, schema.name);
        layer->title = schema.attributeValues.value(kLayerTitle, layer->name);
        layer->attributes =
            schema.listAttributeValues.value(kLayerAttributes, schema.attributeNames);
        const auto attributes = QSet<QString>(layer->attributes.begin(), layer->attributes.end());
        if (layers_.empty())
            commonAttributes_ = attributes;
        else
            commonAttributes_.intersect(attributes);
        layers_.push_back(std::move(layer));
    }
}

void QVUXParameterWfsNumericIdentifier::handleReadResult()
{
    if (layers_.empty())
        return;

    auto form = std::make_unique<model::Form>();
    const QString common = tr("Common");
    const QString specific = tr("Specific");
    if (layers_.size() > 1) {
        QStringList layerNames;
        for (const auto &layer : layers_)
            layerNames << layer->name;
        // Each choice names the parameters that it disables.
        const QString modes = QString(R"("\"%1\",%2"%"\"%3\",%4")")
                                  .arg(common, layerNames.join(','), specific, kCommon);
        form->addParameter("ACTIVECHOICE", kMode, tr("Mode:"), modes);
        form->addParameter("STRING_OR_CHOICE", kCommon, tr("Common Identifier:"),
                           choicesOf(commonAttributes_.values()), kOptional);
    }
    for (const auto &layer : layers_) {
        form->addParameter("STRING_OR_CHOICE", layer->name, layer->title + ':',
                           choicesOf(layer->attributes), kOptional);
    }

    const QString value = lineEdit()->text();
    const QList<model::Parameter *> parameters = form->parameters();
    if (parameters.size() < 2) {
        parameters.first()->setValue(value);
    } else {
        const QStringList parts = value.split(' ');
        if (parts.size() == 1) {
            form->parameterByName(kMode)->setValue(common);
            form->parameterByName(kCommon)->setValue(parts.first());
        } else if (parts.size() % 2 == 0) {
            form->parameterByName(kMode)->setValue(specific);
            for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
                if (model::Parameter *layer = form->parameterByName(parts[i]))
                    layer->setValue(parts[i + 1]);
            }
        }
    }

    const QPointer self(this);
    // The dialog goes first: its widgets refer to the form. Closing the window may take it along.
    const QPointer dialog = new QVUXQueryDialog(*form, window());
    dialog->setWindowTitle(tr("Select Numeric Identifiers"));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog;
    if (!self || !accepted)
        return;

    if (parameters.size() < 2) {
        lineEdit()->setText(parameters.first()->value());
    } else if (form->parameterByName(kCommon)->enabled()) {
        lineEdit()->setText(form->parameterByName(kCommon)->value());
    } else {
        QStringList pairs;
        for (const model::Parameter *layer : parameters.mid(2)) {
            if (!layer->value().isEmpty())
                pairs << layer->name() << layer->value();
        }
        lineEdit()->setText(pairs.join(' '));
    }
}
