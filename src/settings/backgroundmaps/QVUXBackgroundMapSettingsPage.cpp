/*
 * Puts the background map table on a page of the options dialog and passes requests for a dialog
 * on to it.
 */
#include "settings/backgroundmaps/QVUXBackgroundMapSettingsPage.h"

#include "platform/core/QVUXResourceManager.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettingsWidget.h"

#include <QVBoxLayout>

QVUXBackgroundMapSettingsPage::QVUXBackgroundMapSettingsPage(QVUXBackgroundMapSettings *store,
                                                             QWidget *parent)
    : OptionsPage(parent)
    , widget_(new QVUXBackgroundMapSettingsWidget(store, this))
{
    icon_ = QVUXResourceManager::getIcon(":/images/background_map.png");
    title_ = tr("Background Maps");
    setSubTitle(tr("Background Maps"));
    helpTopic_ = "sg_options_background_map";

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(widget_);
}

void QVUXBackgroundMapSettingsPage::showDialog(qvuxbm::DialogType type)
{
    // The empty index names no map; a hidden widget keeps just the type and later starts from the
    // table's current row.
    widget_->showDialog(type, {});
}
