#include "settings/packages/QVUXPackageManagerWidget.h"

#include "platform/core/BuildInfo.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/Strings.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/LinkOpener.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "settings/packages/HubTransfer.h"
#include "settings/packages/PackageArchive.h"
#include "settings/packages/QVUXPackageFilterProxyModel.h"
#include "settings/packages/QVUXPackageManager.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {

enum PackageRole {
    NameRole = Qt::UserRole + 1,
    PublisherRole = Qt::UserRole + 2,
    VersionRole = Qt::UserRole + 3,
    HelpUrlRole = Qt::UserRole + 4,
};

constexpr int kFilterDelayMs = 50;
const QString kUpdateMark = QStringLiteral(" (Update Available)");

constexpr int kFilterMinimumWidth = 120;

} // namespace

QVUXPackageManagerWidget::QVUXPackageManagerWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
}

void QVUXPackageManagerWidget::setupFilter()
{
    filter_ = new QVUXLineEdit("PackageFilter", this);
    filter_->setMinimumWidth(kFilterMinimumWidth);
    filter_->setDefaultText(tr("Filter"));
    filter_->setAccessibleName(tr("Filter"));
    filter_->enableClearButton(true);
    filterTimer_ = new QTimer(this);
    filterTimer_->setInterval(kFilterDelayMs);
    filterTimer_->setSingleShot(true);
    connect(filter_, &QLineEdit::textChanged, filterTimer_, qOverload<>(&QTimer::start));
    connect(filterTimer_, &QTimer::timeout, this, &QVUXPackageManagerWidget::onFilterChanged);
}

void QVUXPackageManagerWidget::setupUi()
{
    setupFilter();

    list_ = new QListView(this);
    list_->setObjectName("InstalledPackages");
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A long title wraps within the list's width rather than scrolling it sideways.
    list_->setWordWrap(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);
    auto *listLabel = new QLabel(tr("&Installed Packages"), this);
    listLabel->setBuddy(list_);
    refresh_ = new QVUXPushButton("RefreshPackages", tr("Check for Updates"), this);
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(list_);
    listColumn->addWidget(refresh_);

    description_ = new QTextBrowser(this);
    description_->setObjectName("PackageDescription");
    description_->setAccessibleName(tr("Package Description"));
    // Links leave the dialog, but only for the web: a package's text must not open its files.
    description_->setOpenLinks(false);
    connect(description_, &QTextBrowser::anchorClicked, this, &QVUXPackageManagerWidget::openLink);

    remove_ = new QVUXPushButton("RemovePackage", tr("Remove"), this);
    remove_->setEnabled(false);
    update_ = new QVUXPushButton("UpdatePackage", tr("Update"), this);
    update_->setEnabled(false);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(filter_, 2);
    buttonRow->addWidget(update_, 0, Qt::AlignRight);
    buttonRow->addWidget(remove_, 0, Qt::AlignRight);
    auto *descriptionColumn = new QVBoxLayout;
    descriptionColumn->addWidget(description_);
    descriptionColumn->addLayout(buttonRow);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addLayout(listColumn, 2);
    layout->addLayout(descriptionColumn, 5);

    model_ = new QStandardItemModel(this);
    filterModel_ = new QVUXPackageFilterProxyModel(this);
    filterModel_->setSourceModel(model_);
    filterModel_->setFilterKeyColumn(0);
    list_->setModel(filterModel_);

    initializeData();
    refresh_->setEnabled(model_->rowCount() > 0);
    setFocusProxy(filter_);

    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &QVUXPackageManagerWidget::onCurrentChanged);
    connect(remove_, &QPushButton::clicked, this, &QVUXPackageManagerWidget::onRemove);
    connect(update_, &QPushButton::clicked, this, &QVUXPackageManagerWidget::onUpdate);
    connect(refresh_, &QPushButton::clicked, this, &QVUXPackageManagerWidget::onRefresh);
}

void QVUXPackageManagerWidget::initializeData()
{
    const QMap<QString, PackageInfo> packages = QVUXPackageManager::instance()->installedPackages();
    QStringList names = packages.keys();
    QVUXSortStringList(names, QVUXSortOrder::CaseInsensitive);
    for (const QString &name : std::as_const(names))
        model_->appendRow(makeItem(packages[name], name));
}

QStandardItem *QVUXPackageManagerWidget::makeItem(const PackageInfo &info,
                                                  const QString &name) const
{
    auto *item = new QStandardItem(QVUXPackageManager::instance()->updateAvailable(name)
                                       ? info.title + kUpdateMark
                                       : info.title);
    item->setData(name, NameRole);
    item->setData(info.publisherUid, PublisherRole);
    item->setData(info.version, VersionRole);
    item->setData(QVUXPackageManager::instance()->remoteHelpUrl(name, info.publisherUid),
                  HelpUrlRole);
    item->setToolTip(info.description);
    setSearchData(item, info);
    return item;
}

void QVUXPackageManagerWidget::setSearchData(QStandardItem *item, const PackageInfo &info) const
{
    QString text;
    for (const QString &part : {info.packageName(), info.title, info.version, info.author,
                                info.description, QString::number(info.minimumBuild)})
        text += part + ' ';
    for (const QStringList *list : {&info.transformers, &info.formats, &info.webServices,
                                    &info.webFilesystems, &info.pythonPackages}) {
        for (const QString &element : *list)
            text += element + ' ';
    }
    item->setData(text, ItemRole::SearchText);
}

