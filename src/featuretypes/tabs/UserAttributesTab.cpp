/*
 * Edits the attributes that a feature type defines and turns the table into a change record. The
 * constructor builds one choice above the table: for a writer, where the attributes come from; for
 * a reader that offers it, which ones are read. showSource switches between the sources, and
 * heldDefinition_ carries the feature type's own rows while the table shows the incoming ones, so
 * changeFormat, refreshFromSchema and applyChanges must all take it into account. applyChanges
 * describes the whole table for the edited feature type, and for another one adds converted copies
 * through addConvertedAttributes.
 */
#include "featuretypes/tabs/UserAttributesTab.h"

#include "featuretypes/FeatureTypeTabOwner.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "featuretypes/attributes/QVUXUserAttributeTableModel.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/schema/VUXDataTypeMgr.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Column = QVUXAttributeTableModel::Column;
constexpr int kAllAttributes = 0;
constexpr int kExposedAttributes = 1;

// Starts at the object itself, so a parent that is the owner is found at once; null when no
// ancestor is one.
FeatureTypeTabOwner *ownerAmong(QObject *object)
{
    for (; object; object = object->parent()) {
        if (auto *owner = dynamic_cast<FeatureTypeTabOwner *>(object))
            return owner;
    }
    return nullptr;
}

QRadioButton *radioButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

UserAttributesTab::UserAttributesTab(const VUXFormat *format, VUXSchema *schema,
                                     ui::param::def::IUIContext *context, QWidget *parent)
    : QWidget(parent)
    , format_(format)
    , schema_(schema)
    , context_(context)
    , owner_(ownerAmong(parent))
{
    // No format counts as a writer here, so the definition group is built without one.
    const bool reader = format && format->isSource();
    if (reader && schema && schema->attributesToReadEnabled())
        buildAttributesToRead();
    if (!reader)
        buildDefinition();

    const QList<int> hidden = reader ? QList<int>{Column::ValueColumn} : QList<int>{};
    table_ = new QVUXUserAttributeTable(format, schema, context, AttributeTypeEditContext::Table,
                                        hidden, {}, this);
    table_->setContentsMargins(0, 0, 0, 0);
    connect(table_, &QVUXAttributeTable::tableDataChanged, this,
            &UserAttributesTab::parameterChanged);

    // This has to wait for the table: buildDefinition only sets the buttons, and the rows that the
    // table holds now must be saved as the definition before the incoming ones replace them.
    if (automatic_ && automatic_->isChecked())
        showInputAttributes();

    auto *layout = new QVBoxLayout(this);
    if (definitionGroup_) {
        layout->addWidget(definitionGroup_);
        updateDefinitionState();
    }
    if (toReadGroup_) {
        layout->addWidget(toReadGroup_);
        table_->setRequireOneExposedAttribute(schema->exposedAttributesOnly());
    }
    auto *tableGroup = new QGroupBox(reader ? tr("Attribute Definition") : QString(), this);
    auto *tableLayout = new QVBoxLayout(tableGroup);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(table_);
    layout->addWidget(tableGroup);
}

void UserAttributesTab::buildAttributesToRead()
{
    toReadGroup_ = new QGroupBox(tr("Attributes to Read"), this);
    allAttributes_ = radioButton("All", tr("All Attributes"), toReadGroup_);
    allAttributes_->setToolTip(
        tr("Read all attributes found when the workspace is run. <br>Actual attributes read may "
           "differ from those in the Attribute Definition table."));
    exposedAttributes_ = radioButton("Selected", tr("Exposed Attributes"), toReadGroup_);
    exposedAttributes_->setToolTip(
        tr("Read only the attributes that are marked as exposed in the Attribute Definition "
           "table"));
    auto *row = new QHBoxLayout(toReadGroup_);
    row->addWidget(allAttributes_);
    row->addWidget(exposedAttributes_);
    row->addStretch(1);
    (schema_->exposedAttributesOnly() ? exposedAttributes_ : allAttributes_)->setChecked(true);

    auto *buttons = new QButtonGroup(this);
    buttons->addButton(allAttributes_, kAllAttributes);
    buttons->addButton(exposedAttributes_, kExposedAttributes);
    // idClicked comes from the user's clicks and not from setChecked, so selecting a button in
    // code triggers neither connection.
    connect(buttons, &QButtonGroup::idClicked, this,
            &UserAttributesTab::attributesToReadButtonClicked);
    connect(buttons, &QButtonGroup::idClicked, this, &UserAttributesTab::parameterChanged);
}

