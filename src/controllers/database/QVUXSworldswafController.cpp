#include "controllers/database/QVUXSworldswafController.h"

#include "controllers/common/FormValues.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

namespace {

const QVUXControllerFactoryImp<QVUXSworldswafController> factory("sworldswaf");

} // namespace

void QVUXSworldswafController::initForm(ui::param::model::Form &form)
{
    const QString dataset = form.toDict().value("DATASET");
    if (dataset.isEmpty())
        return;
    const QStringList parts = dataset.split(':');
    form.setDefaultValue("SERVER", parts.first());
    if (parts.size() >= 2)
        form.setDefaultValue("PORT", parts.at(1));
}

void QVUXSworldswafController::initQueryView(QVUXQueryView *)
{
    connect(this, &QVUXController::queryAccepted, this, &QVUXSworldswafController::updateQuery);
}

void QVUXSworldswafController::updateQuery()
{
    const QString address = vuxcontrollers::formValue(form(), "SERVER") + ":"
                            + vuxcontrollers::formValue(form(), "PORT");
    // A dataset that holds a value of its own would not take a new default.
    if (ui::param::model::Parameter *dataset = form()->parameterByName("DATASET"))
        dataset->setValue(address);
    else
        setDefaultValue("DATASET", address);
}
