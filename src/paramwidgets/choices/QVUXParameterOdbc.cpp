/*
 * Fills the base class's choice list with the names of the ODBC data sources, read anew on each
 * call of getChoices().
 */
#include "paramwidgets/choices/QVUXParameterOdbc.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/core/Odbc.h"

namespace {

const QVUXParameterRegistration<QVUXParameterOdbc> registration{"ODBC"};

} // namespace

QVUXParameterOdbc::QVUXParameterOdbc(ui::param::model::Parameter &parameter, QWidget *parent)
    : QVUXParameterChoice(parameter, parent, false)
{
    setupUi();
}

QVUXParameterChoice::ChoiceElements QVUXParameterOdbc::getChoices(bool &translate)
{
    // The names identify data sources, so a translated one would no longer match.
    translate = false;
    ChoiceElements sources;
    for (const QString &name : QVUXGetAllDSN())
        sources.append({.value = name});
    return sources;
}
