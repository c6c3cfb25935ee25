#include "settings/packages/QVUXPackageManagerPage.h"

#include "platform/core/QVUXResourceManager.h"
#include "settings/packages/QVUXPackageManagerWidget.h"

#include <QGroupBox>
#include <QVBoxLayout>

QVUXPackageManagerPage::QVUXPackageManagerPage(QWidget *parent)
    : OptionsPage(parent)
{
    icon_ = QVUXResourceManager::getIcon(":/images/settings-vux-packages.png");
    title_ = tr("VUX Packages");
    setSubTitle(tr("Installed VUX Packages"));
    helpTopic_ = "lmh_options_vux_packages";
    setObjectName("VUXPackagesOption");

    auto *box = new QGroupBox(tr("VUX Packages"), this);
    auto *boxLayout = new QVBoxLayout(box);
    packages_ = new QVUXPackageManagerWidget(box);
    boxLayout->addWidget(packages_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
}
