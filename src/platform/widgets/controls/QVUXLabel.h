#pragma once

#include "vuxplatform_export.h"

#include <QLabel>

/// A label with an object name.
class VUXPLATFORM_EXPORT QVUXLabel : public QLabel
{
    Q_OBJECT

public:
    /// A label on which this dynamic property is true is left alone by alignLabels().
    static constexpr char kExcludeAlignmentPropName[] = "vuxExcludeAlignment";

    using QLabel::QLabel;
    QVUXLabel(const QString &name, const QString &text, QWidget *parent = nullptr);

    /// Widens the labels that start a row of a grid or form anywhere inside @p container, so that
    /// the fields after them line up, across group boxes too. Their right edge lies at least at
    /// @p leastRightEdge, for labels that are not laid out yet. Answers the right edge, or 0 when
    /// nothing needed aligning.
    static int alignLabels(QWidget *container, int leastRightEdge = 0);
    /// Whether alignLabels() leaves @p label alone.
    static bool isExcludedFromAlignment(const QWidget &label);
};
