#pragma once

#include "paramform/controller/QVUXController.h"
#include "platform/commands/Status.h"

#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QUuid>

#include <memory>

class QStandardItemModel;
class QTableView;
class QVUXLoadingStackWidget;
class QVUXParameter;
class QVUXReadAllSchemaCommand;
class QVUXReadAttributesCommand;
class QVUXSchema;
class QVUXUserAttributeTable;
class VUXObjFormat;
struct QVUXReadAllSchemaCommandSchema;

/// The controller of the CSV reader's settings. It shows the first rows of the file as the reader
/// reads them with the form's settings, and keeps the SCHEMA setting in step with the file's
/// columns: every change of a reading setting scans the file again, unless the user keeps a schema
/// of their own. Reads run in the background; a newer read of a kind cancels the older one.
class QVUXCsv2SourceController : public QVUXController
{
    Q_OBJECT

public:
    QVUXCsv2SourceController();
    ~QVUXCsv2SourceController() override;

    void initQueryView(QVUXQueryView *view) override;
    bool isLimitHeight() const override;

public slots:
    void clearSchema();
    void rescanSchema();
    void updateSchema();
    void schemaReceived(VUX_Status status, const QUuid &id);
    /// For callers that change SCHEMA from outside the form.
    void onSchemaParameterModified();
    void updatePreview();
    void previewDataReceived(VUX_Status status, const QUuid &id);
    void updateDataStartLine();
    void updateSchemaParameterValue();
    void onUserAttributesChanged();
    void updateUserAttrTableFromParameter();
    void updateParameterFromUserAttrTable();
    void updateSchemaEditability();

private:
    void setupPreviewGroup();
    void connectRescanTriggers();
    void fillPreviewModel(const QStringList &names, const QList<QMap<QString, QString>> &features);
    QStringList formParameterPairs() const;
    static void removeParameterPair(QStringList &pairs, const QString &name);
    void cancelSchemaRead();
    void cancelPreviewRead();

    void setupSchemaGroup();
    void applyScannedSchema(const QVUXReadAllSchemaCommandSchema &schema);
    void proposeGeometryFields(const QStringList &names);
    QStringList schemaAttributeNames(bool exposedOnly) const;
    bool usesCustomSchema() const;
    /// Unpacked, and 0 for what is not a number.
    int lineNumber(const QString &name) const;

    QVUXLoadingStackWidget *previewStack_ = nullptr;
    QStandardItemModel *previewModel_ = nullptr;
    QTableView *previewTable_ = nullptr;
    QSet<QString> lastScannedNames_;
    std::unique_ptr<VUXObjFormat> format_;
    std::unique_ptr<QVUXSchema> schema_;
    QPointer<QVUXUserAttributeTable> attributeTable_;
    QString dataset_;
    QSharedPointer<QVUXReadAllSchemaCommand> schemaRead_;
    QSharedPointer<QVUXReadAttributesCommand> previewRead_;
};
