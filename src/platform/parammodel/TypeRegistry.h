#pragma once

#include "vuxplatform_export.h"

#include <QMultiHash>
#include <QStringList>

class QWidget;

namespace ui::param::model {

class Parameter;
class ParameterFactory;

/// The widget factories by type keyword. It does not own them.
///
/// Static factories may register and unregister while their library is loaded and unloaded.
class VUXPLATFORM_EXPORT TypeRegistry
{
public:
    static TypeRegistry &instance();

    /// The newest factory of a keyword serves it, until it is unregistered.
    void regType(const QString &keyword, const ParameterFactory *factory);
    void unregType(const QString &keyword, const ParameterFactory *factory);

    const ParameterFactory *factory(const QString &keyword) const;
    QStringList keywords() const;

    /// The widget that the factory of the parameter's type makes; null if there is none.
    QWidget *createParameter(Parameter &parameter, QWidget *parent) const;

private:
    TypeRegistry() = default;
    Q_DISABLE_COPY_MOVE(TypeRegistry)

    QMultiHash<QString, const ParameterFactory *> factories_;
};

} // namespace ui::param::model
