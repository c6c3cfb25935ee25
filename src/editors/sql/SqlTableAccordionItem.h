#pragma once

#include "editors/sql/SqlScripts.h"
#include "platform/paramdef/settings/TextSettings.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordionItem.h"
#include "vuxprompter_export.h"

#include <QMap>
#include <QPointer>
#include <QSharedPointer>

class QLabel;
class QModelIndex;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class QVUXCodeEditor;
class QVUXLineEdit;
class QVUXReadAllSchemaCommand;
class QVUXSchemaProxyModel;

namespace qvux {
class TemporaryFile;
}

/// The "Database Tables" section of the SQL editor's side panel: the tables of a database, each
/// with its columns, to drag or double-click into the query, with scripts for them in the context
/// menu.
///
/// In its database form the section reads the table names when it is first shown and a table's
/// columns when the table is opened. In its static form it shows tables handed to it.
class VUXPROMPTER_EXPORT SqlTableAccordionItem : public QVUXAccordionItem
{
    Q_OBJECT

public:
    using Source = ui::param::def::SqlTableSource;

    /// The static form.
    SqlTableAccordionItem(const Source &source, const QMap<QString, QStringList> &tableDefs,
                          bool hideFilter, QWidget *parent);
    /// The database form. `ids` name the tables to list; with none, all are. `runMode` says that
    /// the editor can run SQL, which makes the scripts that change data available.
    SqlTableAccordionItem(const Source &source, const QStringList &ids, bool hideFilter,
                          QWidget *parent, bool runMode);
    ~SqlTableAccordionItem() override;

    const Source &source() const { return source_; }
    QStringList ids() const { return ids_; }
    bool runMode() const { return runMode_; }
    /// The connection parameters as alternating names and values.
    QStringList parameterList() const;
    /// The owner prefix ("SCOTT.") that the filter started with, or nothing.
    QString userPrefix() const { return userPrefix_; }

    QStringList autoCompletionList() const override;
    /// The length of the editor's text, which decides whether a script gets a header.
    void textLengthChanged(int length);
    void adjustSize() override;

public slots:
    void refreshTables();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onAllTableNamesLoaded();
    void onSingleTableSchemaLoaded();
    void showErrorDetails();
    void filterChanged(const QString &pattern);
    void onExpanded(const QModelIndex &index);
    void onDoubleClicked(const QModelIndex &index);
    void onCustomContextMenuRequested(const QPoint &position);
    void expandStateChanged();

private:
    void createTree(bool withRefresh);
    QWidget *createErrorPage();
    void setInitialFilter();
    void populateFromTableDefs(const QMap<QString, QStringList> &tableDefs);
    void followEditor();

    void readTableNames();
    void readTableColumns(QStandardItem *table);
    void post(const QSharedPointer<QVUXReadAllSchemaCommand> &command,
              void (SqlTableAccordionItem::*slot)());
    void cancelRead();
    void freezeTree(bool frozen);
    void showLoading(const QString &text);
    void showTree();
    bool showsTree() const;

    /// Opens the selected tables in the data viewer.
    void viewTableData();
    void insertScript(SqlScriptKind kind);

    QStandardItemModel *model_;
    QVUXSchemaProxyModel *proxy_ = nullptr;
    int textLength_ = 0;
    Source source_;
    QStringList ids_;
    QSharedPointer<QVUXReadAllSchemaCommand> runningCommand_;
    QTreeView *tree_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QLabel *loadingLabel_ = nullptr;
    QWidget *errorPage_ = nullptr;
    QToolButton *refreshButton_ = nullptr;
    QLabel *filterLabel_ = nullptr;
    QVUXLineEdit *filterEdit_ = nullptr;
    bool hideFilter_ = false;
    QLabel *errorLabel_ = nullptr;
    qvux::TemporaryFile *temporaryLog_ = nullptr;
    bool loaded_ = false;
    QString userPrefix_;
    bool runMode_ = false;
    bool cursorOverridden_ = false;
    QPointer<QVUXCodeEditor> editor_;
};
