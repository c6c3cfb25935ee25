#include "controllers/csv/QVUXCsv2SourceController.h"

#include "controllers/csv/Csv2SchemaText.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/QVUXReadAttributesCommand.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/QVUXSchema.h"
#include "platform/schema/VUXObjFormat.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"

#include <QFile>

using namespace ui::param;

namespace {

const QVUXControllerFactoryImp<QVUXCsv2SourceController> factory("csv2_in");

constexpr char kFormat[] = "CSV2";
constexpr char kDataset[] = "DATASET";
constexpr char kSchema[] = "SCHEMA";
constexpr char kUseCustomSchema[] = "USE_CUSTOM_SCHEMA";
constexpr char kFieldNamesLine[] = "FIELD_NAMES_LINE";
constexpr char kDataStartLine[] = "DATA_START_LINE";

/// The settings that change what is read from the file, in the order in which they connect.
const char *const kRescanTriggers[] = {
    "FEATURE_TYPE_NAME",
    "DELIMITER",
    kFieldNamesLine,
    kDataStartLine,
    "ENCODING",
    "SKIP_DUPLICATE_DELIMITERS",
    "FIELD_QUALIFIER_CHARACTER",
    "FIELD_QUALIFIER_ESCAPE_CHARACTER",
    "TRIM_FIELD_NAME_QUALIFIERS",
    "ENFORCE_STRICT_SCHEMA",
    "CASE_SENSITIVE_FIELD_NAMES",
    "TRIM_FIELD_VALUE_QUALIFIERS",
    "READ_EMPTY_VALUES_AS",
    "SCAN_MAX_ROWS",
    "SCAN_TYPES",
    "SCAN_ADDITIONAL_FIELDS",
    "DATE_INPUT_FORMAT",
    "TYPE_ATTRIBUTE_HANDLING",
    "STRING_TYPE_ATTRIBUTE_HANDLING",
    kUseCustomSchema,
};

} // namespace

QVUXCsv2SourceController::QVUXCsv2SourceController()
{
    connect(this, &QVUXController::queryAccepted, this,
            &QVUXCsv2SourceController::updateSchemaParameterValue);
}

QVUXCsv2SourceController::~QVUXCsv2SourceController()
{
    cancelSchemaRead();
    cancelPreviewRead();
    // The table works on the schema and the format until it is gone.
    delete attributeTable_;
}

bool QVUXCsv2SourceController::isLimitHeight() const
{
    return false;
}

void QVUXCsv2SourceController::initQueryView(QVUXQueryView *view)
{
    if (!view || !form())
        return;
    setupSchemaGroup();
    setupPreviewGroup();
    connectRescanTriggers();
    connect(view, &QVUXQueryView::shown, this, &QVUXCsv2SourceController::updateSchema);

    const QString datasets = form()->unpackValue(form()->toDict().value(kDataset));
    dataset_ = QVUXPathSplitter(datasets).value(0);

    if (QVUXParameter *namesLine = view->parameterNamed(kFieldNamesLine))
        connect(namesLine, &QVUXParameter::valueChanged, this,
                &QVUXCsv2SourceController::updateDataStartLine);
    if (QVUXParameter *custom = view->parameterNamed(kUseCustomSchema))
        connect(custom, &QVUXParameter::valueChanged, this,
                &QVUXCsv2SourceController::updateSchemaEditability);
    updateSchemaEditability();
}

void QVUXCsv2SourceController::connectRescanTriggers()
{
    for (const char *name : kRescanTriggers) {
        if (QVUXParameter *trigger = view()->parameterNamed(QString::fromLatin1(name)))
            connect(trigger, &QVUXParameter::valueChanged, this,
                    &QVUXCsv2SourceController::rescanSchema);
    }
    if (attributeTable_)
        connect(attributeTable_, &QVUXAttributeTable::tableDataChanged, this,
                &QVUXCsv2SourceController::onUserAttributesChanged, Qt::UniqueConnection);
}

bool QVUXCsv2SourceController::usesCustomSchema() const
{
    const model::Parameter *custom = form()->parameterByName(kUseCustomSchema);
    return custom && custom->displayValueString() == "YES";
}

int QVUXCsv2SourceController::lineNumber(const QString &name) const
{
    return form()->unpackValue(form()->toDict().value(name)).toInt();
}

void QVUXCsv2SourceController::rescanSchema()
{
    clearSchema();
    updateSchema();
}

void QVUXCsv2SourceController::updateSchema()
{
    if (usesCustomSchema()) {
        updatePreview();
        return;
    }
    cancelSchemaRead();
    if (dataset_.isEmpty()) {
        // The preview then says why nothing shows.
        clearSchema();
        updatePreview();
        return;
    }

    QStringList parameters = formParameterPairs();
    removeParameterPair(parameters, kSchema);
    removeParameterPair(parameters, kDataset);

    const auto command = QSharedPointer<QVUXReadAllSchemaCommand>::create(
        QVUXReadAllSchemaCommand::AttributeTypes | QVUXReadAllSchemaCommand::AttributeValues);
    command->setFormat(kFormat);
    command->setDataset(dataset_);
    command->setParameters(parameters);
    command->setGenericizeSchema(false);
    connect(command.data(), &QVUXCommand::finished, this,
            &QVUXCsv2SourceController::schemaReceived);
    schemaRead_ = command;
    QVUXCommandDispatcher::instance()->postCommand(command, QUuid());
}

