#pragma once

#include <QPointer>

class QComboBox;
class QVUXQueryView;

namespace ui::param::model {
class Form;
}

/// \file
/// What the Spatialware reader and writer forms share.

namespace vuxcontrollers {

/// Adds the server type, user and password, which both directions have.
void addSpatialwareLogin(ui::param::model::Form &form);

/// Lets the layout's server version box follow the server type, and selects the stored version.
/// Returns the version box, null when the layout has none.
QComboBox *followServerType(QVUXQueryView &view);

} // namespace vuxcontrollers
