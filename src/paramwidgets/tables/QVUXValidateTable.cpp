/*
 * The verdict comes from the handler's current state and not from the text passed in; the handler,
 * held by reference, must outlive the validator.
 */
#include "paramwidgets/tables/QVUXValidateTable.h"

#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "platform/parammodel/validators/StringValidator.h"

using namespace ui::param;

QVUXValidateTable::QVUXValidateTable(const ParameterTableDataHandler &handler)
    : handler_(handler)
{}

bool QVUXValidateTable::operator()(const QString &, QString &message) const
{
    return handler_.isValid()
           || model::refuse(message, model::StringValidator::tr("Not all fields are filled."));
}
