#include "controllers/xlsx/XlsxSchemaSource.h"

#include "controllers/xlsx/XlsxCellRanges.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/AttributeType.h"

#include <QCheckBox>
#include <QStandardItemModel>

using namespace ui::param;
using namespace xlsxranges;

namespace {

constexpr char kSchema[] = "SCHEMA";
constexpr char kTableList[] = "TABLELIST";
constexpr char kConfigurationDataset[] = "CONFIGURATION_DATASET";
constexpr int kGroupParts = 4;
constexpr int kDefinitionFields = 6;
const QString kSeparator = QStringLiteral(",");

QString yesNo(const QCheckBox *check)
{
    return check->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");
}

QStringList optionsOf(const QString &part)
{
    return QVUXSdfStringToList(QVUXQaptDecode(part), kSeparator);
}

} // namespace

QList<XlsxSchemaSource::Attribute> XlsxSchemaSource::attributesOf(int row) const
{
    const QStringList range = effectiveRange(row);
    const bool hasStart = !range.value(0).isEmpty();
    const bool hasEnd = !range.value(2).isEmpty();
    const int start = range.value(0).toInt();
    const int end = range.value(2).toInt();
    const bool raster = readsRasterAttributes();

    QList<Attribute> attributes;
    for (const ColumnInfo &info : sheetColumns_.value(rowName(row))) {
        if (info.column < 0 || (hasStart && info.column < start) || (hasEnd && info.column > end))
            continue;
        const auto add = [&](const QString &suffix, const QString &type, bool wanted) {
            if (wanted && !type.isEmpty())
                attributes.append({info.column, info.name + suffix, type});
        };
        add(QString(), info.type, true);
        add(".formula", info.formulaType, formulasCheck_->isChecked());
        add(".comment", info.commentType, commentsCheck_->isChecked());
        add(".hyperlink", info.hyperlinkType, hyperlinksCheck_->isChecked());
        add(".formatting", info.formattingType, formattingCheck_->isChecked());
        if (raster && (!info.rasterDataType.isEmpty() || !info.rasterInfoType.isEmpty())) {
            attributes.append({info.column, info.name + ".raster_data", info.rasterDataType});
            for (const char *suffix :
                 {".raster_format", ".raster_location", ".raster_height", ".raster_width"})
                attributes.append(
                    {info.column, info.name + QLatin1String(suffix), info.rasterInfoType});
        }
    }
    return attributes;
}

QStringList XlsxSchemaSource::attributeDefinition(int column, const QString &name,
                                                  const QString &type)
{
    const auto parsed = AttributeType::parse(type, AttributeType::Encoding::Qapt);
    const QString base = parsed ? parsed->baseName() : type;
    const QStringList arguments = parsed ? parsed->arguments() : QStringList();
    return {QString::number(column), name, base, arguments.value(0), arguments.value(1), QString()};
}

QString XlsxSchemaSource::schemaValue() const
{
    QStringList unchecked;
    for (int row = 0; row < sheetModel_->rowCount(); ++row) {
        if (sheetModel_->item(row, 0)->checkState() != Qt::Checked)
            unchecked << rowName(row);
    }

    QStringList parts;
    for (int row = 0; row < sheetModel_->rowCount(); ++row) {
        if (sheetModel_->item(row, 0)->checkState() != Qt::Checked)
            continue;
        const bool isFirst = parts.isEmpty();
        QStringList definitions;
        for (const Attribute &attribute : attributesOf(row))
            definitions += attributeDefinition(attribute.column, attribute.name, attribute.type);
        const QStringList range = userRange(row);
        const QStringList options{
            yesNo(formulasCheck_),
            yesNo(commentsCheck_),
            sheetModel_->item(row, 1)->text(),
            isFirst ? QVUXQaptEncode(workbook_) : QString(),
            sheetExtents_.value(rowName(row)).join(kSeparator),
            QVUXListToSdfString(isFirst ? unchecked : QStringList(), kSeparator),
            yesNo(hyperlinksCheck_),
            yesNo(formattingCheck_),
        };
        parts << QVUXQaptEncode(rowName(row))
              << QVUXQaptEncode(QVUXListToSdfString(definitions, kSeparator))
              << QVUXQaptEncode(
                     QStringList{range.value(1), range.value(3), range.value(0), range.value(2)}
                         .join(kSeparator))
              << QVUXQaptEncode(QVUXListToSdfString(options, kSeparator));
    }
    return parts.join(kSeparator);
}

QString XlsxSchemaSource::workbookOfValue(const QString &value)
{
    const QStringList parts = value.split(kSeparator);
    if (parts.size() < kGroupParts)
        return {};
    const QStringList options = optionsOf(parts[3]);
    return options.size() > 3 ? QVUXQaptDecode(options[3]) : QString();
}

