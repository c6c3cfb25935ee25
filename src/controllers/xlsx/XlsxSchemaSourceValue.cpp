/*
 * Turns the sheet picker's state into the encoded text of the SCHEMA parameter and back again.
 * schemaValue gathers the checked rows of sheetModel_, their attributes and the four option check
 * boxes into one value, and setSchemaValue replays such a value onto the same model and boxes.
 * publishSchemaValue brings the dependent form parameters into line and then emits the value,
 * while onXlsxSchemaChanged stores a value in SCHEMA and runs the validator. publishSchemaValue
 * compares with what SCHEMA still holds, so SCHEMA must not be overwritten before that comparison.
 */
#include "controllers/xlsx/XlsxSchemaSource.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/formats/SheetChoices.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/AttributeType.h"

#include <QCheckBox>
#include <QStandardItemModel>

using namespace ui::param;
using workbook::AttributeDefinition;
using workbook::CellRange;
using workbook::SheetChoice;

namespace {

constexpr char kSchema[] = "SCHEMA";
constexpr char kTableList[] = "TABLELIST";
constexpr char kConfigurationDataset[] = "CONFIGURATION_DATASET";

} // namespace

QList<XlsxSchemaSource::Attribute> XlsxSchemaSource::attributesOf(int row) const
{
    // A negative bound leaves that side open, and both bounds are inclusive: start 1 and end 3
    // keep columns 1, 2 and 3, while start 1 and end -1 keep everything from column 1 on.
    const CellRange range = effectiveRange(row);
    const bool hasStart = range.startColumn >= 0;
    const bool hasEnd = range.endColumn >= 0;
    const int start = range.startColumn;
    const int end = range.endColumn;
    const bool raster = readsRasterAttributes();

    QList<Attribute> attributes;
    for (const ColumnInfo &info : sheetModel_->columns(row)) {
        if (info.column < 0 || (hasStart && info.column < start) || (hasEnd && info.column > end))
            continue;
        // An empty type means the column has nothing of that kind, so ticking an option adds
        // attributes only for columns that have a type for it.
        const auto add = [&](const QString &suffix, const QString &type, bool wanted) {
            if (wanted && !type.isEmpty())
                attributes.append({info.column, info.name + suffix, type});
        };
        add(QString(), info.type, true);
        add(".formula", info.formulaType, formulasCheck_->isChecked());
        add(".comment", info.commentType, commentsCheck_->isChecked());
        add(".hyperlink", info.hyperlinkType, hyperlinksCheck_->isChecked());
        add(".formatting", info.formattingType, formattingCheck_->isChecked());
        // One raster type is enough to produce all five attributes. The last four share
        // rasterInfoType, so restoring any of them sets the type for all four.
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

AttributeDefinition XlsxSchemaSource::attributeDefinition(int column, const QString &name,
                                                          const QString &type)
{
    // A type that does not parse is passed on whole as the base name, without arguments. value()
    // yields an empty string past the end of the list, so a type with one argument gets an empty
    // second one.
    const auto parsed = AttributeType::parse(type, AttributeType::Encoding::Qapt);
    const QString base = parsed ? parsed->baseName() : type;
    const QStringList arguments = parsed ? parsed->arguments() : QStringList();
    return {column, name, base, {arguments.value(0), arguments.value(1)}};
}

QString XlsxSchemaSource::schemaValue() const
{
    // Collected in a pass of its own because every chosen sheet carries the full list, including
    // unchecked rows that come after it in the model.
    QStringList unchecked;
    for (int row = 0; row < sheetModel_->rowCount(); ++row) {
        if (!sheetModel_->isChecked(row))
            unchecked << sheetModel_->name(row);
    }

    QVector<SheetChoice> chosen;
    for (int row = 0; row < sheetModel_->rowCount(); ++row) {
        if (!sheetModel_->isChecked(row))
            continue;
        SheetChoice sheet;
        sheet.name = sheetModel_->name(row);
        for (const Attribute &attribute : attributesOf(row))
            sheet.attributes << attributeDefinition(attribute.column, attribute.name,
                                                    attribute.type);
        // This is the range as typed by the user, whereas the attributes above were already
        // filtered through effectiveRange.
        sheet.range = sheetModel_->userRange(row);
        sheet.formulas = formulasCheck_->isChecked();
        sheet.comments = commentsCheck_->isChecked();
        sheet.hyperlinks = hyperlinksCheck_->isChecked();
        sheet.formatting = formattingCheck_->isChecked();
        sheet.fieldNamesRow = sheetModel_->fieldNamesRow(row);
        sheet.workbook = workbook_;
        // Recorded so that setSchemaValue can tell later whether the sheet still has the same
        // shape.
        sheet.extent = sheetModel_->extent(row);
        sheet.unchosen = unchecked;
        chosen << sheet;
    }
    return SheetChoice::encode(chosen);
}

QString XlsxSchemaSource::workbookOfValue(const QString &value)
{
    return SheetChoice::workbookOf(value);
}

void XlsxSchemaSource::setSchemaValue(const QString &value)
{
    {
        // The inner block ends this guard's lifetime before the header and cell range states are
        // refreshed at the bottom.
        const Quiet quiet(quiet_);
        onHeaderCheckBoxClicked(0, false);

        // A value with fewer than two commas, the empty one included, resets the options here,
        // since the loop below sets them only when a sheet is applied.
        if (value.split(',').size() < 3) {
            for (QCheckBox *check :
                 {formulasCheck_, commentsCheck_, hyperlinksCheck_, formattingCheck_})
                check->setChecked(false);
        }
        bool applied = false;
        for (const SheetChoice &sheet : SheetChoice::decode(value)) {
            const int row = sheetModel_->rowOf(sheet.name);
            if (row < 0)
                continue;
            // A sheet that has grown at its end still fits; one that starts elsewhere does not.
            if (sheet.extent) {
                const CellRange current = sheetModel_->extent(row);
                // There are two levels of optional: without the outer one no extent was recorded
                // and the sheet is accepted unchecked, while an empty inner one counts as a
                // mismatch.
                const std::optional<CellRange> &recorded = *sheet.extent;
                // endRow is left out of the comparison. A sheet recorded with end row 100 that now
                // ends at 200 still matches, but one whose last column moved from 4 to 5 is
                // skipped.
                if (!recorded || recorded->startColumn != current.startColumn
                    || recorded->startRow != current.startRow
                    || recorded->endColumn != current.endColumn)
                    continue;
            }
            sheetModel_->setChecked(row, true);
            sheetModel_->setRangeText(row, sheet.range.toA1());
            restoreDefinitions(row, sheet.attributes);
            // The option boxes are shared by all sheets, so if the sheets in a value disagree, the
            // last one applied decides.
            formulasCheck_->setChecked(sheet.formulas);
            commentsCheck_->setChecked(sheet.comments);
            // A value without this entry leaves the row text that the model already has.
            if (sheet.fieldNamesRow)
                sheetModel_->setFieldNamesRow(row, *sheet.fieldNamesRow);
            hyperlinksCheck_->setChecked(sheet.hyperlinks);
            formattingCheck_->setChecked(sheet.formatting);
            applied = true;
        }
        // Reached when the value names no sheet of this model or every named sheet failed the
        // extent comparison.
        if (!applied)
            onHeaderCheckBoxClicked(0, true);
    }
    sheetModel_->updateHeaderCheckState();
    updateCellRangeState();
}

// Matches definitions to columns by number, not by name, so a renamed column gets its name back.
// All changes go into a copy that is stored once at the end.
void XlsxSchemaSource::restoreDefinitions(int row, const QVector<AttributeDefinition> &definitions)
{
    Columns columns = sheetModel_->columns(row);
    for (const AttributeDefinition &definition : definitions) {
        // Besides skipping columns the sheet lacks, this keeps the subscript below from inserting
        // a blank entry.
        if (!columns.contains(definition.column))
            continue;
        const QString type = definition.typeText();
        ColumnInfo &info = columns[definition.column];
        const QString &name = definition.name;
        // attributesOf appends the suffixes again, so only the base name may be stored; keeping
        // "Price.formula" would later produce "Price.formula.formula".
        info.name = withoutSuffix(name);
        // Must stay the same condition as in attributesOf, which writes all five raster names as
        // soon as either type is set.
        const bool hasRaster = !info.rasterDataType.isEmpty() || !info.rasterInfoType.isEmpty();
        // A suffix counts only if the column already has a type of that kind, so a definition
        // replaces types rather than adding new kinds. For the raster pair, either type being
        // present is enough.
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
    sheetModel_->setColumns(row, columns);
}

void XlsxSchemaSource::publishSchemaValue()
{
    const QString value = schemaValue();
    model::Form &form = *view_->query();
    const model::Parameter *schema = form.parameterByName(kSchema);
    // The dependent parameters are touched only when the value differs from the stored one.
    // Without a SCHEMA parameter they are left alone too.
    if (schema && schema->value() != value) {
        const QVector<SheetChoice> chosen = SheetChoice::decode(value);
        if (model::Parameter *tables = form.parameterByName(kTableList)) {
            QStringList names;
            for (const SheetChoice &sheet : chosen)
                names << sheet.name;
            tables->setDisplayValue(QVUXListToString(names, " "), def::ValueType::Literal);
            // The parameter can exist without a widget, so the form is updated first and the
            // widget, if there is one, reloads from it.
            if (QVUXParameter *widget = view_->parameterNamed(kTableList))
                widget->updateFromParameter();
        }
        model::Parameter *configuration = form.parameterByName(kConfigurationDataset);
        const QString workbook = SheetChoice::workbookOf(value);
        // With no workbook in the value, the previous setting stays.
        if (configuration && !workbook.isEmpty())
            configuration->setDisplayValue(workbook, def::ValueType::Literal);
    }
    // Emitted even when nothing changed, and last, so that receivers find the dependent parameters
    // already updated.
    emit xlsxSchemaChanged(value);
}

// Writes only on a real difference, which spares the widget a needless reload. Validation runs in
// either case, even with no SCHEMA widget.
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

// A pending value takes precedence over the picker's state for one call only. If either workbook
// name is empty there is nothing to compare and the verdict is good; a value made for a.xlsx while
// b.xlsx is current fails.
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
    // Without this, the next call would judge the old value again instead of the current
    // selection.
    pendingValue_.clear();
}
