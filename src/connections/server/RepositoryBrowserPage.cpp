#include "connections/server/RepositoryBrowserPage.h"

#include "connections/server/IVUXServerResourceManager.h"
#include "connections/server/QVUXItemNameValidator.h"
#include "connections/server/QVUXNewRepositoryDlg.h"
#include "connections/server/QVUXServerWizardCommitDialog.h"
#include "platform/connections/server/QVUXServerUtil.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QWizard>

#include <map>

namespace {

using Kind = VUXServerItemType;

constexpr int kNewButtonWidth = 50;

struct KindLook
{
    Kind kind;
    const char *extension;
    const char *folderIcon;
    const char *itemIcon;
};

// In the order the folders are made.
constexpr KindLook kKinds[] = {
    {Kind::Workspace, ".vxw", ":/images/vxw_folder.png", ":/images/vxw.png"},
    {Kind::CustomTransformer, ".vxx", ":/images/vxx_folder.png", ":/images/vxx.png"},
    {Kind::CustomFormat, ".vxs", ":/images/vxs_folder.png", ":/images/vxs.png"},
    {Kind::Template, ".vxwt", ":/images/vxwt_folder.png", ":/images/vxwt_small.png"},
};

const KindLook *lookOf(Kind kind)
{
    for (const KindLook &look : kKinds) {
        if (look.kind == kind)
            return &look;
    }
    return nullptr;
}

QString extensionOf(Kind kind)
{
    const KindLook *look = lookOf(kind);
    return look ? QString::fromLatin1(look->extension) : QString();
}

} // namespace

RepositoryBrowserPage::RepositoryBrowserPage(VUXServerWizardType wizardType,
                                             VUXServerItemType itemType, QWidget *parent)
    : QVUXWizardPage(parent)
    , wizardType_(wizardType)
    , itemType_(itemType)
{
    setObjectName("ServerWizardRepositoryBrowserPage");
    setupUi();
    connectSignals();
    if (downloadCheckBox_)
        downloadCheckBox_->setChecked(true);
    const bool publishing = wizardType_ == VUXServerWizardType::Publish;
    uploadCheckBox_->setVisible(publishing);
    resourcesButton_->setVisible(publishing);
    if (!itemNameEdit_->isReadOnly())
        setDefaultFocus(itemNameEdit_);
    versionsButton_->hide();
}

RepositoryBrowserPage::~RepositoryBrowserPage() = default;

QString RepositoryBrowserPage::itemTypeString(VUXServerItemType type)
{
    switch (type) {
    case Kind::Workspace:
        return tr("Workspace");
    case Kind::CustomFormat:
        return tr("Custom Format");
    case Kind::CustomTransformer:
        return tr("Custom Transformer");
    case Kind::Template:
        return tr("Template");
    default:
        return tr("Item");
    }
}

void RepositoryBrowserPage::setupUi()
{
    setTitle(pageTitle());
    setSubTitle(pageSubTitle());
    repositoryLabel_ = new QLabel(tr("&Repository Name:"), this);
    repositoryBox_ = new QVUXComboBox("RepositoryName", this);
    repositoryBox_->setToolTip(tr("Select an available repository"));
    repositoryBox_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    repositoryLabel_->setBuddy(repositoryBox_);
    browserLabel_ = new QLabel(this);
    itemNameLabel_ = new QLabel(this);
    itemNameEdit_ = new QVUXLineEdit("ItemName", this);
    itemNameLabel_->setBuddy(itemNameEdit_);
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    browserLabel_->setBuddy(tree_);

    if (wizardType_ == VUXServerWizardType::Publish) {
        newButton_ = new QVUXPushButton("CreateNew", tr("N&ew..."), this);
        newButton_->setToolTip(tr("Create a new repository"));
        // No narrower than its text needs, which the fixed width would clip in some fonts.
        newButton_->setFixedWidth(std::max(kNewButtonWidth, newButton_->sizeHint().width()));
    } else {
        setItemEditable(false, true);
    }
    if (wizardType_ == VUXServerWizardType::Download) {
        downloadCheckBox_ =
            new QVUXCheckBox("DownloadResources", tr("Download d&ata files, if present"), this);
    }

    setupLabels();
    auto *nameValidator = new ui::param::model::SingleStringValidator(this);
    nameValidator->setOption(ui::param::model::SingleStringValidator::FunctionJudgesEmpty);
    nameValidator->setFunction(std::make_unique<QVUXItemNameValidator>());
    itemNameEdit_->setVUXValidator(nameValidator);
    validatedFields()->add(nameValidator);

    uploadCheckBox_ = new QVUXCheckBox("UploadResources", tr("&Upload data files"), this);
    resourcesButton_ = new QVUXPushButton("Resources", tr("Select F&iles..."), this);
    versionsButton_ = new QVUXPushButton("Versions", tr("&Commit..."), this);
    layoutWidgets();
}

