#pragma once

#include "vuxprompter_export.h"

#include <QString>

#include <optional>

class QWidget;

namespace ui::param::model {
class Parameter;
}

namespace gquery {

/// Runs the geometry query dialog on \a query, the value of \a parameter, and returns the query
/// that the user accepted. The dialog's user parameters join the parameter's form.
VUXPROMPTER_EXPORT std::optional<QString> editGeometryQuery(ui::param::model::Parameter &parameter,
                                                            const QString &query, QWidget *parent);

} // namespace gquery
