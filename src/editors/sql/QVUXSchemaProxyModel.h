#pragma once

#include "editors/sql/SqlScripts.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordionProxyModel.h"

/// Sorts and filters the table panel's tree of tables and their columns, and writes SQL for the
/// entries of it that the user selected.
///
/// The filter looks at table names only: a table's columns show whenever the table does.
class VUXPROMPTER_EXPORT QVUXSchemaProxyModel : public QVUXAccordionProxyModel
{
    Q_OBJECT

public:
    /// `format` decides how names are quoted.
    QVUXSchemaProxyModel(QObject *parent, QAbstractItemModel *source, const QString &format);

    /// 0 for an invalid index, 1 for a table, 2 for a column.
    static int indexDepth(const QModelIndex &index);

    /// Shows the tables whose names contain `text`, in any letter case.
    void setNameFilter(const QString &text);

    /// The script of `kind` for the tables and columns at `indexes`, which belong to this model.
    QString scriptForIndexes(const QModelIndexList &indexes, SqlScriptKind kind,
                             bool isMssql) const;

    QMimeData *mimeData(const QModelIndexList &indexes) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString format_;
    QString nameFilter_;
};
