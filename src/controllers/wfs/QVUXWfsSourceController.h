#pragma once

#include "controllers/wfs/QVUXParameterWfsFeatureTypes.h"
#include "controllers/wfs/QVUXParameterWfsNumericIdentifier.h"
#include "paramform/controller/QVUXController.h"
#include "platform/parammodel/StdParameterFactory.h"

/// The controller of the web feature service reader's settings. It gives the form the layer picker
/// and the identifier editor, and fills in what the service says about itself once layers are
/// picked: the search envelope while it is unset, the feature limit, the title and the formats.
class QVUXWfsSourceController : public QVUXController
{
    Q_OBJECT

public:
    QVUXWfsSourceController() = default;

    void initForm(ui::param::model::Form &form) override;
    void initQueryView(QVUXQueryView *view) override;

protected slots:
    void onLayerDataRetrieved(QVUXParameterWfsFeatureTypes::Data data);

private:
    // The two widget types are known for as long as a controller lives.
    const ui::param::model::StdParameterFactory<QVUXParameterWfsFeatureTypes> featureTypesFactory_{
        "WFS_FEATURE_TYPES"};
    const ui::param::model::StdParameterFactory<QVUXParameterWfsNumericIdentifier>
        identifierFactory_{"WFS_NUMERIC_IDENTIFIER"};
};
