#pragma once

#include "paramform/controller/QVUXController.h"

#include <QHash>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

class QStandardItemModel;
class QTableView;
class QVUXParameterChoice;
class QVUXParameterFeatureTypes;
class QVUXParameterFormatPrompt;
class QVUXReadAllSchemaCommand;
class QVUXReadAttributesCommand;

/// The controller of the reader that takes its schema from a table of another dataset, one row an
/// attribute. It reads the chosen table's columns and first rows with the embedded reader, shows
/// the rows, and offers the columns to the five settings that say which column holds what. On OK
/// the choices become the form's defaults.
class QSchemaFromTableSourceController : public QVUXController
{
    Q_OBJECT

public:
    QSchemaFromTableSourceController() = default;

    void initQueryView(QVUXQueryView *view) override;
    bool isLimitHeight() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    /// False when the read failed or was cancelled; nothing of it is then kept.
    bool loadSchemaCache(const QString &tableName);
    void showTableInformation(const QString &tableName);
    void updateQuery();
    void clearData(bool all);

private:
    QList<QVUXParameterChoice *> columnWidgets() const;

    QTableView *previewTable_ = nullptr;
    QVUXParameterFeatureTypes *tableNameWidget_ = nullptr;
    QVUXParameterChoice *featureTypeColumn_ = nullptr;
    QVUXParameterChoice *attributeNameColumn_ = nullptr;
    QVUXParameterChoice *attributeNameSequenceColumn_ = nullptr;
    QVUXParameterChoice *attributeTypeColumn_ = nullptr;
    QVUXParameterChoice *geometryTypeColumn_ = nullptr;
    QVUXParameterFormatPrompt *readerParametersWidget_ = nullptr;
    QStandardItemModel *previewModel_ = nullptr;
    QSharedPointer<QVUXReadAllSchemaCommand> schemaRead_;
    QSharedPointer<QVUXReadAttributesCommand> rowsRead_;
    QHash<QString, QStringList> schemaCache_;
    QHash<QString, QList<QStringList>> dataCache_;
};
