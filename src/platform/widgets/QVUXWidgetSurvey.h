#pragma once

#include "vuxplatform_export.h"

#include <QList>

#include <vector>

class QLayout;
class QWidget;

/// What showing a tree of widgets needs to know of it, found in one walk: the tab stops in the
/// order that the layouts read, the labels that start rows, and the layouts to bring up to date.
/// A survey holds for the tree as it was walked; take a new one once widgets come or go.
///
///     const QVUXWidgetSurvey survey(*page);
///     survey.alignLabels();
///     survey.activateLayouts();
class VUXPLATFORM_EXPORT QVUXWidgetSurvey
{
public:
    /// Walks everything inside @p root; the layouts kept are those of @p layoutRoot and inside
    /// it, or of @p root when it is null.
    explicit QVUXWidgetSurvey(QWidget &root, const QWidget *layoutRoot = nullptr);

    /// Orders the tab stops as the layouts read: top to bottom, left to right. A widget whose
    /// focus proxy lies inside it comes just before that proxy, where Tab meets it on the way in.
    void setTabOrder() const;
    /// The tab stops in that order, which is the focus chain's once setTabOrder() has run.
    const QList<QWidget *> &tabStops() const { return tabStops_; }
    /// Widens the labels that start a row of a grid or form, so that the fields after them line
    /// up, across group boxes too; see QVUXLabel::alignLabels().
    int alignLabels(int leastRightEdge = 0) const;
    /// Lays out at once what Qt would lay out from the event loop, one level of nesting a turn,
    /// innermost first, so that size hints can be trusted.
    void activateLayouts() const;

private:
    struct RowLabel
    {
        QWidget *label;
        const QLayout *layout;
        /// How far the margins and frames around the label push it in.
        int indent;
    };
    struct Place;

    void visit(QWidget &widget, int indent, bool framed, bool laysOut);
    void keepPartsWithOwners() const;
    void placeCompoundsBeforeProxies() const;
    void readLayout(QLayout &layout, int indent, bool framed, std::vector<QWidget *> &laidOut);

    const QWidget *layoutRoot_;
    QList<QWidget *> tabStops_;
    /// Widgets that hand the focus to a widget inside them.
    QList<QWidget *> compounds_;
    /// Widgets that hand the focus to a widget around them.
    QList<QWidget *> parts_;
    std::vector<RowLabel> labels_;
    std::vector<QLayout *> layouts_;
};
