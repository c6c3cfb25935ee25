#pragma once

#include "vuxprompter_export.h"

#include <QWidget>

class QListView;
class QModelIndex;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTextBrowser;
class QTimer;
class QUrl;
class QVUXLineEdit;
class QVUXPackageFilterProxyModel;
struct PackageInfo;

/// The installed packages: a list that a filter narrows, the selected package's description, and
/// buttons that check the hub for newer versions, install the newer version and remove a package.
class VUXPROMPTER_EXPORT QVUXPackageManagerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QVUXPackageManagerWidget(QWidget *parent = nullptr);

    QListView *listView() const { return list_; }

signals:
    /// The hub was checked and the list marks what it offers.
    void refreshed();

private slots:
    void onCurrentChanged(const QModelIndex &index);
    void onRemove();
    void onUpdate();
    void onRefresh();
    void onFilterChanged();

private:
    void setupUi();
    void setupFilter();
    void initializeData();
    QStandardItem *makeItem(const PackageInfo &info, const QString &name) const;
    void setSearchData(QStandardItem *item, const PackageInfo &info) const;
    void openLink(const QUrl &url);
    bool updateAvailable(const QModelIndex &index) const;
    void markUpdates();

    QPushButton *remove_ = nullptr;
    QPushButton *update_ = nullptr;
    QPushButton *refresh_ = nullptr;
    QVUXPackageFilterProxyModel *filterModel_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QListView *list_ = nullptr;
    QTextBrowser *description_ = nullptr;
    QVUXLineEdit *filter_ = nullptr;
    QTimer *filterTimer_ = nullptr;
};
