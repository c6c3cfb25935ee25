/*
 * Lets the user pick a table of another dataset that describes a schema, previews its first rows
 * and offers its columns as choices for each role. Picking a table, or showing the form with one
 * already stored, leads to showTableInformation, which has loadSchemaCache read the table in a
 * modal dialog unless it is cached. The names and rows are cached by table name, so clearData must
 * empty both caches when the dataset changes. On acceptance, updateQuery stores what the widgets
 * hold as the parameters' default values.
 */
#include "controllers/schemafromtable/QSchemaFromTableSourceController.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/readerwriter/QVUXParameterFormatPrompt.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "paramwidgets/datasets/QVUXParameterFeatureTypes.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXMacroCommand.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/QVUXReadAttributesCommand.h"
#include "platform/core/Connect.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"

#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace {

const QVUXControllerFactoryImp<QSchemaFromTableSourceController> factory("schemafromtable_in");

constexpr char kReaderParameters[] = "READER_PARAMETERS";
constexpr char kTableName[] = "SCHEMA_TABLE_NAME";
constexpr char kSelectTableGroup[] = "SELECT_TABLE_GROUP";
constexpr char kFeatureTypeColumn[] = "FEATURE_TYPE_COLUMN";
constexpr char kAttributeNameColumn[] = "ATTRIBUTE_NAME_COLUMN";
constexpr char kAttributeNameSequenceColumn[] = "ATTRIBUTE_NAME_SEQUENCE_COLUMN";
constexpr char kAttributeTypeColumn[] = "ATTRIBUTE_TYPE_COLUMN";
constexpr char kGeometryTypeColumn[] = "GEOMETRY_TYPE_COLUMN";
constexpr int kPreviewRows = 10;
/// Enough for a few rows under the header, on the smallest screens too.
constexpr int kPreviewMinimumHeight = 160;

// Gives null both when the form has no such parameter and when its widget is of another class, so
// the result has to be tested before use.
template<class Widget>
Widget *widgetNamed(const QVUXQueryView &view, const char *name)
{
    return qobject_cast<Widget *>(view.parameterNamed(QString::fromLatin1(name)));
}

/// The directives that read \a tableName alone.
QStringList directivesFor(QStringList directives, const QString &tableName)
{
    // Replaces the value after IDLIST, whatever tables it named: "IDLIST", "A" becomes "IDLIST",
    // "B" for table B. A list without IDLIST gets the pair at its end.
    const auto idList = directives.indexOf("IDLIST");
    if (idList >= 0 && idList + 1 < directives.size())
        directives[idList + 1] = tableName;
    else
        directives << "IDLIST" << tableName;
    return directives;
}

} // namespace

bool QSchemaFromTableSourceController::isLimitHeight() const
{
    return false;
}

void QSchemaFromTableSourceController::initQueryView(QVUXQueryView *view)
{
    if (!view)
        return;
    // Made even when the form has no group to show it in, so that other methods can clear and fill
    // the model without a test.
    previewModel_ = new QStandardItemModel(this);
    if (auto *group = widgetNamed<QVUXParameterGroup>(*view, kSelectTableGroup)) {
        previewTable_ = new QTableView(group);
        previewTable_->setObjectName("SchemaTablePreview");
        previewTable_->setMinimumHeight(kPreviewMinimumHeight);
        group->injectWidget(previewTable_, 1, 0, true, nullptr);
        previewTable_->horizontalHeader()->setSectionsMovable(true);
        previewTable_->setModel(previewModel_);
        previewTable_->resizeRowsToContents();
        previewTable_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }

    readerParametersWidget_ = widgetNamed<QVUXParameterFormatPrompt>(*view, kReaderParameters);
    tableNameWidget_ = widgetNamed<QVUXParameterFeatureTypes>(*view, kTableName);
    featureTypeColumn_ = widgetNamed<QVUXParameterChoice>(*view, kFeatureTypeColumn);
    attributeNameColumn_ = widgetNamed<QVUXParameterChoice>(*view, kAttributeNameColumn);
    attributeNameSequenceColumn_ =
        widgetNamed<QVUXParameterChoice>(*view, kAttributeNameSequenceColumn);
    attributeTypeColumn_ = widgetNamed<QVUXParameterChoice>(*view, kAttributeTypeColumn);
    geometryTypeColumn_ = widgetNamed<QVUXParameterChoice>(*view, kGeometryTypeColumn);
    // The choices are column names out of the user's data, which must appear as they are stored.
    for (QVUXParameterChoice *column : columnWidgets())
        column->setTranslateChoices(false);

    QVUXConnect(this, SIGNAL(queryAccepted()), this, SLOT(updateQuery()));
    if (tableNameWidget_)
        QVUXConnect(tableNameWidget_, SIGNAL(valueChanged(QString)), this,
                    SLOT(showTableInformation(QString)));
    if (readerParametersWidget_ && readerParametersWidget_->formatPrompt()) {
        QVUXFormatPrompt *prompt = readerParametersWidget_->formatPrompt();
        // What was read belongs to the old dataset; the new one's reader parameters are taken at
        // once, or OK would find the value that clearData empties.
        connect(
            prompt, &QVUXFormatPrompt::datasetChanged, prompt,
            [this] {
                clearData(true);
                readerParametersWidget_->changeParameterValue();
            },
            Qt::DirectConnection);
    }
    // Lets eventFilter see the view's Show event, at which a table name stored earlier gets its
    // preview and choices.
    view->installEventFilter(this);
}

