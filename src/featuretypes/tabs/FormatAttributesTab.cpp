/*
 * Shows a table of the format's attributes and turns its exposed rows into attributes to add to or
 * remove from a feature type. The rows come from the input schema or from the feature type's own
 * schema, depending on the schema source, and an edit of the table is passed on as
 * parameterChanged. When applyChanges compares the table with a schema, an enclosing tab owner, if
 * one was found, supplies the format for that schema.
 */
#include "featuretypes/tabs/FormatAttributesTab.h"

#include "featuretypes/FeatureTypeTabOwner.h"
#include "featuretypes/attributes/QVUXFormatAttributeTable.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"

#include <QVBoxLayout>

namespace {

FeatureTypeTabOwner *ownerAmong(QObject *object)
{
    // The search starts at the object itself and goes up its parents; a null object gives null.
    for (; object; object = object->parent()) {
        if (auto *owner = dynamic_cast<FeatureTypeTabOwner *>(object))
            return owner;
    }
    return nullptr;
}

} // namespace

FormatAttributesTab::FormatAttributesTab(const VUXFormat *format, VUXSchema *schema,
                                         QWidget *parent)
    : QWidget(parent)
    , format_(format)
    , schema_(schema)
    , table_(new QVUXFormatAttributeTable(format, schema, this))
    , owner_(ownerAmong(parent))
{
    connect(table_, &QVUXAttributeTable::tableDataChanged, this,
            &FormatAttributesTab::parameterChanged);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    table_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
}

QStringList FormatAttributesTab::exposedAttributes() const
{
    QStringList names;
    for (const AttributeTableRow *row : table_->rows()) {
        if (row->exposed && !row->name.isEmpty())
            names << row->name;
    }
    return names;
}

QSet<QString> FormatAttributesTab::exposedAttributeSet() const
{
    const QStringList names = exposedAttributes();
    return QSet<QString>(names.begin(), names.end());
}

const VUXFormat *FormatAttributesTab::formatFor(const VUXSchema *schema) const
{
    // The schema is used unchecked when there is an owner, so callers must rule out null, as
    // applyChanges does.
    return owner_ ? owner_->format(schema->getKeyword()) : format_;
}

void FormatAttributesTab::applyChanges(VUXSchema *schema, const QStringList *attributesToAdd,
                                       const QStringList *attributesToDelete,
                                       FeatureTypeFormatAttrInfo *info)
{
    if (!schema || !info)
        return;
    const VUXFormat *format = formatFor(schema);
    const QStringList presentList = schema->getAttrList(false, true);
    const QSet<QString> present(presentList.begin(), presentList.end());
    const QStringList formatList = format ? format->formatAttrs() : QStringList();
    const QSet<QString> formatNames(formatList.begin(), formatList.end());

    QSet<QString> tableNames;
    QSet<QString> exposed;
    for (const AttributeTableRow *row : table_->rows()) {
        const QString type = format ? format->formatAttrType(row->name) : QString();
        tableNames.insert(row->name);
        if (!row->exposed)
            continue;
        exposed.insert(row->name);
        // A null list sets no limit, so every exposed row counts as chosen.
        const bool chosen = !attributesToAdd || attributesToAdd->contains(row->name);
        // An exposed row is added only when the format knows the name and the schema lacks it.
        // With a and b exposed, both known to the format, and a already present, only b is added.
        if (!present.contains(row->name) && formatNames.contains(row->name) && chosen)
            info->attrsToAdd << FeatureTypeAttrToAddInfo{row->name, type, {}, true};
        if (!row->name.isEmpty() && !type.isEmpty() && chosen)
            schema->expandListAttribute(row->name, type, row->listElementCount, info);
    }
    // A present name without a row in the table stays untouched: only a row that exists and is not
    // exposed can lead to a removal.
    for (const QString &name : present) {
        if (!exposed.contains(name) && tableNames.contains(name)
            && (!attributesToDelete || attributesToDelete->contains(name)))
            info->attrsToRemove << name;
    }
}

void FormatAttributesTab::changeFormat(const VUXFormat *newFormat)
{
    if (!newFormat)
        return;
    table_->setFormat(newFormat);
    if (schema_ && schema_->schemaSource() == AttributeSource::Automatic)
        table_->updateFromInputSchema();
}

void FormatAttributesTab::setSchemaSource(AttributeSource source)
{
    if (source == AttributeSource::Automatic)
        table_->updateFromInputSchema();
}

void FormatAttributesTab::refreshFromSchema()
{
    // Without a schema the rows come from the input schema too.
    if (schema_ && schema_->schemaSource() != AttributeSource::Automatic)
        table_->updateFromSchema();
    else
        table_->updateFromInputSchema();
}

void FormatAttributesTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!attributeToEdit_.isEmpty())
        table_->editAttribute(attributeToEdit_);
    else
        table_->setFocusOnFilter();
    // The name serves one show only; later shows put the focus on the filter.
    attributeToEdit_.clear();
}
