#pragma once

#include "controllers/xlsx/NewestReads.h"
#include "controllers/xlsx/XlsxSheetModel.h"
#include "platform/commands/Status.h"
#include "platform/formats/CellRange.h"
#include "platform/parammodel/validators/Validator.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QHeaderView;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTimer;
class QVUXHeaderView;
class QVUXLabel;
class QVUXLoadingStackWidget;
class QVUXNaturalSortProxyModel;
class QVUXQueryView;
class QVUXReadAllSchemaCommand;
class QVUXReadAttributesCommand;
class QVUXReaderCommand;
class QVUXSchema;
class QVUXTableView;
class QVUXTableWidget;
class QVUXUserAttributeTable;
class VUXObjFormat;
namespace workbook {
struct AttributeDefinition;
}
class XlsxSchemaSourceValidator;
struct QVUXReadAllSchemaCommandSchema;

/// The picker of sheets and named ranges that stands in a workbook reader's form in place of its
/// SCHEMA setting: it lists what the workbook holds, lets the user choose what to read with a field
/// names row and a cell range each, previews the current sheet and shows its attributes, and keeps
/// SCHEMA in step. The workbook is read in the background, once a showing, and stays open for the
/// reads of the sheets' attributes and previews that follow; a newer read of a sheet wins.
///
///     new XlsxSchemaSource(view); // places itself in the view
class VUXPROMPTER_EXPORT XlsxSchemaSource : public QWidget
{
    Q_OBJECT

public:
    explicit XlsxSchemaSource(QVUXQueryView *view);
    ~XlsxSchemaSource() override;

    /// The SCHEMA value that the picker's state composes.
    QString schemaValue() const;
    /// Applies a stored value to the loaded sheets.
    void setSchemaValue(const QString &value);
    /// The workbook that a value records; empty when it records none.
    static QString workbookOfValue(const QString &value);
    QString workbook() const { return workbook_; }

    bool event(QEvent *event) override;

signals:
    void xlsxSchemaChanged(const QString &xlsxSchemaValue);

public slots:
    void onShown();
    void onSheetItemChanged(QStandardItem *item);
    void onHeaderCheckBoxClicked(int section, bool checked);
    void onAllSchemasLoaded();
    void onSheetIndexChanged(const QModelIndex &current, const QModelIndex &previous);
    void onPreviewLoaded(const QString &commandId);
    void onSchemaLoaded(const QString &commandId);
    void onAttributeTableChanged();
    void onSchemaOptionChanged();
    void onSchemaChanged();
    void onCheckSheetsOnly();
    void onCheckNamedRangesOnly();
    void onCheckAll();
    void onCheckNone();

private slots:
    void onXlsxSchemaChanged(const QString &xlsxSchemaValue);

private:
    using ColumnInfo = XlsxSheetModel::ColumnInfo;
    using Columns = XlsxSheetModel::Columns;
    /// Holds back the picker's reactions to the changes that it makes itself, while it lives.
    class Quiet
    {
    public:
        explicit Quiet(int &depth)
            : depth_(depth)
        {
            ++depth_;
        }
        ~Quiet() { --depth_; }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        int &depth_;
    };
    struct PreviewRequest
    {
        QSharedPointer<QVUXReadAttributesCommand> command;
        workbook::CellRange range;
        workbook::CellRange userRange; ///< of the row, when the read was posted
        int row = -1;
    };
    struct SchemaRequest
    {
        QSharedPointer<QVUXReadAllSchemaCommand> command;
        int row = -1;
    };
    struct WorkbookRequest
    {
        QSharedPointer<QVUXReadAllSchemaCommand> command;
    };
    /// What a sheet's columns yield as attributes, with the options as they stand.
    struct Attribute
    {
        int column;
        QString name;
        QString type;
    };

    // Construction and layout.
    void createWidgets();
    QWidget *createSheetsGroup();
    QWidget *createPreviewGroup();
    QWidget *createAttributesGroup();
    void readDataset();
    void createSchemaObjects();
    void takeInitialValue();

