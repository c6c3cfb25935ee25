#pragma once

#include "connections/BatchImport.h"
#include "platform/connections/ConnectionTypes.h"
#include "platform/connections/objects/IVUXNamedConnection.h"
#include "vuxprompter_export.h"

#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class IVUXNamedConnectionImportData;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QVUXLineEdit;
class QVUXNaturalSortProxyModel;
class QVUXTableView;

/// The table of saved connections on a connection options page, with which the user adds,
/// duplicates, edits, re-authenticates, tests and removes them and makes them public or private.
///
/// The widget stores nothing itself: each change goes through the connection manager at once, and
/// the table then mirrors what was stored. Connections are fetched once between two refills and
/// kept in a cache keyed by name, one for public connections and one for owned ones.
class VUXPROMPTER_EXPORT QVUXNamedConnectionWidget : public QWidget
{
    Q_OBJECT

public:
    enum Column { NameColumn, ServiceColumn, PublicColumn, ColumnCount };
    /// The name under NameRole on the name cell, the owner under OwnerRole on the public cell.
    enum Role { OwnerRole = Qt::UserRole, NameRole = Qt::UserRole + 1 };

    QVUXNamedConnectionWidget(QWidget *parent, VUX_NamedConnectionTypes kinds);
    ~QVUXNamedConnectionWidget() override;

    /// Refills the table from the store and empties the cache.
    void refresh();

    /// The cached connection, fetched first if need be; null when the store cannot give it, which
    /// the user is told. The cache keeps ownership.
    IVUXNamedConnection *lookupConnection(const QString &name, const QString &owner);

    /// Writes the three cells of the model's @p row, which may lie past its end.
    void setConnectionRow(int row, const QString &name, const QString &service,
                          const QString &owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onAddConnection();
    void onTest();
    void onDel();
    void onEdit();
    // In NamedConnectionTransfer.cpp.
    void onImport();
    void onExport();
    void onDoubleClick(const QModelIndex &index);
    void onItemChanged(QStandardItem *item);
    void onRowSelectionChanged();
    void onManageWebServices();
    void onCustomMenuRequested(const QPoint &position);
    void onFilterChanged();

private:
    using ConnectionCache = std::map<QString, std::unique_ptr<IVUXNamedConnection>>;

    void setupUI();
    QLayout *createBottomRow();
    bool isDatabasePage() const
    {
        return connectionType_ == VUX_NamedConnectionTypes(VUX_NamedConnectionType::Database);
    }
    /// Fills the model; false when the refill had to stop.
    bool fillRows();

    ConnectionCache &cacheFor(const QString &owner);
    /// Drops the name from both caches, so that its next use fetches what is stored.
    void forget(const QString &name);

    // In NamedConnectionTransfer.cpp: the phases of an import.
    struct ConnectionImport
    {
        QVector<batchimport::Step> steps;
        QStringList services; ///< Beside the steps.
        QStringList skipped;  ///< Existing connections that the user chose to keep.
    };
    std::unique_ptr<IVUXNamedConnectionImportData> readImportFile(const QString &path,
                                                                  const QString &password);
    std::optional<ConnectionImport> chooseImports(const IVUXNamedConnectionImportData &data,
                                                  const QString &path);
    void showImportSummary(const ConnectionImport &plan, const batchimport::Result &result,
                           bool sensitive);

    QModelIndex currentSourceIndex() const;
    QString nameAt(int sourceRow) const;
    QString ownerAt(int sourceRow) const;
    /// The connection of the model's @p sourceRow, through the cache.
    IVUXNamedConnection *connectionAt(int sourceRow);

    // In NamedConnectionEditing.cpp.
    void reauthenticateOAuthV2(IVUXNamedConnection &connection);
    void reauthenticateOAuthV1(IVUXNamedConnection &connection);
    std::unique_ptr<IVUXNamedConnection> editInDialog(const IVUXNamedConnection &connection,
                                                      const QString &service);
    void showEdited(int sourceRow, std::unique_ptr<IVUXNamedConnection> edited,
                    const QString &service);
    bool storeReauthenticated(IVUXNamedConnection &connection);
    void changeOwner(QStandardItem &publicItem, IVUXNamedConnection &connection);

    ConnectionCache ownedConnections_;
    ConnectionCache publicConnections_;
    QVUXTableView *table_ = nullptr;
    QToolButton *removeButton_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QVUXNaturalSortProxyModel *proxyModel_ = nullptr;
    bool filling_ = false;
    /// While an import adds rows, which then show only connections of the page's kinds.
    bool importing_ = false;
    /// While setConnectionRow writes a row, which is no change of the user's.
    bool writingRow_ = false;
    const VUX_NamedConnectionTypes connectionType_;
    QVUXLineEdit *filterEdit_ = nullptr;
};
