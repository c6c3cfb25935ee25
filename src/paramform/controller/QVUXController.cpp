#include "paramform/controller/QVUXController.h"

#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"

using namespace ui::param;

void QVUXController::setup(QVUXQueryView *view, const QString &name)
{
    view_ = view;
    form_ = view->query();
    name_ = name;
}

void QVUXController::initForm(model::Form &) {}

void QVUXController::initQueryView(QVUXQueryView *) {}

bool QVUXController::isValid(QString &)
{
    return true;
}

QDialog *QVUXController::createSettingsDialog(const QString &, QVUXFormatPrompt *)
{
    return nullptr;
}

bool QVUXController::isLimitHeight() const
{
    return true;
}

void QVUXController::setDefaultValue(const QString &parameterName, const QString &value)
{
    if (!parameterName.isEmpty())
        form_->setDefaultValue(parameterName, value);
}

void QVUXController::setConfigString(const QString &parameterName, const QString &config)
{
    if (model::Parameter *parameter = form_->parameterByName(parameterName))
        parameter->setConfigString(config);
}
