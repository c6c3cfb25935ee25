/*
 * Serves the "igds_out" form. Setting up the view installs the seed file check, writes the
 * metafile defaults and ties outputMacros() to the query's acceptance. isWritingToV8() and
 * updateMetafile() are virtual, so a subclass can change the version and the defaults together.
 */
#include "controllers/designfile/QVUXIgdsDestinationController.h"

#include "controllers/designfile/QVUXIgdsSeedVersionValidator.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/SingleStringValidator.h"

namespace {

const QVUXControllerFactoryImp<QVUXIgdsDestinationController> factory("igds_out");

constexpr char kCellLibrary[] = "CELL_LIBRARY";

} // namespace

void QVUXIgdsDestinationController::initQueryView(QVUXQueryView *view)
{
    if (QVUXParameter *seed = view->parameterNamed("SEED_FILE")) {
        // The expected version is read once, here; a later change in what isWritingToV8() returns
        // does not reach the validator.
        if (ui::param::model::SingleStringValidator *literal = seed->getLiteralValidator())
            literal->setFunction(std::make_unique<QVUXIgdsSeedVersionValidator>(isWritingToV8()));
    }
    updateMetafile();
    connect(this, &QVUXController::queryAccepted, this,
            &QVUXIgdsDestinationController::outputMacros);
}

bool QVUXIgdsDestinationController::isWritingToV8() const
{
    return false;
}

void QVUXIgdsDestinationController::outputMacros()
{
    const auto values = form()->toDict();
    updateMetafile();
    // A missing entry reads as empty too.
    if (values.value(kCellLibrary).isEmpty())
        form()->removeParameter(kCellLibrary);
}

void QVUXIgdsDestinationController::updateMetafile()
{
    setDefaultValue("WRITING_TO_V8", "NO");
    setDefaultValue("METAFILE", "IGDS");
}
