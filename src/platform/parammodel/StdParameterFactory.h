#pragma once

#include "platform/parammodel/ParameterFactory.h"
#include "platform/parammodel/TypeRegistry.h"

#include <QString>

namespace ui::param::model {

/// Registers a widget class under a type keyword for as long as it lives.
///
///     const StdParameterFactory<QVUXParameterDivider> dividerFactory("DIVIDER");
template<typename Widget>
class StdParameterFactory final : public ParameterFactory
{
public:
    // Runs once, as the library is loaded: cold code lies together (see QVUXParameterRegistration).
    [[gnu::cold]] explicit StdParameterFactory(const QString &keyword)
        : keyword_(keyword)
    {
        TypeRegistry::instance().regType(keyword_, this);
    }

    ~StdParameterFactory() override { TypeRegistry::instance().unregType(keyword_, this); }

    QWidget *create(Parameter &parameter, QWidget *parent) const override
    {
        return new Widget(parameter, parent);
    }
    void destroy(QWidget *widget) const override { static_cast<Widget *>(widget)->deleteLater(); }

private:
    QString keyword_;
};

} // namespace ui::param::model