QString RepositoryBrowserPage::pageTitle() const
{
    switch (wizardType_) {
    case VUXServerWizardType::Publish:
        return tr("Publish %1").arg(kindName());
    case VUXServerWizardType::Download:
        return tr("Download Repository Item");
    default:
        return tr("Select Repository Item");
    }
}

QString RepositoryBrowserPage::pageSubTitle() const
{
    switch (wizardType_) {
    case VUXServerWizardType::Publish:
        return tr("Select a repository and name for your %1 on Vux Server. If you want to update "
                  "an existing %1, select it from the list.")
            .arg(kindName());
    case VUXServerWizardType::Download:
        return tr("Select a repository, then select an item to download.");
    default:
        return tr("Select a repository, then select an item.");
    }
}

void RepositoryBrowserPage::setupLabels()
{
    if (wizardType_ == VUXServerWizardType::Publish) {
        browserLabel_->setText(tr("E&xisting %1 List:").arg(kindName()));
        itemNameLabel_->setText(tr("%1 N&ame:").arg(kindName()));
    } else {
        browserLabel_->setText(tr("R&epository Browser:"));
        itemNameLabel_->setText(tr("Selected Item Name:"));
    }
}

void RepositoryBrowserPage::layoutWidgets()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(repositoryLabel_, 0, 0, Qt::AlignRight);
    if (wizardType_ == VUXServerWizardType::Publish) {
        grid->addWidget(repositoryBox_, 0, 1);
        grid->addWidget(newButton_, 0, 2);
        grid->addWidget(versionsButton_, 0, 3);
    } else {
        grid->addWidget(repositoryBox_, 0, 1, 1, 3);
    }
    grid->addWidget(itemNameLabel_, 1, 0, Qt::AlignRight);
    grid->addWidget(itemNameEdit_, 1, 1, 1, 3);
    grid->addWidget(browserLabel_, 2, 0, 1, 4);
    grid->addWidget(tree_, 3, 0, 1, 4);

    auto *bottom = new QHBoxLayout;
    if (wizardType_ == VUXServerWizardType::Publish) {
        bottom->addWidget(uploadCheckBox_);
        bottom->addStretch();
        bottom->addWidget(resourcesButton_);
    } else if (downloadCheckBox_) {
        bottom->addWidget(downloadCheckBox_);
    }
    grid->addLayout(bottom, 4, 0, 1, 4);

    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void RepositoryBrowserPage::connectSignals()
{
    connect(repositoryBox_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { onRepositoryChange(repositoryBox_->itemText(index)); });
    connect(itemNameEdit_, &QLineEdit::textEdited, tree_, &QTreeWidget::clearSelection);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this,
            &RepositoryBrowserPage::onBrowserItemSelected);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            &RepositoryBrowserPage::onItemDoubleClicked);
    connect(uploadCheckBox_, &QCheckBox::clicked, this,
            &RepositoryBrowserPage::onUploadResourcesClicked);
    connect(resourcesButton_, &QPushButton::clicked, this,
            &RepositoryBrowserPage::onResourcesClicked);
    connect(versionsButton_, &QPushButton::clicked, this,
            &RepositoryBrowserPage::onVersionsClicked);
    if (newButton_) {
        connect(newButton_, &QPushButton::clicked, this,
                &RepositoryBrowserPage::createNewRepository);
    }
}

void RepositoryBrowserPage::setRepositories(const QStringList &repositories)
{
    repositories_ = repositories;
    repositoryBox_->clear();
    repositoryBox_->addItems(repositories);
}

void RepositoryBrowserPage::setCurrentRepository(const QString &name)
{
    const int index = repositoryBox_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        repositoryBox_->setCurrentIndex(index);
}

QString RepositoryBrowserPage::currentRepository() const
{
    return repositoryBox_->currentText();
}

void RepositoryBrowserPage::setBrowserFilter(VUXServerItemType type)
{
    browserFilter_ = type;
}

void RepositoryBrowserPage::setCanCreateRepositories(bool can)
{
    if (newButton_)
        newButton_->setEnabled(can);
}

