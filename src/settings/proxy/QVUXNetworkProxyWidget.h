#pragma once

#include "vuxprompter_export.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

class QStandardItem;
class QStandardItemModel;
class QVUXNaturalSortProxyModel;
class QVUXPushButton;
class QVUXTableWidget;

/// The custom proxy map as a table of source address, proxy and whether it needs a login.
///
/// The map itself, in its stored form of comma-joined entries, is the property "text", which the
/// options page binds to its setting. Every change rewrites it at once and emits
/// proxyTableModified(); loadProxyTable() shows it again after the page has loaded it.
class VUXPROMPTER_EXPORT QVUXNetworkProxyWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit QVUXNetworkProxyWidget(QWidget *parent = nullptr);

    /// The map as stored. Setting it does not show it: loadProxyTable() does.
    QString text() const { return text_; }
    void setText(const QString &text) { text_ = text; }

    void loadProxyTable();

    QVUXTableWidget *table() const { return table_; }

signals:
    void proxyTableModified();

private slots:
    void onAdd();
    void onDel();
    void onEdit();
    void onItemChanged(QStandardItem *item);
    void onRowSelectionChanged();

private:
    struct Row
    {
        QString source;
        QString proxy;
        QString port;
        bool authentication = false;
    };

    void setupUi();
    QStringList fields() const;
    void setFields(const QStringList &fields);
    void insertProxyRow(int row, const Row &values);
    void updateProxyRow(int row, const Row &values);
    bool findProxyEntry(const QString &sourceUrl, QStringList &entry) const;
    QSet<QString> usedSourceURLs() const;
    /// The model row that the view's current row shows, -1 for none.
    int currentRow() const;
    void setRowKey(int row, const QString &sourceUrl);
    void setAuthenticationCell(QStandardItem *cell, bool checked, bool enabled);
    void sourceEdited(QStandardItem *item);
    void proxyEdited(QStandardItem *item);
    void authenticationEdited(QStandardItem *item);

    QVUXTableWidget *table_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QVUXNaturalSortProxyModel *sortModel_ = nullptr;
    QVUXPushButton *edit_ = nullptr;
    bool editingLogin_ = false;
    QString text_;
};
