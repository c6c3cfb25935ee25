#pragma once

#include "settings/toolbar/IEditToolBarDelegate.h"
#include "vuxprompter_export.h"

#include <QObject>
#include <QPointer>

class QToolBar;

/// Keeps a window's tool bar in the layout that the user chose in the options dialog. Made as a
/// child of the window, so that the dialog's tool bar page finds it:
///
///     new QVUXToolBarManager(toolBar, {open, save, run}, {"open", "save", "-", "run"}, window);
///
/// It shows the stored layout ("Toolbar2016Plus", else the default) and text style ("Show Tool
/// Button Text") at once.
class VUXPROMPTER_EXPORT QVUXToolBarManager : public QObject, public IEditToolBarDelegate
{
    Q_OBJECT

public:
    static constexpr char kLayoutKey[] = "Toolbar2016Plus";
    static constexpr char kTextStyleKey[] = "Show Tool Button Text";

    /// @p actions need object names; the manager owns none of them.
    QVUXToolBarManager(QToolBar *toolBar, const QList<QAction *> &actions,
                       const QStringList &defaultLayout, QObject *parent);

    QList<QAction *> toolBarActions() const override { return actions_; }
    QStringList defaultToolBarLayout() const override { return defaultLayout_; }
    QStringList toolBarLayout() const override { return layout_; }
    void applyToolBarLayout(const QStringList &layout, int textStyle) override;

private:
    QPointer<QToolBar> toolBar_;
    QList<QAction *> actions_;
    QStringList defaultLayout_;
    QStringList layout_;
};
