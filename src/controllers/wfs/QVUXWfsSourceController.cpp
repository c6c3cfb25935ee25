#include "controllers/wfs/QVUXWfsSourceController.h"

#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Connect.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

#include <algorithm>

using namespace ui::param;

namespace {

const QVUXControllerFactoryImp<QVUXWfsSourceController> factory("wfs_in");

constexpr char kFeatureTypes[] = "TABLELIST";
constexpr char kIdentifier[] = "VUX_FEATURE_IDENTIFIER";
constexpr char kOutputFormat[] = "OUTPUT_FORMAT";
constexpr char kMaxFeatures[] = "MAX_RESULT_FEATURES";
constexpr char kTitle[] = "WFS_SERVICE_TITLE";

QStringList envelopeNames()
{
    return {"SEARCH_ENVELOPE_MINX", "SEARCH_ENVELOPE_MINY", "SEARCH_ENVELOPE_MAXX",
            "SEARCH_ENVELOPE_MAXY"};
}

/// Reads the same service as the reader: its layers with their attributes, signed in and through
/// the proxy as the form says. The form's own sign-in comes last, as the layer list has it.
constexpr char kIdentifierConfig[] =
    "$[DATASET],LAYER_LIST_ONLY,YES,LAYER_LIST_ONLY_INCLUDE_ATTRIBUTES,YES,"
    "HTTP_AUTH_USER,$[HTTP_AUTH_USER],HTTP_AUTH_PASSWORD,$[HTTP_AUTH_PASSWORD],"
    "HTTP_AUTH_METHOD,$[HTTP_AUTH_METHOD],HTTP_PROXY,$[HTTP_PROXY],"
    "HTTP_PROXY_PORT,$[HTTP_PROXY_PORT],HTTP_PROXY_USER,$[HTTP_PROXY_USER],"
    "HTTP_PROXY_PASSWORD,$[HTTP_PROXY_PASSWORD],HTTP_PROXY_AUTH_METHOD,$[HTTP_PROXY_AUTH_METHOD],"
    "NETWORK_AUTHENTICATION,$[NETWORK_AUTHENTICATION]";

} // namespace

void QVUXWfsSourceController::initForm(model::Form &form)
{
    if (model::Parameter *featureTypes = form.parameterByName(kFeatureTypes))
        featureTypes->setType("WFS_FEATURE_TYPES");
    if (model::Parameter *identifier = form.parameterByName(kIdentifier)) {
        identifier->setType("WFS_NUMERIC_IDENTIFIER");
        identifier->setConfigString(kIdentifierConfig);
    }
    if (model::Parameter *outputFormat = form.parameterByName(kOutputFormat))
        outputFormat->setType("STRING_OR_CHOICE");
}

void QVUXWfsSourceController::initQueryView(QVUXQueryView *view)
{
    if (!view)
        return;
    QVUXParameter *featureTypes = view->parameterNamed(kFeatureTypes);
    QVUXParameter *identifier = view->parameterNamed(kIdentifier);
    if (featureTypes) {
        QVUXConnect(featureTypes, SIGNAL(layerDataRetrieved(QVUXParameterWfsFeatureTypes::Data)),
                    this, SLOT(onLayerDataRetrieved(QVUXParameterWfsFeatureTypes::Data)));
    }
    if (featureTypes && identifier)
        QVUXConnect(featureTypes, SIGNAL(valueChanged(QString)), identifier,
                    SLOT(setFeatureTypes(QString)));
}

void QVUXWfsSourceController::onLayerDataRetrieved(QVUXParameterWfsFeatureTypes::Data data)
{
    model::Form *form = this->form();
    if (!form)
        return;

    if (data.envelopePresent) {
        const QStringList names = envelopeNames();
        const bool unset = std::all_of(names.begin(), names.end(), [&](const QString &name) {
            const model::Parameter *bound = form->parameterByName(name);
            return !bound || bound->value() == "0";
        });
        if (unset) {
            const float bounds[] = {data.minX, data.minY, data.maxX, data.maxY};
            for (int i = 0; i < 4; ++i) {
                if (model::Parameter *bound = form->parameterByName(names[i]))
                    bound->setValue(QString::number(double(bounds[i]), 'g', 6));
            }
            if (view())
                view()->updateFromQuery();
        }
    }

    if (data.maxFeaturesPresent) {
        if (model::Parameter *maxFeatures = form->parameterByName(kMaxFeatures))
            maxFeatures->setValue(QString::number(data.maxFeatures));
        if (view())
            view()->updateFromQuery();
    }

    if (data.titlePresent) {
        model::Parameter *title = form->parameterByName(kTitle);
        if (!title)
            title = form->addParameter("DEFAULT_MACRO", kTitle, {});
        title->setValue(data.title);
    }

    if (data.outputFormatsPresent && view()) {
        if (QVUXParameter *widget = view()->parameterNamed(kOutputFormat)) {
            model::Parameter *outputFormat = widget->parameter();
            outputFormat->setConfigString(QVUXListToString(data.outputFormats, "%"));
            widget->updateFromParameterConfig();
            if (data.outputFormats.size() == 1 && outputFormat->value().isEmpty()) {
                outputFormat->setValue(data.outputFormats.first());
                widget->updateFromParameter();
            }
        }
    }
}
