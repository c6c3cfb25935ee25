/*
 * Copies the validator's state to the widget at once, then follows validChanged; a null argument
 * does nothing, and a repeated call adds no second connection.
 */
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"

#include "platform/parammodel/validators/Validator.h"

#include <QWidget>

void QVUXEnableWhenValid(QWidget *widget, ui::param::model::Validator *validator)
{
    if (!widget || !validator)
        return;
    widget->setEnabled(validator->isValid());
    QObject::connect(validator, &ui::param::model::Validator::validChanged, widget,
                     &QWidget::setEnabled, Qt::UniqueConnection);
}
