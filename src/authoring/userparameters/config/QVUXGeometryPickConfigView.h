#pragma once

#include "paramform/view/QVUXQueryView.h"
#include "platform/paramdef/settings/Settings.h"
#include "vuxprompter_export.h"

#include <optional>

/// A form for the configuration of a GEOMETRY_PICK parameter: the kinds of geometry that it takes,
/// and the bounds that its map starts with.
///
///     auto *view = new QVUXGeometryPickConfigView("GEOM_TYPE:POINT,LINE", true, nullptr);
///     QVUXQueryDialog dialog(view, this);
///     if (dialog.exec() == QDialog::Accepted)
///         use(view->config());
class VUXPROMPTER_EXPORT QVUXGeometryPickConfigView : public QVUXQueryView
{
    Q_OBJECT

public:
    using GeometryTypes = ui::param::def::GeometrySettings::GeometryTypes;
    using Bounds = ui::param::def::GeometrySettings::Bounds;

    /// With \a namedGroup the fields stand in a group box.
    QVUXGeometryPickConfigView(const QString &config, bool namedGroup, QWidget *parent);

    QString config() const;

    GeometryTypes getSupportedTypes() const;
    void setSupportedTypes(GeometryTypes types);

    /// Nothing while the user specifies no bounds.
    std::optional<Bounds> getBounds() const;
    void setBounds(const std::optional<Bounds> &bounds);

private:
    QString valueOf(const QString &name) const;
    QStringList chosenTypes() const;
    bool boundsAreSpecified() const;
};
