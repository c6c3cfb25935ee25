#pragma once

#include <QList>
#include <QStringList>

class QAction;

/// What the tool bar editor asks of the window whose tool bar it edits. A layout lists the object
/// names of the actions from left to right, with kToolBarSeparator between groups.
class IEditToolBarDelegate
{
public:
    static constexpr char kToolBarSeparator[] = "-";

    virtual ~IEditToolBarDelegate() = default;

    /// Every action that may stand on the tool bar.
    virtual QList<QAction *> toolBarActions() const = 0;
    virtual QStringList defaultToolBarLayout() const = 0;
    virtual QStringList toolBarLayout() const = 0;
    /// @p textStyle is an index of QVUXEditToolBarWidget::TextStyle.
    virtual void applyToolBarLayout(const QStringList &layout, int textStyle) = 0;
};