void RepositoryBrowserPage::setHasVersionsSupport(bool has)
{
    versionsButton_->setVisible(has && wizardType_ == VUXServerWizardType::Publish);
}

void RepositoryBrowserPage::setResourceManager(IVUXServerResourceManager *manager)
{
    if (manager)
        resourceManager_ = manager;
}

void RepositoryBrowserPage::setItemEditable(bool editable, bool fillFromSelection)
{
    itemNameEdit_->setReadOnly(!editable);
    if (fillFromSelection) {
        if (!fillFromSelection_) {
            fillFromSelection_ = connect(this, &RepositoryBrowserPage::selectedItemChanged,
                                         itemNameEdit_, &QLineEdit::setText);
        }
    } else {
        disconnect(fillFromSelection_);
        fillFromSelection_ = {};
    }

    const QString kind = kindName();
    if (editable)
        itemNameEdit_->setTooltipHint(fillFromSelection
                                          ? tr("Enter a name or select a %1 to update").arg(kind)
                                          : tr("Enter a name"));
    else
        itemNameEdit_->setTooltipHint(
            fillFromSelection ? tr("Select a %1 in the repository").arg(kind) : QString());
}

void RepositoryBrowserPage::setCurrentItem(const QString &name)
{
    itemNameEdit_->setText(name);
    if (QTreeWidgetItem *item = findItem(name))
        tree_->setCurrentItem(item);
    else
        tree_->clearSelection();
}

QString RepositoryBrowserPage::currentItem() const
{
    const QString text = itemNameEdit_->text();
    if (wizardType_ != VUXServerWizardType::Publish)
        return text;
    const QString name = text.trimmed();
    const QString extension = extensionOf(itemType_);
    const QFileInfo file(name);
    const QString typed = name.endsWith(extension, Qt::CaseInsensitive)
                              ? file.completeBaseName().trimmed() + '.' + file.suffix()
                              : name + extension;
    // A name that differs from an item only in case updates that item, on a server that tells
    // cases apart too, so it goes by the item's own name.
    const QTreeWidgetItem *existing = findItem(typed);
    return existing ? existing->text(0) : typed;
}

bool RepositoryBrowserPage::downloadResources() const
{
    return downloadCheckBox_ && downloadCheckBox_->isChecked();
}

void RepositoryBrowserPage::initializePage()
{
    if (wizardType_ == VUXServerWizardType::Publish)
        updateUploadResourcesCheckBox();
}

bool RepositoryBrowserPage::validatePage()
{
    if (wizardType_ != VUXServerWizardType::Publish)
        return true;
    const QString item = currentItem();
    const bool exists = findItem(item) != nullptr;
    publishingMode_ = exists ? Update : Add;
    if (!exists)
        return true;
    const QVUXMessageBox::Options question{
        .icon = QMessageBox::Question,
        .title = wizard() ? wizard()->windowTitle() : QString(),
        .text = tr("The %1 '%2' already exists in this repository. Are you sure you want to "
                   "update this %1?")
                    .arg(kindName(), item),
        .buttons = QMessageBox::Yes | QMessageBox::No};
    return QVUXMessageBox::showMessageBox(this, question) == QMessageBox::Yes;
}

void RepositoryBrowserPage::onRepositoryChange(const QString &repoName)
{
    if (!repoName.isEmpty())
        populateBrowser(repoName);
}

void RepositoryBrowserPage::populateBrowser(const QString &repository)
{
    tree_->clear();
    const QPointer self(this);
    const std::optional<QStringList> entries =
        QVUXServerUtil::getRepositoryItems(repository, window());
    if (!self || !entries)
        return;

    std::map<Kind, QStringList> byKind;
    for (const QString &entry : *entries) {
        const Kind kind = ui::server::itemType(entry);
        if (lookOf(kind))
            byKind[kind].append(entry);
    }

    std::map<Kind, QTreeWidgetItem *> folders;
    for (const KindLook &look : kKinds) {
        auto *folder = new QTreeWidgetItem(tree_, {itemTypeString(look.kind)});
        folder->setIcon(0, QVUXResourceManager::getIcon(QString::fromLatin1(look.folderIcon)));
        folder->setFlags(Qt::ItemIsEnabled);
        folder->setData(0, Qt::UserRole, int(look.kind));
        folders[look.kind] = folder;
    }
    tree_->sortItems(0, Qt::AscendingOrder);

    for (const KindLook &look : kKinds) {
        QStringList names = byKind[look.kind];
        QVUXSortStringList(names, QVUXSortOrder::Natural);
        QTreeWidgetItem *folder = folders[look.kind];
        const QIcon icon = QVUXResourceManager::getIcon(QString::fromLatin1(look.itemIcon));
        QList<QTreeWidgetItem *> children;
        children.reserve(names.size());
        for (const QString &name : std::as_const(names)) {
            auto *child = new QTreeWidgetItem({name});
            child->setIcon(0, icon);
            child->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            children.append(child);
        }
        folder->addChildren(children);
        folder->setExpanded(true);
    }

    if (wizardType_ != VUXServerWizardType::Download) {
        for (const auto &[kind, folder] : folders)
            folder->setHidden(folder->data(0, Qt::UserRole).toInt() != int(browserFilter_));
    }
}

