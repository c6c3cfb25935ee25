/*
 * Connects a tool bar editor to the manager found among the windows above the page, and keeps the
 * default layout out of the settings. The constructor looks for the manager and binds the editor
 * only if there is one; saveSettings() relies on that result and on the default layout remembered
 * with it.
 */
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
        // No break here: a manager found further out replaces the delegate and default layout
        // taken from a nearer one.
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
    // Without a manager nothing is bound, and saveSettings() reports success without writing.
    if (!hasManager_)
        return;

    bind(editor_, QVUXToolBarManager::kLayoutKey,
         {.property = "toolBarLayout",
          .defaultValue = defaultLayout_,
          .kind = VUXStatValType::Setting,
          .changeSignal = QMetaMethod::fromSignal(&QVUXEditToolBarWidget::modified)});
    bind(editor_->textStyleComboBox(), QVUXToolBarManager::kTextStyleKey,
         {.property = "currentIndex",
          .defaultValue = QVUXEditToolBarWidget::kDefaultTextStyle,
          .kind = VUXStatValType::Flag});
}

bool LMHSettingsToolBar::saveSettings()
{
    if (!hasManager_)
        return true;
    // The default layout is kept as no setting. A layout that another window stored stays,
    // unless the user changed the layout here.
    QSettings *settings = firstSettings();
    // Syncing first lets contains() below see a layout that another window has stored meanwhile.
    QVUXSettings::sync(*settings);
    // Must be worked out before the base class saves, since saving can add the key and so change
    // the answer.
    const bool replaces =
        changedOnPage(editor_) || !settings->contains(QVUXToolBarManager::kLayoutKey);
    bool stored = LoomhallSettingsPage::saveSettings();
    if (replaces && defaultLayout_.toStringList() == editor_->toolBarLayout()
        && settings->contains(QVUXToolBarManager::kLayoutKey)) {
        settings->remove(QVUXToolBarManager::kLayoutKey);
        // sync() stands first so that it runs even when the earlier save failed.
        stored = QVUXSettings::sync(*settings) && stored;
    }
    return stored;
}
