/*
 * Maps type keywords to widget factories and makes a parameter's widget through the factory of its
 * type.
 */
#include "platform/parammodel/TypeRegistry.h"

#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/ParameterFactory.h"

namespace ui::param::model {

TypeRegistry &TypeRegistry::instance()
{
    // Made by the first factory's constructor, and so destroyed after the last static factory.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::regType(const QString &keyword, const ParameterFactory *factory)
{
    // QMultiHash keeps earlier entries of the keyword and value() returns the latest, so an older
    // factory serves again once the newer one is gone.
    factories_.insert(keyword, factory);
}

void TypeRegistry::unregType(const QString &keyword, const ParameterFactory *factory)
{
    // Removes this pair only; other factories of the keyword stay.
    factories_.remove(keyword, factory);
}

const ParameterFactory *TypeRegistry::factory(const QString &keyword) const
{
    return factories_.value(keyword);
}

QStringList TypeRegistry::keywords() const
{
    return factories_.uniqueKeys();
}

QWidget *TypeRegistry::createParameter(Parameter &parameter, QWidget *parent) const
{
    const ParameterFactory *maker = factory(parameter.type());
    return maker ? maker->create(parameter, parent) : nullptr;
}

} // namespace ui::param::model
