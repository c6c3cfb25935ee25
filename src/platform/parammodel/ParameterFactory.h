#pragma once

#include "vuxplatform_export.h"

#include <QtGlobal>

class QWidget;

namespace ui::param::model {

class Parameter;

/// Makes the widgets for the parameters of one type keyword. See TypeRegistry.
class VUXPLATFORM_EXPORT ParameterFactory
{
public:
    ParameterFactory() = default;
    virtual ~ParameterFactory();

    /// Null for a type that has no widget.
    virtual QWidget *create(Parameter &parameter, QWidget *parent) const = 0;
    /// Disposes of a widget that create() made.
    virtual void destroy(QWidget *widget) const = 0;

private:
    Q_DISABLE_COPY_MOVE(ParameterFactory)
};

} // namespace ui::param::model
