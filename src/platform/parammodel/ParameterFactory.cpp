/*
 * Holds the out-of-line definition of the virtual destructor of the widget factories.
 */
#include "platform/parammodel/ParameterFactory.h"

namespace ui::param::model {

ParameterFactory::~ParameterFactory() = default;

} // namespace ui::param::model