void UserAttributesTab::buildDefinition()
{
    definitionGroup_ = new QGroupBox(tr("Attribute Definition"), this);
    automatic_ = radioButton("UnionOfInputs", tr("Automatic"), definitionGroup_);
    manual_ = radioButton("ManualDefinition", tr("Manual"), definitionGroup_);
    dynamic_ = radioButton("DynamicSchema", tr("Dynamic"), definitionGroup_);
    auto *row = new QHBoxLayout(definitionGroup_);
    row->addWidget(automatic_);
    row->addWidget(manual_);
    row->addWidget(dynamic_);
    row->addStretch(1);

    // Manual is the starting point, and the stored source overrides it only where it can be
    // honoured. Dynamic needs a dynamic schema, at least one schema reader and a format that
    // supports feature type fanout; a schema that is not automatic and misses one of them opens as
    // Manual.
    manual_->setChecked(true);
    if (schema_ && schema_->schemaSource() == AttributeSource::Automatic) {
        automatic_->setChecked(true);
        currentSource_ = AttributeSource::Automatic;
    } else if (schema_ && schema_->getDynamicSchema() && !schema_->getSchemaReaders().isEmpty()
               && format_ && format_->supportsFeatureTypeFanout()) {
        dynamic_->setChecked(true);
        currentSource_ = AttributeSource::Dynamic;
    }

    definitionButtons_ = new QButtonGroup(this);
    definitionButtons_->addButton(automatic_, int(AttributeSource::Automatic));
    definitionButtons_->addButton(manual_, int(AttributeSource::Manual));
    definitionButtons_->addButton(dynamic_, int(AttributeSource::Dynamic));
    // Connected first, so the switch, including a refused Dynamic, is finished when
    // parameterChanged goes out.
    connect(definitionButtons_, &QButtonGroup::idClicked, this,
            &UserAttributesTab::schemaSourceButtonClicked);
    connect(definitionButtons_, &QButtonGroup::idClicked, this,
            &UserAttributesTab::parameterChanged);
}

bool UserAttributesTab::tableMayBeEdited() const
{
    return format_ && format_->writerFeatureTypeEditing();
}

void UserAttributesTab::updateDefinitionState()
{
    dynamic_->setEnabled(format_ && format_->supportsFeatureTypeFanout());
    // Disabled only for a format that has a fixed schema file and does not need definitions.
    definitionGroup_->setEnabled(!format_ || format_->fixedSchemaFile().isEmpty()
                                 || format_->needDefs());
    // Uses the table, so the constructor may call this method only after creating it.
    table_->setEditable(tableMayBeEdited() && !automatic_->isChecked());
}

// Brings the rows, the edit state and the checked button to the given source together.
// setSchemaSource passes false for notifyOtherTabs because the choice came from another page, and
// calling the owner again would send it round once more.
void UserAttributesTab::showSource(AttributeSource source, bool notifyOtherTabs)
{
    switch (source) {
    case AttributeSource::Automatic:
        table_->setEditable(false);
        showInputAttributes();
        automatic_->setChecked(true);
        currentSource_ = AttributeSource::Automatic;
        break;
    case AttributeSource::Manual:
        showDefinition();
        table_->setEditable(tableMayBeEdited());
        manual_->setChecked(true);
        currentSource_ = AttributeSource::Manual;
        break;
    case AttributeSource::Dynamic:
        showDefinition();
        table_->setEditable(tableMayBeEdited());
        // currentSource_ stays as it was: schemaSourceButtonClicked goes back to it when the owner
        // does not grant Dynamic. From Automatic, for example, a refused click ends in Automatic
        // again.
        dynamic_->setChecked(true);
        break;
    }
    if (notifyOtherTabs && owner_)
        owner_->setSchemaSource(source, this);
}

void UserAttributesTab::showInputAttributes()
{
    // Held only once: on a second call the table already shows incoming rows, and saving those
    // would lose the definition.
    if (!heldDefinition_)
        heldDefinition_ = table_->rowRecords();
    table_->updateFromInputSchema();
}

void UserAttributesTab::showDefinition()
{
    if (!heldDefinition_)
        return;
    table_->setRowRecords(*heldDefinition_);
    heldDefinition_.reset();
}

void UserAttributesTab::schemaSourceButtonClicked(int id)
{
    const auto source = AttributeSource(id);
    // showSource calls the owner, and the guard covers the case that this tab is deleted on the
    // way; no member may be touched before the check.
    const QPointer<UserAttributesTab> self(this);
    showSource(source, true);
    if (!self || source != AttributeSource::Dynamic)
        return;
    // Dynamic needs the writer's dynamic schema on; without it the choice goes back.
    if (!owner_ || !owner_->dynamicSchema(this))
        showSource(currentSource_, false);
}

