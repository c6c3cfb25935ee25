/*
 * Builds one options page in two guises, database or web, picked from the kinds handed to the
 * constructor. The page itself only frames a QVUXNamedConnectionWidget, which gets the same kinds
 * and is refilled from showEvent().
 */
#include "settings/connections/QVUXNamedConnectionPage.h"

#include "platform/core/QVUXResourceManager.h"
#include "settings/connections/QVUXNamedConnectionWidget.h"

#include <QGroupBox>
#include <QShowEvent>
#include <QVBoxLayout>

QVUXNamedConnectionPage::QVUXNamedConnectionPage(VUX_NamedConnectionTypes kinds, QWidget *parent)
    : OptionsPage(parent)
{
    // Equality tests the whole set, so Database combined with a further kind would give the web
    // page.
    if (kinds == VUX_NamedConnectionTypes(VUX_NamedConnectionType::Database)) {
        icon_ = QVUXResourceManager::getIcon(":/images/settings-database.png");
        title_ = tr("Database Connections");
        helpTopic_ = "lmh_options_database_connections";
        setObjectName("VUXDatabaseConnectionsOption");
    } else {
        icon_ = QVUXResourceManager::getIcon(":/images/settings-webservice.png");
        title_ = tr("Web Connections");
        helpTopic_ = "lmh_options_web_services";
        setObjectName("VUXWebConnectionsOption");
    }
    setSubTitle(title_);
    setupUI(kinds);
}

void QVUXNamedConnectionPage::setupUI(VUX_NamedConnectionTypes kinds)
{
    auto *group = new QGroupBox(tr("Connections"), this);
    widget_ = new QVUXNamedConnectionWidget(group, kinds);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(widget_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

void QVUXNamedConnectionPage::showEvent(QShowEvent *event)
{
    OptionsPage::showEvent(event);
    // setupUI() ran in the constructor, so widget_ is set by the time a show event arrives.
    if (!event->spontaneous())
        widget_->refresh();
}