void QVUXCsv2SourceController::schemaReceived(VUX_Status status, const QUuid &id)
{
    if (!schemaRead_ || id != schemaRead_->id())
        return;
    if (status != kStatusSuccess) {
        // The preview of the settings before would be taken for one of these.
        cancelPreviewRead();
        if (previewStack_) {
            previewStack_->noDataLoaded(tr("Could not read the file's attributes") + '\n'
                                        + schemaRead_->firstError());
        }
        schemaRead_.reset();
        return;
    }
    const auto schemas = schemaRead_->schemas();
    if (!schemas.isEmpty())
        applyScannedSchema(schemas.first());
    schemaRead_.reset();
}

void QVUXCsv2SourceController::onSchemaParameterModified()
{
    if (dataset_.isEmpty())
        return;
    const QStringList names = schemaAttributeNames(false);
    if (!lastScannedNames_.isEmpty()
        && lastScannedNames_ == QSet<QString>(names.begin(), names.end()))
        updatePreview();
    else
        updateSchema();
}

void QVUXCsv2SourceController::updateDataStartLine()
{
    QVUXParameter *startLine = view()->parameterNamed(kDataStartLine);
    if (!startLine || startLine->parameter()->displayValueType() != def::ValueType::Literal)
        return;
    const int namesLine = lineNumber(kFieldNamesLine);
    startLine->parameter()->setDisplayValue(namesLine < 1 ? QString("1")
                                                          : QString::number(namesLine + 1));
    startLine->updateFromParameter();
}

QStringList QVUXCsv2SourceController::formParameterPairs() const
{
    QStringList pairs = form()->toStringList();
    for (int i = 1; i < pairs.size(); i += 2)
        pairs[i] = form()->unpackValue(pairs[i]);
    return pairs;
}

void QVUXCsv2SourceController::removeParameterPair(QStringList &pairs, const QString &name)
{
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == name) {
            pairs.erase(pairs.begin() + i, pairs.begin() + i + 2);
            return;
        }
    }
}

void QVUXCsv2SourceController::cancelSchemaRead()
{
    if (!schemaRead_)
        return;
    disconnect(schemaRead_.data(), &QVUXCommand::finished, this, nullptr);
    schemaRead_->abort();
    schemaRead_.reset();
}

void QVUXCsv2SourceController::cancelPreviewRead()
{
    if (!previewRead_)
        return;
    disconnect(previewRead_.data(), &QVUXCommand::finished, this, nullptr);
    previewRead_->abort();
    QFile::remove(previewRead_->logFileName());
    previewRead_.reset();
}

void QVUXCsv2SourceController::applyScannedSchema(const QVUXReadAllSchemaCommandSchema &schema)
{
    model::Parameter *text = form()->parameterByName(kSchema);
    if (!text)
        return;
    if (lastScannedNames_.isEmpty())
        proposeGeometryFields(schema.attributeNames);
    lastScannedNames_ = QSet<QString>(schema.attributeNames.begin(), schema.attributeNames.end());
    text->setDisplayValue(csv2schema::merged(text->displayValueString(), schema.attributeNames,
                                             schema.attributeTypes),
                          def::ValueType::Literal);
    if (QVUXParameter *widget = view()->parameterNamed(kSchema))
        widget->updateFromParameter();
    updateUserAttrTableFromParameter();
    updatePreview();
}

/// A file's first scan fills in the geometry fields that its columns suggest, unless the user has
/// chosen any. A run of a stored workspace reads only what its settings say.
void QVUXCsv2SourceController::proposeGeometryFields(const QStringList &names)
{
    const QStringList keys{"X_FIELD", "Y_FIELD", "WKT_FIELD"};
    for (const QString &key : keys) {
        const model::Parameter *field = form()->parameterByName(key);
        if (!field || !field->displayValueString().isEmpty())
            return;
    }
    const QMap<QString, QString> proposed = csv2schema::geometryFields(names);
    for (auto value = proposed.begin(); value != proposed.end(); ++value) {
        form()
            ->parameterByName(value.key())
            ->setDisplayValue(value.value(), def::ValueType::Literal);
        if (QVUXParameter *widget = view()->parameterNamed(value.key()))
            widget->updateFromParameter();
    }
}

QStringList QVUXCsv2SourceController::schemaAttributeNames(bool exposedOnly) const
{
    const model::Parameter *text = form()->parameterByName(kSchema);
    return text ? csv2schema::names(text->displayValueString(), exposedOnly) : QStringList();
}

void QVUXCsv2SourceController::clearSchema()
{
    if (usesCustomSchema())
        return;
    if (model::Parameter *text = form()->parameterByName(kSchema)) {
        text->setDisplayValue(QString(), def::ValueType::Literal);
        if (QVUXParameter *widget = view()->parameterNamed(kSchema))
            widget->updateFromParameter();
        updateUserAttrTableFromParameter();
    }
}

void QVUXCsv2SourceController::updateSchemaParameterValue()
{
    if (usesCustomSchema())
        return;
    if (model::Parameter *text = form()->parameterByName(kSchema))
        text->setDisplayValue(QString(), def::ValueType::Literal);
}