void UserAttributesTab::setSchemaSource(AttributeSource source)
{
    if (definitionGroup_)
        showSource(source, false);
}

void UserAttributesTab::attributesToReadButtonClicked(int id)
{
    table_->setRequireOneExposedAttribute(id == kExposedAttributes);
}

void UserAttributesTab::changeFormat(const VUXFormat *newFormat)
{
    if (!newFormat)
        return;
    format_ = newFormat;
    // The definition held behind the input attributes takes the new format's types too.
    const bool showedInputs = heldDefinition_.has_value();
    // The order counts: the definition goes back into the table, setFormat works on it, and only
    // then may the incoming rows cover it again, which holds the updated definition anew.
    showDefinition();
    table_->setFormat(newFormat);
    if (!definitionGroup_)
        return;
    updateDefinitionState();
    if (showedInputs || (definitionGroup_->isEnabled() && automatic_->isChecked()))
        showInputAttributes();
}

void UserAttributesTab::refreshFromSchema()
{
    if (!schema_)
        return;
    const AttributeSource source = schema_->schemaSource();
    // The held rows predate the schema's present state. Kept, they would make showInputAttributes
    // skip its save and leave the old definition to be applied.
    heldDefinition_.reset();
    if (source == AttributeSource::Automatic) {
        table_->setEditable(false);
        // Loads the stored definition first, so that showInputAttributes has it to hold.
        table_->updateFromSchema();
        showInputAttributes();
        if (automatic_)
            automatic_->setChecked(true);
        currentSource_ = AttributeSource::Automatic;
        return;
    }
    table_->setEditable(tableMayBeEdited());
    if (source == AttributeSource::Dynamic) {
        if (dynamic_)
            dynamic_->setChecked(true);
        currentSource_ = AttributeSource::Dynamic;
    } else {
        if (manual_)
            manual_->setChecked(true);
        currentSource_ = AttributeSource::Manual;
    }
    table_->updateFromSchema();
}

QStringList UserAttributesTab::userAttributes() const
{
    QStringList names;
    for (const AttributeTableRow *row : table_->rows(true)) {
        if (!row->name.isEmpty())
            names << row->name;
    }
    return names;
}

QSet<QString> UserAttributesTab::userAttributeSet() const
{
    const QStringList names = userAttributes();
    return QSet<QString>(names.begin(), names.end());
}

bool UserAttributesTab::dynamicChosen() const
{
    return dynamic_ && dynamic_->isChecked();
}

bool UserAttributesTab::exposedAttributesChosen() const
{
    return exposedAttributes_ && exposedAttributes_->isChecked();
}

void UserAttributesTab::setExposedAttributesChosen(bool exposedOnly)
{
    if (!toReadGroup_)
        return;
    (exposedOnly ? exposedAttributes_ : allAttributes_)->setChecked(true);
}

void UserAttributesTab::resizeTableColumns()
{
    table_->resizeColumnsToContents();
}

bool UserAttributesTab::valid()
{
    QString message;
    if (table_->valid(message))
        return true;
    // The owner is cast across to QWidget to serve as the box's parent; an owner that is no widget
    // gives null, and the box then has no parent.
    QMessageBox::critical(owner_ ? dynamic_cast<QWidget *>(owner_) : this, tr("User Attributes"),
                          message, QMessageBox::Ok);
    return false;
}

const VUXFormat *UserAttributesTab::formatFor(const VUXSchema *schema) const
{
    return owner_ ? owner_->format(schema->getKeyword()) : format_;
}