void RepositoryBrowserPage::onBrowserItemSelected()
{
    const QList<QTreeWidgetItem *> selected = tree_->selectedItems();
    if (selected.isEmpty())
        return;
    emit selectedItemChanged(selected.first()->text(0));
    highlightParentItem(selected.first());
}

void RepositoryBrowserPage::highlightParentItem(QTreeWidgetItem *item)
{
    const QTreeWidgetItem *folder = item->parent() ? item->parent() : item;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *topLevel = tree_->topLevelItem(i);
        QFont font = topLevel->font(0);
        font.setBold(topLevel == folder);
        topLevel->setFont(0, font);
    }
}

void RepositoryBrowserPage::onItemDoubleClicked(QTreeWidgetItem *item, int)
{
    // Going on with a name that fails its check would publish under a broken name.
    if (!item || !item->parent() || !isComplete())
        return;
    QWizard *wizard = this->wizard();
    if (!wizard || wizard->currentPage() != this)
        return;
    if (!isFinalPage() && wizard->nextId() != -1)
        wizard->next();
    else
        wizard->accept();
}

QTreeWidgetItem *RepositoryBrowserPage::findItem(const QString &text) const
{
    const QList<QTreeWidgetItem *> found =
        tree_->findItems(text, Qt::MatchFixedString | Qt::MatchRecursive);
    // A server may hold names that differ only in case: the one spelled exactly as asked is that
    // one, whichever comes first.
    for (QTreeWidgetItem *item : found) {
        if (item->text(0) == text)
            return item;
    }
    return found.isEmpty() ? nullptr : found.first();
}

QString RepositoryBrowserPage::defaultCommitMessage() const
{
    const QString item = currentItem();
    const QString repository = repositoryBox_->currentText();
    if (item.isEmpty())
        return tr("Added item in %1").arg(repository);
    if (repository.isEmpty())
        return tr("Added %1 in repository").arg(item);
    return (findItem(item) ? tr("Changed %1 in %2") : tr("Added %1 in %2")).arg(item, repository);
}

void RepositoryBrowserPage::onVersionsClicked()
{
    const QPointer self(this);
    QVUXServerWizardCommitDialog dialog(window());
    dialog.setPlaceholderText(defaultCommitMessage());
    dialog.setVersionDescription(commitMessage_);
    if (dialog.exec() == QDialog::Accepted && self)
        commitMessage_ = dialog.versionDescription();
}

void RepositoryBrowserPage::onResourcesClicked()
{
    if (resourceManager_ && resourceManager_->selectResources(window()) == 1)
        updateUploadResourcesCheckBox();
}

void RepositoryBrowserPage::onUploadResourcesClicked(bool checked)
{
    if (!resourceManager_)
        return;
    resourceManager_->setUploadResources(checked);
    updateUploadResourcesCheckBox();
}

void RepositoryBrowserPage::updateUploadResourcesCheckBox()
{
    if (!resourceManager_)
        return;
    uploadCheckBox_->setEnabled(resourceManager_->resourceCount() > 0);
    const auto state = Qt::CheckState(resourceManager_->uploadCheckState());
    uploadCheckBox_->setCheckState(state);
    if (state == Qt::Unchecked) {
        uploadCheckBox_->setText(tr("&Upload data files"));
    } else {
        uploadCheckBox_->setText(
            tr("&Upload data files (%1)")
                .arg(QVUXServerUtil::generateUploadLabelText(resourceManager_->firstLabelList(),
                                                             resourceManager_->secondLabelList())));
    }
}

void RepositoryBrowserPage::createNewRepository()
{
    const QPointer self(this);
    QVUXNewRepositoryDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted || !self)
        return;
    const QString name = dialog.repositoryName();
    repositoryBox_->addItem(name);
    setCurrentRepository(name);
}
