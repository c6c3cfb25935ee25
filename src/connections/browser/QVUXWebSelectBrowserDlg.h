#pragma once

#include "connections/browser/WebFolderCache.h"
#include "platform/core/QVUXFileFilter.h"
#include "platform/parammodel/validators/Validator.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVariant>

#include <memory>

class QAbstractItemView;
class QComboBox;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QListView;
class QSignalMapper;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QToolButton;
class QVUXLineEdit;
class QVUXPythonModule;
class QVUXQueryView;

namespace ui::param::def {
struct DynamicObjectBrowserSettings;
}
namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

/// What the web-select widget hands to its browser.
struct WebSelectParameterConfig
{
    /// Parameters of the caller's form that the browser's own form copies.
    QList<ui::param::model::Parameter *> queryParameters;
    QList<QVUXFileFilter> filters;
    QString baseDir;
    QHash<QString, QString> fixedArguments;
    QString itemNoun;
    bool downloadSidecars = false;
};

enum class WebBrowserDisplayType { Item = 0, Container = 1 };

/// A path button; the one without text is the home button of the root.
class VUXPROMPTER_EXPORT WebBrowserButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WebBrowserButton(const QString &text, QWidget *parent = nullptr);
};

/// Containers before items, each in natural order.
class VUXPROMPTER_EXPORT QVUXWebBrowserProxyModel : public QVUXNaturalSortProxyModel
{
    Q_OBJECT

public:
    using QVUXNaturalSortProxyModel::QVUXNaturalSortProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

/// Accepts a selection that fits what the parameter may hold.
class VUXPROMPTER_EXPORT ItemSelectValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    ItemSelectValidator(QAbstractItemView *view,
                        const ui::param::def::DynamicObjectBrowserSettings *settings);

public slots:
    void validate() override;

private:
    QAbstractItemView *view_;
    const ui::param::def::DynamicObjectBrowserSettings *settings_;
};

/// The modal dialog in which a user picks files or folders of a web file system.
///
/// The contents come page by page from the service's module (docs/web-file-systems.md).
///
///     QVUXWebSelectBrowserDlg browser(parameter, config, widget);
///     if (browser.exec() == QDialog::Accepted)
///         value = browser.generateSelectionUrls().join(' ');
class VUXPROMPTER_EXPORT QVUXWebSelectBrowserDlg : public QVUXDialog
{
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        KindRole = Qt::UserRole + 2,
        IdRole = Qt::UserRole + 3
    };
    static const QString kSearchResults;

    QVUXWebSelectBrowserDlg(ui::param::model::Parameter *parameter,
                            const WebSelectParameterConfig &config, QWidget *parent);
    ~QVUXWebSelectBrowserDlg() override;

    QString getParamVal(const QString &name) const;
    void setParamVal(const QString &name, const QString &value);
    int exec() override;
    QStringList generateSelectionUrls();
    void resetBrowser();

    QString currentContainerID() const;

    /// Asks whether the user name and password of the HTTP authentication connection \a name may
    /// go to \a origin, which it has not gone to before, and remembers a yes with the connection.
    /// False when the user said no or the connection could not be stored.
    static bool askToAllowSignIn(QWidget *parent, const QString &name, const QString &origin,
                                 const QString &errorTitle);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

public slots:
    void pathButtonClicked(const QString &id, bool attemptRefetch = false);

private slots:
    void searchChanged();
    void filterChanged();
    void responseRecieved(const QVariant &result, const QString &containerID);
    void onQueryParameterChanged(bool execModule = true);
    void onItemDoubleClicked(const QModelIndex &index);
    void doFilter();

private:
    const ui::param::def::DynamicObjectBrowserSettings &settings() const;
    bool treeSettings() const;
    bool formValid() const;

    void setupUi();
    void createQueryView(QLayout *mainLayout);
    void createList();
    void setupFilter();
    void createSearch();
    void createIndicators();
    void createFilterCombo();
    void layOutBrowser(QLayout *mainLayout);
    void createButtons(QBoxLayout *mainLayout);

    void clearBrowserView();
    void emptyItemDict();
    /// Deletes the cached rows of a container, taking any shown ones out of the list first.
    void dropRows(const QString &id);
    QString currentContainerName() const;
    bool isCurrentContainer(const QString &id) const;
    QString getServiceDisplayName() const;
    QString moduleName() const;

    void initializeModule();
    void setCallingArgs(QVariantMap &args) const;
    void getItemsAndContainers(const QString &containerId, bool hasQuery, const QString &query,
                               bool paged);
    void spawnModuleTask(const QString &containerId, const QVariantMap &args, bool paged);
    int calculatePageSize() const;
    void showError(const QString &containerId, const QVariantMap &result, bool withBox = true);
    QString connectionName() const;
    /// Asks whether the connection's sign-in may go to an origin it has not gone to before, and
    /// remembers a yes with the connection.
    bool allowSignIn(const QString &origin);
    QStandardItem *createModelItem(const QVariantMap &record, WebBrowserDisplayType type) const;
    QString iconPath(const QString &setting) const;
    QString createVUXUrl(const QString &name, const QString &id, bool isContainer,
                         bool withSidecars) const;
    QString sidecarList(const QString &name) const;
    bool hasSidecars(const QString &name) const;

    void addContainerButton(const QString &text, const QString &id);
    void orderTabs();
    void showCachedRows(const QString &id);
    bool matchesFilter(const QString &name) const;
    void fetchNextPage();
    void onScrolled(int value);

    /// One folder of the path from the root to the one shown, which the path buttons mirror.
    struct PathStep
    {
        QString id;
        QString name;
    };

    ItemSelectValidator *itemValidator_ = nullptr;
    QVector<PathStep> path_;
    QVUXQueryView *queryView_ = nullptr;
    std::unique_ptr<ui::param::model::Form> form_;
    WebFolderCache folders_;
    QSignalMapper *pathMapper_ = nullptr;
    QListView *listView_ = nullptr;
    QStandardItemModel *itemModel_ = nullptr;
    QVUXWebBrowserProxyModel *proxyModel_ = nullptr;
    QLabel *errorIcon_ = nullptr;
    QLabel *errorLabel_ = nullptr;
    QToolButton *reloadButton_ = nullptr;
    QToolButton *fetchPageButton_ = nullptr;
    QLabel *loadingLabel_ = nullptr;
    QTimer *filterTimer_ = nullptr;
    QVUXLineEdit *filterEdit_ = nullptr;
    QComboBox *filterCombo_ = nullptr;
    QDialogButtonBox *buttonBox_ = nullptr;
    QPointer<WebBrowserButton> ellipsisButton_;
    QHBoxLayout *pathLayout_ = nullptr;
    QHBoxLayout *pathRow_ = nullptr;
    QHBoxLayout *searchRow_ = nullptr;
    QHBoxLayout *bottomRow_ = nullptr;
    ui::param::model::Parameter *parameter_;
    std::shared_ptr<QVUXPythonModule> module_;
    QVUXLineEdit *searchEdit_ = nullptr;
    WebSelectParameterConfig config_;
    bool pagedFetch_ = true;
    int pageSize_ = 0;
    bool shownOnce_ = false;
    bool resetPending_ = false;
    /// The search text whose task is in flight; a newer text waits for it.
    QString searchInFlight_;
    bool askingToSignIn_ = false;
};