void UserAttributesTab::applyChanges(VUXSchema *schema, const QStringList *attributesToAdd,
                                     const QStringList *attributesToDelete,
                                     FeatureTypeUserAttrInfo *info)
{
    if (!schema || !info)
        return;
    if (definitionGroup_) {
        // The old source is read from the schema and the new one from the buttons; a reader, which
        // has no such buttons, leaves both fields as they were.
        info->oldAttributeSource = int(schema->schemaSource());
        info->newAttributeSource = int(automatic_->isChecked() ? AttributeSource::Automatic
                                       : dynamic_->isChecked() ? AttributeSource::Dynamic
                                                               : AttributeSource::Manual);
    }
    if (toReadGroup_)
        info->readExposedOnly = exposedAttributes_->isChecked();

    const VUXFormat *format = formatFor(schema);
    const auto encoding = format ? format->getAttrTypeEncoding() : AttributeType::Encoding::Plain;
    // Under Automatic the table shows what arrives; the feature type keeps its own definition.
    QList<const AttributeTableRow *> rows;
    if (heldDefinition_) {
        // The pointers refer into heldDefinition_, which must not change while rows is in use.
        for (const QVUXAttributeTableModel::RowRecord &record : *heldDefinition_)
            rows << &record.row;
    } else {
        for (const AttributeTableRow *row : table_->rows(true))
            rows << row;
    }
    QHash<QString, AttributeType> types;
    QStringList order;
    for (const AttributeTableRow *row : std::as_const(rows)) {
        if (row->name.isEmpty())
            continue;
        // A type that the format cannot read travels as it was stored, rather than dropping
        // the attribute; other feature types get no copy of it.
        const auto type = table_->createAttributeTypeFromRow(row);
        const QString typeText =
            type ? type->getAsString(encoding) : table_->attributeTypeStringFromRow(row);
        info->attrDefs.insert(row->name, {typeText, row->value, 0});
        // Names left out of types are reported as failures by addConvertedAttributes.
        if (type)
            types.insert(row->name, *type);
        order << row->name;
        // Only differences are recorded: a row exposed in both the table and the schema adds
        // nothing.
        if (row->exposed != schema->attributeExposed(row->name))
            info->exposureChanges << FeatureTypeAttrExposure{row->name, row->exposed};
    }

    // attrOrder is filled only here: the row order belongs to the edited feature type and says
    // nothing about another one's.
    if (!attributesToAdd && !attributesToDelete) {
        info->attrOrder = order;
        info->determineAttrs = true;
        return;
    }
    info->determineAttrs = false;
    if (attributesToDelete)
        info->attrsToRemove << *attributesToDelete;
    if (attributesToAdd && format)
        addConvertedAttributes(schema, *attributesToAdd, types, info);
}

void UserAttributesTab::addConvertedAttributes(VUXSchema *schema, const QStringList &names,
                                               const QHash<QString, AttributeType> &types,
                                               FeatureTypeUserAttrInfo *info)
{
    // Not null: applyChanges calls this only after the same lookup gave a format.
    const VUXFormat *target = formatFor(schema);
    const bool sameFormat = format_ && target->format() == format_->format();
    const auto encoding = target->getAttrTypeEncoding();
    const QStringList inUse = schema->getAttrList(true, false);
    // The names in use go along with the requested ones; the result is looked up below by
    // requested name and gives the name to use.
    const QHash<QString, QString> legal = QVUXUserAttributeTableModel::makeLegalAttributeNames(
        target, names, QSet<QString>(inUse.begin(), inUse.end()), false);
    const auto fallback = target->getDataTypeMgr().defaultAttributeType();

    QStringList failures;
    for (const QString &name : names) {
        const QString newName = legal.value(name);
        const auto kept = types.constFind(name);
        // A name without a typed row, or one that no legal name fits, cannot be added.
        if (newName.isEmpty() || kept == types.constEnd()) {
            // A name without a typed row is listed with empty brackets: id becomes "- id []". Both
            // arguments go into one arg call, so a %2 within a name is not taken for a
            // placeholder.
            failures << QString("- %1 [%2]")
                            .arg(name, kept == types.constEnd() ? QString()
                                                                : kept->getAsString(encoding));
            continue;
        }
        QString type;
        // The same format needs no conversion; the type is only written in the target's encoding.
        if (sameFormat) {
            type = kept->getAsString(encoding);
        } else if (const auto converted =
                       format_->getDataTypeMgr().convert(*kept, target->getDataTypeMgr())) {
            type = converted->getAsString(encoding);
        } else {
            // A type that does not convert is listed as a failure, yet the attribute is still
            // added, with the target's default type or, if there is none, an empty type text.
            type = fallback ? fallback->getAsString(encoding) : QString();
            failures << QString("- %1 [%2]").arg(name, kept->getAsString(encoding));
        }
        info->attrsToAdd << FeatureTypeAttrToAddInfo{newName, type, {}, false};
    }
    if (context_ && format_) {
        for (const QString &line :
             QVUXUserAttributeTableModel::conversionReport(*format_, *target, failures))
            context_->logMessage(line, int(QVUXLogLevel::Warning));
    }
}

void UserAttributesTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!attributeToEdit_.isEmpty())
        table_->editAttribute(attributeToEdit_);
    // Cleared so that the next show does not open the editor again.
    attributeToEdit_.clear();
}