void XlsxSchemaSource::setSchemaValue(const QString &value)
{
    disconnectSignals();
    onHeaderCheckBoxClicked(0, false);

    const QStringList parts = value.split(kSeparator);
    if (parts.size() < 3) {
        for (QCheckBox *check :
             {formulasCheck_, commentsCheck_, hyperlinksCheck_, formattingCheck_})
            check->setChecked(false);
    }
    bool applied = false;
    for (int k = 0; k + 3 < parts.size(); k += kGroupParts) {
        const QString name = QVUXQaptDecode(parts[k]);
        const QList<QStandardItem *> found = sheetModel_->findItems(name, Qt::MatchExactly, 0);
        if (found.isEmpty())
            continue;
        const QStringList options = optionsOf(parts[k + 3]);
        if (options.size() >= 5) {
            const QStringList recorded = options[4].split(kSeparator);
            const QStringList current = sheetExtents_[name];
            if (recorded.size() != 4 || recorded.mid(0, 3) != current.mid(0, 3))
                continue;
        }
        QStandardItem *item = found.first();
        item->setCheckState(Qt::Checked);
        // A damaged value may hold fewer entries: those missing are open sides.
        const QStringList range = QVUXQaptDecode(parts[k + 2]).split(kSeparator);
        sheetModel_->item(item->row(), 2)
            ->setText(cellRangeText(
                QStringList{range.value(2), range.value(0), range.value(3), range.value(1)}.join(
                    kSeparator)));
        restoreDefinitions(name, QVUXSdfStringToList(QVUXQaptDecode(parts[k + 1]), kSeparator));
        if (options.size() > 0)
            formulasCheck_->setChecked(options[0] == "YES");
        if (options.size() > 1)
            commentsCheck_->setChecked(options[1] == "YES");
        if (options.size() > 3)
            sheetModel_->item(item->row(), 1)->setText(options[2]);
        if (options.size() > 6)
            hyperlinksCheck_->setChecked(options[6] == "YES");
        if (options.size() > 7)
            formattingCheck_->setChecked(options[7] == "YES");
        applied = true;
    }
    if (!applied)
        onHeaderCheckBoxClicked(0, true);
    connectSignals();
    updateHeaderCheckState();
    updateCellRangeState();
}

void XlsxSchemaSource::restoreDefinitions(const QString &sheet, const QStringList &definitions)
{
    Columns columns = sheetColumns_.value(sheet);
    for (int i = 0; i + kDefinitionFields - 1 < definitions.size(); i += kDefinitionFields) {
        const int column = definitions[i].toInt();
        if (!columns.contains(column))
            continue;
        QString type = definitions[i + 2];
        if (!definitions[i + 3].isEmpty()) {
            type += '(' + definitions[i + 3];
            if (!definitions[i + 4].isEmpty())
                type += ", " + definitions[i + 4];
            type += ')';
        }
        ColumnInfo &info = columns[column];
        const QString name = definitions[i + 1];
        info.name = withoutSuffix(name);
        const bool hasRaster = !info.rasterDataType.isEmpty() || !info.rasterInfoType.isEmpty();
        if (name.endsWith(".formula") && !info.formulaType.isEmpty())
            info.formulaType = type;
        else if (name.endsWith(".comment") && !info.commentType.isEmpty())
            info.commentType = type;
        else if (name.endsWith(".hyperlink") && !info.hyperlinkType.isEmpty())
            info.hyperlinkType = type;
        else if (name.endsWith(".formatting") && !info.formattingType.isEmpty())
            info.formattingType = type;
        else if (name.endsWith(".raster_data") && hasRaster)
            info.rasterDataType = type;
        else if (isRasterAttribute(name) && hasRaster)
            info.rasterInfoType = type;
        else if (!info.type.isEmpty())
            info.type = type;
    }
    sheetColumns_[sheet] = columns;
}

void XlsxSchemaSource::publishSchemaValue()
{
    const QString value = schemaValue();
    model::Form &form = *view_->query();
    const model::Parameter *schema = form.parameterByName(kSchema);
    if (schema && schema->value() != value) {
        const QStringList parts = value.split(kSeparator);
        if (model::Parameter *tables = form.parameterByName(kTableList)) {
            QStringList names;
            for (int k = 0; k + 3 < parts.size(); k += kGroupParts)
                names << QVUXQaptDecode(parts[k]);
            tables->setDisplayValue(QVUXListToString(names, " "), def::ValueType::Literal);
            if (QVUXParameter *widget = view_->parameterNamed(kTableList))
                widget->updateFromParameter();
        }
        model::Parameter *configuration = form.parameterByName(kConfigurationDataset);
        if (configuration && parts.size() >= kGroupParts) {
            const QStringList options = optionsOf(parts[3]);
            if (options.size() > 3 && !options[3].isEmpty())
                configuration->setDisplayValue(QVUXQaptDecode(options[3]), def::ValueType::Literal);
        }
    }
    emit xlsxSchemaChanged(value);
}

void XlsxSchemaSource::onXlsxSchemaChanged(const QString &xlsxSchemaValue)
{
    if (QVUXParameter *widget = view_->parameterNamed(kSchema)) {
        if (widget->parameter()->value() != xlsxSchemaValue) {
            widget->parameter()->setValue(xlsxSchemaValue);
            widget->updateFromParameter();
        }
    }
    validator_->validate();
}

XlsxSchemaSourceValidator::XlsxSchemaSourceValidator(XlsxSchemaSource *source, QObject *parent)
    : Validator(parent)
    , source_(source)
{}

void XlsxSchemaSourceValidator::validate()
{
    const QString judged = XlsxSchemaSource::workbookOfValue(
        pendingValue_.isEmpty() ? source_->schemaValue() : pendingValue_);
    const QString current = source_->workbook();
    if (!judged.isEmpty() && !current.isEmpty() && judged != current)
        setVerdict(false, tr("Excel parameters have been configured for a different workbook. "
                             "Please verify the parameters for the current workbook."));
    else
        setVerdict(true);
    pendingValue_.clear();
}
