#pragma once

#include <QList>
#include <QString>

#include <utility>

/// \file
/// COMPONENT_MAP of the E57 reader and writer: element name, component, element name, component,
/// ..., joined with ","; element names stand in it Qapt-encoded.

using E57ComponentPairs = QList<std::pair<QString, QString>>;

/// The pairs of a component map, element names decoded, in the order in which the names first
/// stand in it; a later pair of a name replaces the component of the earlier one.
E57ComponentPairs readE57ComponentMap(const QString &value);

/// The component that \a pairs give \a element; empty when they give none.
QString e57ComponentOf(const E57ComponentPairs &pairs, const QString &element);
