#pragma once

#include "vuxplatform_export.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>

/// A geometry that a list of coordinates describes, and its XML:
///
///     <geometry><line><coord x="0" y="0"/><coord x="3" y="4" z="1"/></line></geometry>
struct VUXPLATFORM_EXPORT SimpleGeometry
{
    Q_DECLARE_TR_FUNCTIONS(SimpleGeometry)

public:
    enum class Kind { Point, Line, Polygon, Box };

    Kind kind = Kind::Point;
    /// Each is x, y and perhaps z, spelt as they were given so that no digit is lost.
    QList<QStringList> coordinates;

    /// Nothing for XML that holds anything else, or anything more.
    static std::optional<SimpleGeometry> fromXml(const QString &xml);
    QString toXml() const;

    /// Why the coordinates make no geometry of this kind; empty if they do.
    QString problem() const;

    static QString kindName(Kind kind);
    /// The name of the kind of geometry in @p xml: "XML" for one that is not simple.
    static QString describe(const QString &xml);
};