QList<QVUXParameterChoice *> QSchemaFromTableSourceController::columnWidgets() const
{
    // Widgets that the form lacks are left out, so callers can loop over the result without null
    // tests.
    QList<QVUXParameterChoice *> widgets;
    for (QVUXParameterChoice *widget :
         {featureTypeColumn_, attributeNameColumn_, attributeTypeColumn_, geometryTypeColumn_,
          attributeNameSequenceColumn_}) {
        if (widget)
            widgets << widget;
    }
    return widgets;
}

bool QSchemaFromTableSourceController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Show && tableNameWidget_) {
        const QString table = tableNameWidget_->parameter()->value();
        if (!table.isEmpty()) {
            // Reading waits in a modal dialog, which the show must not.
            QMetaObject::invokeMethod(
                this, [this, table] { showTableInformation(table); }, Qt::QueuedConnection);
        }
    }
    return QVUXController::eventFilter(watched, event);
}

bool QSchemaFromTableSourceController::loadSchemaCache(const QString &tableName)
{
    // Only the name is looked up, not the dataset. A table of the same name in another dataset
    // would match, which is why a dataset change clears the cache.
    if (schemaCache_.contains(tableName))
        return true;
    if (!readerParametersWidget_)
        return false;

    const QStringList directives = directivesFor(readerParametersWidget_->directives(), tableName);
    schemaRead_ = QSharedPointer<QVUXReadAllSchemaCommand>::create(
        QVUXReadAllSchemaCommand::AttributeTypes | QVUXReadAllSchemaCommand::AttributeValues);
    rowsRead_ = QSharedPointer<QVUXReadAttributesCommand>::create();
    // Both reads get the same source and directives, so that the rows fetched belong to the schema
    // fetched with them.
    for (QVUXReaderCommand *read : {static_cast<QVUXReaderCommand *>(schemaRead_.data()),
                                    static_cast<QVUXReaderCommand *>(rowsRead_.data())}) {
        read->setDataset(readerParametersWidget_->dataset());
        read->setFormat(readerParametersWidget_->format());
        read->setDirectives(directives);
    }
    schemaRead_->setGenericizeSchema(false);
    rowsRead_->setFeatureLimit(kPreviewRows);

    // Joining the two reads gives the dialog one finished signal to close on and one command to
    // abort on cancel.
    const auto both = QSharedPointer<QVUXMacroCommand>::create();
    both->setCommands({schemaRead_, rowsRead_});
    QVUXProgressDialog progress(QObject::tr("Reading Dataset"), QObject::tr("Reading Dataset..."),
                                view());
    // Both connections are made before the command is posted, so that a quick finish is not
    // missed.
    connect(&progress, &QVUXProgressDialog::canceled, both.data(), &QVUXCommand::abort);
    connect(both.data(), &QVUXCommand::finished, &progress, &QDialog::accept);
    QVUXCommandDispatcher::instance()->postCommand(both, QUuid());

    // exec runs an event loop of its own, in which this controller can be deleted. The guarded
    // pointer shows that before any member is read again.
    const QPointer<QSchemaFromTableSourceController> self(this);
    const int result = progress.exec();
    if (!self)
        return false;
    if (result != QDialog::Accepted) {
        // Cancelling also empties the table name and the column choices, so the form does not keep
        // a table whose columns were never read.
        clearData(true);
        return false;
    }
    // A failed read is not kept, so that the next pick tries again.
    if (schemaRead_->status() != kStatusSuccess || rowsRead_->status() != kStatusSuccess) {
        QVUXMessageBox::showWarning(view(), tr("Unable to read the table '%1'.").arg(tableName),
                                    tr("The log says why."));
        return false;
    }

    for (const auto &schema : schemaRead_->schemas())
        schemaCache_.insert(schema.name, schema.attributeNames);
    if (schemaCache_.contains(tableName)) {
        // Each row follows the order of the schema's attribute names, which also become the
        // preview's header, so value and heading share an index.
        const QStringList names = schemaCache_.value(tableName);
        QList<QStringList> rows;
        for (const auto &feature : rowsRead_->features()) {
            QStringList row;
            for (const QString &name : names)
                row << feature.value(name);
            rows << row;
        }
        dataCache_.insert(tableName, rows);
    }
    // True means that the reads succeeded, not that a schema of exactly this name came back. In
    // that case nothing is cached under the name and the caller sees an empty header.
    return true;
}

