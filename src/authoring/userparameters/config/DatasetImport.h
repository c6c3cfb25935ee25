#pragma once

#include <QList>
#include <QStringList>

#include <optional>

class QWidget;

namespace ui::param::def {
class IUIContext;
}

namespace userparameters {

/// Lets the user fill rows of these columns from a dataset. Nothing when that is cancelled, or
/// \a parent is destroyed meanwhile.
std::optional<QList<QStringList>>
importFromDataset(const QStringList &columns, ui::param::def::IUIContext *context, QWidget *parent);

} // namespace userparameters