void QVUXPackageManagerWidget::onFilterChanged()
{
    filterModel_->setPattern(filter_->text());
}

void QVUXPackageManagerWidget::onCurrentChanged(const QModelIndex &index)
{
    description_->clear();
    remove_->setEnabled(index.isValid());
    update_->setEnabled(updateAvailable(index));
    if (!index.isValid())
        return;
    // Markdown is read as text: a package's description can show, not run, anything.
    description_->setMarkdown(
        QVUXPackageManager::instance()->markDownHelpText(index.data(NameRole).toString()));
}

void QVUXPackageManagerWidget::openLink(const QUrl &url)
{
    QVUXOpenLink(url, this);
}

void QVUXPackageManagerWidget::onRemove()
{
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid())
        return;
    const QString name = current.data(NameRole).toString();
    const QPointer self(this);
    const bool confirmed = QVUXMessageBox::showQuestion(
        this,
        tr("Are you sure you want to remove the package '%1'?").arg(current.data().toString()),
        tr("Its folder and everything in it will be deleted."));
    if (!self || !confirmed)
        return;
    QString error;
    if (!QVUXPackageManager::instance()->remove(name, error)) {
        QVUXMessageBox::showError(this, tr("Unable to remove the package."), error);
        return;
    }
    model_->removeRow(filterModel_->mapToSource(current).row());
    refresh_->setEnabled(model_->rowCount() > 0);
}

bool QVUXPackageManagerWidget::updateAvailable(const QModelIndex &index) const
{
    return index.isValid()
           && QVUXPackageManager::instance()->updateAvailable(index.data(NameRole).toString());
}

void QVUXPackageManagerWidget::onRefresh()
{
    const QPointer self(this);
    const auto failed = [this](const QString &reason) {
        QVUXMessageBox::showError(this, tr("Unable to check for updates."), reason);
    };
    if (hubAddress().isEmpty())
        return failed(tr("No package hub is set up: the setting %1 names none.")
                          .arg(QVUXSettingsMgr::webAddressKey(QVUXSettingsMgr::WebAddress::Hub)));
    const HubIndexResult index =
        fetchHubIndex(tr("Checking updates for installed packages..."), this);
    if (!self || index.outcome == HubTransferResult::Outcome::Cancelled)
        return;
    if (index.outcome == HubTransferResult::Outcome::Failed)
        return failed(index.error);
    QVUXPackageManager::instance()->setHubPackages(index.packages);
    markUpdates();
    emit refreshed();
}

void QVUXPackageManagerWidget::markUpdates()
{
    // Every package, whether the filter shows it or not.
    const QMap<QString, PackageInfo> &installed =
        QVUXPackageManager::instance()->installedPackages();
    bool any = false;
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem *item = model_->item(row);
        const QString name = item->data(NameRole).toString();
        const bool update = QVUXPackageManager::instance()->updateAvailable(name);
        item->setText(update ? installed.value(name).title + kUpdateMark
                             : installed.value(name).title);
        any = any || update;
    }
    update_->setEnabled(any);
}

void QVUXPackageManagerWidget::onUpdate()
{
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid())
        return;
    const QString name = current.data(NameRole).toString();
    const std::optional<HubPackage> offer = QVUXPackageManager::instance()->hubPackage(name);
    if (!offer)
        return;
    if (offer->requiredBuild > kBuildNumber) {
        QVUXMessageBox::showError(
            this, tr("VUX Package requires build %0.").arg(offer->requiredBuild),
            tr("Please upgrade to the required build in order to use the package."),
            tr("Unable to download package"));
        return;
    }
    const QPointer self(this);
    const HubTransferResult download =
        runHubTransfer({offer->url, offer->size, true},
                       tr("Downloading %1...").arg(current.data().toString()), this);
    if (!self || download.outcome == HubTransferResult::Outcome::Cancelled)
        return;
    if (download.outcome == HubTransferResult::Outcome::Failed) {
        QVUXMessageBox::showError(this, tr("Unable to download package"), download.error);
        return;
    }
    // Nothing reads the file before it is known to be the one the signed index describes.
    QString error;
    PackageInstall installed = PackageInstall::Failed;
    if (download.size != offer->size || download.sha256 != offer->sha256)
        error = tr("The downloaded file is not the one that the hub's index describes.");
    else
        installed = installPackageArchive(download.file, name, offer->unpackedSize,
                                          tr("Installing %1...").arg(current.data().toString()),
                                          this, error);
    // A cancelled unpack may still be reading the file: it is open, so removing it is safe.
    QFile::remove(download.file);
    if (!self || installed == PackageInstall::Cancelled)
        return;
    if (installed == PackageInstall::Failed) {
        QVUXMessageBox::showError(this, tr("Unable to install the package."), error);
        return;
    }

    QVUXPackageManager::instance()->reload();
    const QModelIndex source = filterModel_->mapToSource(current);
    model_->setItem(
        source.row(),
        makeItem(QVUXPackageManager::instance()->installedPackages().value(name), name));
    list_->selectionModel()->clearSelection();
    list_->setCurrentIndex(filterModel_->mapFromSource(model_->index(source.row(), 0)));
}