void QSchemaFromTableSourceController::showTableInformation(const QString &tableName)
{
    // clearData empties the name field, and a change to an empty name has nothing to read.
    if (tableName.isEmpty())
        return;
    if (!loadSchemaCache(tableName)) {
        previewModel_->clear();
        return;
    }

    const QStringList header = schemaCache_.value(tableName);
    previewModel_->clear();
    for (const QStringList &values : dataCache_.value(tableName)) {
        QList<QStandardItem *> row;
        for (const QString &value : values)
            row << new QStandardItem(value);
        previewModel_->appendRow(row);
    }
    // Set after the rows because clear removes the headings too. The labels also create the
    // columns when the table has no rows, so an empty table still shows its header.
    previewModel_->setHorizontalHeaderLabels(header);
    if (previewTable_)
        previewTable_->resizeColumnsToContents();

    const QString choices = QVUXListToSdfString(header, "%");
    // The choices of the feature type column stand for all five, as they are set together. If they
    // match, as when the same table is picked again, the lists are not rebuilt. An empty header
    // leaves the old choices in place.
    if (choices.isEmpty() || !featureTypeColumn_
        || choices == featureTypeColumn_->parameter()->configString())
        return;
    // The new configuration must be in the parameters before the widgets are told to reload from
    // them.
    for (const char *name : {kFeatureTypeColumn, kAttributeNameColumn, kAttributeTypeColumn,
                             kGeometryTypeColumn, kAttributeNameSequenceColumn})
        setConfigString(QString::fromLatin1(name), choices);
    for (QVUXParameterChoice *column : columnWidgets())
        column->updateFromParameterConfig();
}

void QSchemaFromTableSourceController::updateQuery()
{
    if (readerParametersWidget_) {
        // Brings the parameter up to date with the prompt before its value is copied on the next
        // line.
        readerParametersWidget_->changeParameterValue();
        setDefaultValue(kReaderParameters, readerParametersWidget_->parameter()->value());
    }
    if (tableNameWidget_)
        setDefaultValue(kTableName, tableNameWidget_->parameter()->value());
    const std::pair<const char *, QVUXParameterChoice *> columns[] = {
        {kFeatureTypeColumn, featureTypeColumn_},
        {kAttributeNameColumn, attributeNameColumn_},
        {kAttributeTypeColumn, attributeTypeColumn_},
        {kGeometryTypeColumn, geometryTypeColumn_},
        {kAttributeNameSequenceColumn, attributeNameSequenceColumn_}};
    for (const auto &[name, widget] : columns) {
        // Takes the text the combo box shows rather than the value of its parameter.
        if (widget)
            setDefaultValue(QString::fromLatin1(name), widget->comboBox()->currentText());
    }
}

// With all set, the caches, the reader parameters and the table list are reset as well; without it
// only the preview, the typed table name and the column choices are emptied. After a full clear
// the reader parameters stay empty until changeParameterValue takes them from the prompt again.
void QSchemaFromTableSourceController::clearData(bool all)
{
    if (all) {
        schemaCache_.clear();
        dataCache_.clear();
        if (readerParametersWidget_)
            readerParametersWidget_->parameter()->setValue(QString());
        if (tableNameWidget_)
            tableNameWidget_->updateFromParameterConfig();
    }
    previewModel_->clear();
    if (tableNameWidget_ && tableNameWidget_->lineEdit())
        tableNameWidget_->lineEdit()->clear();
    for (QVUXParameterChoice *column : columnWidgets()) {
        column->comboBox()->clear();
        // showTableInformation compares new choices with this string. Emptying it makes the next
        // table refill the lists just cleared, even if its columns have the same names as before.
        column->parameter()->setConfigString(QString());
    }
}
