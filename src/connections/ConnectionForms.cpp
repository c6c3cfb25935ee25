/*
 * Builds a view over a parameter form, copies its values out as name and value pairs, and puts
 * such pairs back in. Values pass through the form's parameters and not the widgets, so
 * showValues() has to refresh the view at the end.
 */
#include "connections/ConnectionForms.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Passwords.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QLayout>

using namespace ui::param::model;

QVUXQueryView *createCredentialsView(std::unique_ptr<Form> form, QWidget *parent)
{
    QStringList passwords;
    for (Parameter *parameter : form->parameters()) {
        // Retyping comes before the view is built and wipes out the mark of a password, so the
        // names are kept for the masking below.
        if (parameter->type().startsWith("PASSWORD")) {
            const QString clear = QVUXRSADecrypt(parameter->value());
            parameter->setType("STRING");
            parameter->setDisplayValue(clear);
            passwords << parameter->name();
        }
    }

    auto *view = new QVUXQueryView(*form.release(), parent);
    view->setOwnsQuery(true);
    for (const QString &name : passwords) {
        if (QVUXParameter *widget = view->parameterNamed(name))
            widget->lineEdit()->setEchoMode(QLineEdit::Password);
    }
    return view;
}

NamedValues valuesOf(const QVUXQueryView &view)
{
    NamedValues values;
    for (const Parameter *parameter : view.query()->parameters())
        values.append({parameter->name(), parameter->value()});
    return values;
}

void showValues(QVUXQueryView &view, const NamedValues &values)
{
    for (const auto &[name, value] : values) {
        if (Parameter *parameter = view.query()->parameterByName(name))
            parameter->setValue(value);
    }
    view.updateFromQuery();
}

void fitHeightToContents(QWidget *dialog)
{
    dialog->layout()->activate();
    // Passes the difference: a hint of 400 at a height of 340 gives 60.
    QVUXResizeDialog(dialog, dialog->sizeHint().height() - dialog->height());
}
