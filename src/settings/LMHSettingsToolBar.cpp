#include "settings/LMHSettingsToolBar.h"

#include "platform/core/Connect.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettings.h"
#include "settings/framework/OptionsDialog.h"
#include "settings/toolbar/QVUXEditToolBarWidget.h"
#include "settings/toolbar/QVUXToolBarManager.h"

#include <QComboBox>
#include <QSettings>
#include <QVBoxLayout>

LMHSettingsToolBar::LMHSettingsToolBar(QWidget *parent)
    : LoomhallSettingsPage(parent)
    , editor_(new QVUXEditToolBarWidget)
{
    title_ = tr("Toolbar");
    setSubTitle(tr("Toolbar"));
    icon_ = QVUXResourceManager::getIcon(":/images/settings-toolbar.png");
    helpTopic_ = "lmh_options_toolbar";

    // The manager of the outermost window that has one is the one in use.
    for (QWidget *ancestor = parent; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *manager = ancestor->findChild<QVUXToolBarManager *>()) {
            hasManager_ = true;
            editor_->setDelegate(manager);
            defaultLayout_ = manager->defaultToolBarLayout();
        }
        if (qobject_cast<OptionsDialog *>(ancestor))
            QVUXConnect(ancestor, "2settingsApplied()", editor_, "1apply()");
    }
    editor_->setEnabled(hasManager_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editor_);
    if (!hasManager_)
        return;

    addWidget(editor_, QVUXToolBarManager::kLayoutKey, "toolBarLayout", defaultLayout_, {},
              "2modified()", VUXStatValType::Setting);
    addWidget(editor_->textStyleComboBox(), QVUXToolBarManager::kTextStyleKey, "currentIndex",
              QVUXEditToolBarWidget::kDefaultTextStyle, {}, "2currentIndexChanged(int)",
              VUXStatValType::Flag);
}

bool LMHSettingsToolBar::saveSettings()
{
    if (!hasManager_)
        return true;
    bool stored = LoomhallSettingsPage::saveSettings();
    QSettings *settings = firstSettings();
    if (defaultLayout_.toStringList() == editor_->toolBarLayout()
        && settings->contains(QVUXToolBarManager::kLayoutKey)) {
        settings->remove(QVUXToolBarManager::kLayoutKey);
        stored = QVUXSettings::sync(*settings) && stored;
    }
    return stored;
}
