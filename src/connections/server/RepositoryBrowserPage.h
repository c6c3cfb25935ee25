#pragma once

#include "platform/connections/server/ServerTypes.h"
#include "platform/widgets/wizards/QVUXWizardPage.h"
#include "vuxprompter_export.h"

#include <optional>

class IVUXServerResourceManager;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QVUXCheckBox;
class QVUXComboBox;
class QVUXLineEdit;
class QVUXPushButton;

/// What the publishing wizard does with the item that the repository page names.
enum class VUXServerWizardType { Download = 0, Publish = 1, Select = 2 };

/// The publishing wizard's page on which the user picks a repository of the server and an item in
/// it, in a tree with a folder for each kind of item. Publishing names the item to upload, may
/// create a repository, attach data files and a version description, and asks before replacing
/// an item; downloading picks an item and perhaps its data files; selecting only picks.
///
///     auto *page = new RepositoryBrowserPage(VUXServerWizardType::Publish,
///                                        VUXServerItemType::Workspace, &wizard);
///     page->setBrowserFilter(VUXServerItemType::Workspace);
///     page->setRepositories(*QVUXServerUtil::listRepositories(&wizard));
///     ...
///     upload(page->currentRepository(), page->currentItem(), page->publishingMode());
class VUXPROMPTER_EXPORT RepositoryBrowserPage : public QVUXWizardPage
{
    Q_OBJECT

public:
    /// The outcome of the publish check.
    enum PublishingMode { Add = 0, Update = 1 };

    RepositoryBrowserPage(VUXServerWizardType wizardType, VUXServerItemType itemType,
                          QWidget *parent = nullptr);
    ~RepositoryBrowserPage() override;

    static QString itemTypeString(VUXServerItemType type);

    void setRepositories(const QStringList &repositories);
    /// Selects the repository of exactly that name, if there is one.
    void setCurrentRepository(const QString &name);
    QString currentRepository() const;

    /// The kind whose folder the publish and select modes show, from the next filling on.
    void setBrowserFilter(VUXServerItemType type);
    void setCanCreateRepositories(bool can);
    void setHasVersionsSupport(bool has);
    /// Kept, not owned; null is ignored.
    void setResourceManager(IVUXServerResourceManager *manager);
    /// Whether the user may type the name, and whether selecting an item fills it in.
    void setItemEditable(bool editable, bool fillFromSelection);

    void setCurrentItem(const QString &name);
    /// The name as typed; in publish mode trimmed and ending in the kind's extension.
    QString currentItem() const;
    /// The version description; none unless the user asked to add the version to the history.
    std::optional<QString> commitMessage() const { return commitMessage_; }
    PublishingMode publishingMode() const { return publishingMode_; }
    bool downloadResources() const;

    void initializePage() override;
    bool validatePage() override;

signals:
    void selectedItemChanged(const QString &itemName);

private slots:
    void onRepositoryChange(const QString &repoName);
    void onBrowserItemSelected();
    void createNewRepository();
    void onItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onUploadResourcesClicked(bool checked);
    void onResourcesClicked();
    void onVersionsClicked();

private:
    void setupUi();
    void setupLabels();
    QString pageTitle() const;
    QString pageSubTitle() const;
    void layoutWidgets();
    void connectSignals();
    void populateBrowser(const QString &repository);
    void highlightParentItem(QTreeWidgetItem *item);
    void updateUploadResourcesCheckBox();
    QTreeWidgetItem *findItem(const QString &text) const;
    QString defaultCommitMessage() const;
    QString kindName() const { return itemTypeString(itemType_); }

    const VUXServerWizardType wizardType_;
    const VUXServerItemType itemType_;
    PublishingMode publishingMode_ = Add;
    VUXServerItemType browserFilter_ = VUXServerItemType::Unknown;
    QStringList repositories_;
    IVUXServerResourceManager *resourceManager_ = nullptr;
    std::optional<QString> commitMessage_;
    QLabel *repositoryLabel_ = nullptr;
    QVUXComboBox *repositoryBox_ = nullptr;
    QVUXPushButton *newButton_ = nullptr;
    QLabel *browserLabel_ = nullptr;
    QLabel *itemNameLabel_ = nullptr;
    QVUXLineEdit *itemNameEdit_ = nullptr;
    QVUXCheckBox *downloadCheckBox_ = nullptr;
    QVUXCheckBox *uploadCheckBox_ = nullptr;
    QTreeWidget *tree_ = nullptr;
    QVUXPushButton *resourcesButton_ = nullptr;
    QVUXPushButton *versionsButton_ = nullptr;
    QMetaObject::Connection fillFromSelection_;
};
