#pragma once

#include "connections/BatchImport.h"
#include "platform/connections/ConnectionTypes.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QSet>

#include <memory>

class IVUXNamedConnectionImportData;
class IVUXWebService;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVUXDisclosureGroupBox;
class QVUXLineEdit;
class QVUXWebServiceDescriptionDlg;
class QVUXWebServiceView;
class QVUXValidateWebServiceName;

namespace ui::param::model {
class SingleStringValidator;
}

/// The "Manage Web Services" dialog: the user's web services and those the hub offers in a list,
/// and the selected one in an editor of its kind, where it is created, derived from another,
/// changed, tested, exported, imported and removed.
///
///     QVUXWebServiceMgr manager(this);
///     manager.exec();
class VUXPROMPTER_EXPORT QVUXWebServiceMgr : public QVUXDialog
{
    Q_OBJECT

public:
    /// What the list's items hold; a hub item has a download address.
    enum ItemRole {
        DownloadUrlRole = Qt::UserRole + 1,
        DescriptionRole,
        ConnectionDescriptionRole,
        NameRole,
    };
    /// The stack's pages.
    enum Page { OAuth2Page, BasicPage, TokenPage, HubPage, OAuth1Page, HintPage };

    explicit QVUXWebServiceMgr(QWidget *parent = nullptr);
    ~QVUXWebServiceMgr() override;

    QSize sizeHint() const override;

    /// The local item of that name, made and put in its sorted place when there is none.
    static QListWidgetItem *createWebServiceItem(const QString &name, QListWidget *list);
    static bool isVUXHubItem(const QListWidgetItem *item);
    /// Imports the services of an export file, asking before it overwrites one; true when at
    /// least one was imported. With a list, new services get items there.
    static bool import(const QString &path, const QString &password, bool askSelection,
                       QWidget *parent, QListWidget *list, const QString &description);

    /// Adds a service based on @p name.
    void onCreateFromService(const QString &name);

private slots:
    void onModified();
    void onPaneModified(bool valid);
    void onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void onCurrentChangeTimer();
    void onRemove();
    void onNewOAuthService();
    void onNewTokenService();
    void onNewBasicService();
    void onSave();
    void onClose();
    void onImport();
    void onExport();
    void onTest();
    void onEditSetupInstructions();
    void onEditConnectionDescription();
    void onEditHelp();
    void onUploadWebService();

private:
    /// What an import will store, once the user has answered for the services that exist.
    struct ImportPlan
    {
        QVector<batchimport::Step> steps;
        /// The services that exist and that the user chose to keep.
        QSet<QString> declined;
        /// The names that the plan covers, in the order of the file.
        QStringList considered;
    };

    // In WebServiceMgrFiles.cpp: the phases of an import.
    static std::unique_ptr<IVUXNamedConnectionImportData>
    readImportFile(const QString &path, const QString &password, QWidget *parent);
    static ImportPlan planImport(const IVUXNamedConnectionImportData &data,
                                 const QStringList &inFileOrder, const QStringList &selected,
                                 QWidget *parent);
    /// Adds items for the services that lack one in their sorted places, and returns the items
    /// of all.
    static QHash<QString, QListWidgetItem *> addWebServiceItems(QStringList names,
                                                                QListWidget *list);

    // In QVUXWebServiceMgr.cpp: building the dialog.
    void setupUI();
    QWidget *createOverview();
    QWidget *createDescriptionBox(QLabel *label, const QString &editName, QScrollArea *&area);
    void createPanes();
    void fillCreateFromMenu();
    void fillList();
    void setSubTitle(const IVUXWebService &service);
    void setSubTitle(bool readOnly, bool createdFrom, const QString &title);
    void setWebServiceSize();
    void updateSaveButton();
    void markEditorModified();
    void showHint();

    // In WebServiceMgrEditing.cpp: the editing flow.
    bool onCurrentChange(QListWidgetItem *current, QListWidgetItem *previous);
    void loadWebService(const QListWidgetItem *item);
    std::unique_ptr<IVUXWebService> newServiceFor(const QListWidgetItem &item, bool &readOnly);
    std::unique_ptr<IVUXWebService> getWebServiceFromPane();
    bool saveCurrentWebService(QListWidgetItem *item);
    void onNewService(VUX_NamedConnectionType kind);
    void addNewItem();
    /// Takes the item out of the list and destroys it, asking nothing and loading nothing.
    void destroyItem(QListWidgetItem *item);
    void loadCurrentOrHint();
    QWidget *paneFor(const IVUXWebService &service) const;

    // In WebServiceMgrHub.cpp.
    void listHubServices();
    void loadHubItem(const QListWidgetItem &item);
    void downloadHubItem(const QListWidgetItem &item);

    // In WebServiceMgrTools.cpp.
    void editDescription(QLabel &label, QString &markdown, const QString &groupTitle);

    QVUXValidateWebServiceName *nameRule_ = nullptr;
    ui::param::model::SingleStringValidator *nameValidator_ = nullptr;
    QVUXLineEdit *nameEdit_ = nullptr;
    QLabel *createdFromValue_ = nullptr;
    QLabel *createdFromCaption_ = nullptr;
    QLabel *setupLabel_ = nullptr;
    QLabel *connectionLabel_ = nullptr;
    QLabel *helpLabel_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    /// The scrolling editor beside the list, which holds the overview and the panes.
    QScrollArea *editorArea_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QLabel *subTitle_ = nullptr;
    QVUXWebServiceView *currentPane_ = nullptr;
    QGroupBox *overview_ = nullptr;
    QPushButton *editSetupButton_ = nullptr;
    QPushButton *editConnectionButton_ = nullptr;
    QPushButton *editHelpButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    QListWidget *list_ = nullptr;
    QScrollArea *setupArea_ = nullptr;
    QScrollArea *connectionArea_ = nullptr;
    QMenu *createFromMenu_ = nullptr;
    QVUXDisclosureGroupBox *connectionBox_ = nullptr;
    VUX_NamedConnectionType nextKind_ = VUX_NamedConnectionType::AnyWeb;
    QString baseServiceName_;
    QListWidgetItem *itemToRestore_ = nullptr;
    QString loadedName_;
    bool stored_ = true;
    QString setupMarkdown_;
    QString connectionMarkdown_;
    /// The pane's verdict on the user's last change; Save also needs a valid name.
    bool paneValid_ = true;
    /// While the manager itself marks the pane modified, which gives no verdict.
    bool markingModified_ = false;
    /// While the list changes under the manager's hand: a change of item then asks nothing.
    bool changingList_ = false;
    bool lastChangeAccepted_ = true;
};
