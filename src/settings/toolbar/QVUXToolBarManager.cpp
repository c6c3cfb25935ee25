#include "settings/toolbar/QVUXToolBarManager.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "settings/toolbar/QVUXEditToolBarWidget.h"

#include <QAction>
#include <QToolBar>

QVUXToolBarManager::QVUXToolBarManager(QToolBar *toolBar, const QList<QAction *> &actions,
                                       const QStringList &defaultLayout, QObject *parent)
    : QObject(parent)
    , toolBar_(toolBar)
    , actions_(actions)
    , defaultLayout_(defaultLayout)
{
    const auto settings = QVUXSettingsMgr::getLoomhallSettings();
    applyToolBarLayout(
        settings->value(kLayoutKey, defaultLayout).toStringList(),
        settings->value(kTextStyleKey, QVUXEditToolBarWidget::kDefaultTextStyle).toInt());
}

void QVUXToolBarManager::applyToolBarLayout(const QStringList &layout, int textStyle)
{
    layout_ = layout;
    if (!toolBar_)
        return;
    toolBar_->clear();
    for (const QString &name : layout) {
        if (name == kToolBarSeparator) {
            toolBar_->addSeparator();
            continue;
        }
        for (QAction *action : std::as_const(actions_)) {
            if (action->objectName() == name)
                toolBar_->addAction(action);
        }
    }
    toolBar_->setToolButtonStyle(QVUXEditToolBarWidget::toolButtonStyle(textStyle));
}
