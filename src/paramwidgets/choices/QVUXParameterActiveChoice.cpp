/*
 * Wraps an inner choice that switches other parameters on and off. The inner choice is created in
 * the constructor and again on each change of configuration.
 */
#include "paramwidgets/choices/QVUXParameterActiveChoice.h"

#include "paramform/parameter/QVUXParameterFactory.h"

namespace {
const QVUXParameterRegistration<QVUXParameterActiveChoice> registration{"ACTIVECHOICE",
                                                                        "ACTIVECHOICE_LOOKUP"};
}

QVUXParameterActiveChoice::QVUXParameterActiveChoice(ui::param::model::Parameter &parameter,
                                                     QWidget *parent)
    : QVUXActiveParameter(parameter, parent)
{
    createInnerChoice();
}

void QVUXParameterActiveChoice::createInnerChoice()
{
    createInnerParameter(parameter()->type().contains("LOOKUP") ? QString("LOOKUP_CHOICE")
                                                                : QString("CHOICE"));
}

void QVUXParameterActiveChoice::updateFromParameterConfig()
{
    // The order matters: the new configuration is parsed and the inner choice recreated before the
    // base class updates, so that it works on the new one.
    parseActiveConfig();
    createInnerChoice();
    QVUXActiveParameter::updateFromParameterConfig();
}

QString QVUXParameterActiveChoice::inactiveMessage() const
{
    // Passing both texts to one arg() call keeps a "%2" inside the caption from being replaced.
    return tr("This parameter is not used when '%1' is set to '%2'")
        .arg(parameter()->captionNoColon(),
             localizedDisplayText(parameter()->displayValueString()));
}
