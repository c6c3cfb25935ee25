#pragma once

#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "vuxplatform_export.h"

/// A selection widget that splits its items into tree levels at a delimiter. Items are named by
/// their whole path.
class VUXPLATFORM_EXPORT QVUXSelectionTreeWidget : public QVUXSelectionWidget
{
    Q_OBJECT

public:
    explicit QVUXSelectionTreeWidget(const Options &options = {}, QWidget *parent = nullptr);

    /// "." by default. Set it before the items.
    void setNodeDelimiter(QChar delimiter);
    /// The look of parents that are no items themselves; a folder by default. Set it before the
    /// items.
    void setDefaultParentProperties(const ItemProperties &properties);
    /// True: a parent is selected on its own, like a leaf. False: ticking it ticks all below it.
    /// Set it before the items.
    void setExplicitNodeSelection(bool explicitSelection);

    /// The paths that start expanded, besides those that lead to a selected item.
    void setDefaultExpand(const QStringList &paths);
    /// How many levels start expanded.
    void setExpandedLevels(int levels);

    /// Whether the user may narrow the tree to the selected items.
    void setSelectedItemGroupVisible(bool visible);

protected:
    void expandRows() override;

private:
    QStringList defaultExpand_;
    int expandedLevels_ = 0;
};