    // The sheet table.
    /// Connects the controls and settings whose changes the picker follows; once a showing, as the
    /// form's widgets may have been made anew.
    void connectSignals();
    void updateCellRangeState();
    void checkRows(const std::function<bool(const QString &name)> &isChecked);
    int currentRow() const;
    workbook::CellRange effectiveRange(int row) const;
    workbook::CellRange previewRange(int row) const;
    QString widgetValue(const QString &name) const;
    bool readsRasterAttributes() const;
    QList<Attribute> attributesOf(int row) const;

    // The value.
    void publishSchemaValue();
    static workbook::AttributeDefinition attributeDefinition(int column, const QString &name,
                                                             const QString &type);
    void restoreDefinitions(int row, const QVector<workbook::AttributeDefinition> &definitions);

    // Reads.
    void loadWorkbook();
    void loadSheetAttributes(int row);
    void loadPreview(int row);
    void setReaderConstraints(QVUXReaderCommand &command, const QString &searchType, int header,
                              const QString &featureType, const workbook::CellRange &range) const;
    static Columns columnsFromSchema(const QVUXReadAllSchemaCommandSchema &schema);
    static bool isRasterAttribute(const QString &name);
    /// The name without the first derived suffix (".formula" and the like) that ends it.
    static QString withoutSuffix(const QString &name);
    /// The type that an attribute of that name has in its column: the plain one, or that of the
    /// derived attribute that its suffix names.
    static QString &typeOf(ColumnInfo &info, const QString &name);
    void fillAttributeTable();
    void storeAttributeTable(int row);
    void abortPreviews();
    void warnOfWideSheets();

    QVUXTableWidget *sheetTable_ = nullptr;
    QVUXNaturalSortProxyModel *sheetProxy_ = nullptr;
    QVUXTableView *sheetView_ = nullptr;
    QVUXLoadingStackWidget *sheetsStack_ = nullptr;
    QVUXHeaderView *sheetHeader_ = nullptr;
    XlsxSheetModel *sheetModel_ = nullptr;
    QVUXLabel *sourceLabel_ = nullptr;
    QTableView *previewView_ = nullptr;
    QVUXLoadingStackWidget *previewStack_ = nullptr;
    QStandardItemModel *previewModel_ = nullptr;
    QVUXLoadingStackWidget *attributesStack_ = nullptr;
    QPointer<QVUXUserAttributeTable> attributeTable_;
    QCheckBox *formulasCheck_ = nullptr;
    QCheckBox *commentsCheck_ = nullptr;
    QCheckBox *hyperlinksCheck_ = nullptr;
    QCheckBox *formattingCheck_ = nullptr;
    std::unique_ptr<VUXObjFormat> format_;
    std::unique_ptr<QVUXSchema> schema_;
    QUuid readerId_;
    /// The workbook read, one at a time; the schema reads by sheet; the preview read, one at a
    /// time.
    NewestReads<WorkbookRequest> workbookReads_{this};
    NewestReads<SchemaRequest> schemaReads_{this};
    NewestReads<PreviewRequest> previewReads_{this};
    /// The workbook read whose result onAllSchemasLoaded takes, while it does.
    QSharedPointer<QVUXReadAllSchemaCommand> finishedWorkbookRead_;
    /// While above 0, the picker does not react to the changes of its controls and settings.
    int quiet_ = 0;
    QString pendingValue_;
    bool schemasLoaded_ = false;
    QString workbook_;
    QVUXQueryView *view_;
    XlsxSchemaSourceValidator *validator_ = nullptr;
    /// Fold the changes of settings that are typed into one reread.
    QTimer *trimCharactersTimer_ = nullptr;
    QTimer *scanLimitTimer_ = nullptr;
    QList<QMetaObject::Connection> connections_;
    QMetaObject::Connection currentRowConnection_;
};

/// Refuses a SCHEMA value that was set up for another workbook than the form's.
class XlsxSchemaSourceValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    XlsxSchemaSourceValidator(XlsxSchemaSource *source, QObject *parent);

    /// A value to judge in place of the picker's own, once.
    void setPendingValue(const QString &value) { pendingValue_ = value; }

public slots:
    void validate() override;

private:
    XlsxSchemaSource *source_;
    QString pendingValue_;
};
