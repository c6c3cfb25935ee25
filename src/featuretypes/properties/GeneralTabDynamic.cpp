// The dynamic schema group of the writer page.

#include "featuretypes/properties/AttributesToRemoveWidget.h"
#include "featuretypes/properties/FeatureTypeProperties.h"
#include "featuretypes/properties/GeneralTabDestination.h"
#include "featuretypes/properties/GeneralTabNames.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FeatureTypeNames.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QSignalBlocker>

using namespace ftpnames;

namespace {

/// The list as it comes back from its encoded form; an empty list stays empty.
QStringList roundTrip(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    // The names are encoded, joined with a space, then split and decoded again, so the list shown
    // in the widget and the list written to the record have both been through the same conversion.
    return QVUXStringToQaptDecodedPartsList(QVUXListToQaptEncodedPartsString(names, " "), " ");
}

} // namespace

// Both the user's toggles and a change from another tab end here. The widgets may be null and are
// checked, but dynamicParameter_, sourcesParameter_ and definitionNameParameter_ are used
// unchecked, so they must exist before the first call. Pass notifyOtherTab as false when the
// change came from another tab, or it would be echoed back to the owner.
void GeneralTabDestination::setDynamicParameters(bool enable, bool notifyOtherTab)
{
    const bool fanout = format_ && format_->supportsFeatureTypeFanout();
    if (dynamicWidget_)
        dynamicWidget_->enableParameter(fanout, {});
    // The group leaves its own switch on; only a writer that fans out can have a dynamic schema.
    if (dynamicBox_)
        dynamicBox_->setEnabled(fanout);
    dynamicParameter_->setValue(QString::fromLatin1(enable ? "YES" : "NO"));
    if (dynamicWidget_) {
        // The parameter already holds the new value, and refreshing the widget may flip the group
        // box. Blocking the box's signals keeps that flip from being taken for a click by the user
        // and starting this method again.
        const QSignalBlocker blocker(dynamicBox_);
        dynamicWidget_->updateFromParameter();
    }
    if (enable && dynamicBox_ && !dynamicBox_->isOpen())
        dynamicBox_->setIsOpen(true);
    updateNameParameter(enable);
    updateGeometryParameter(enable);
    applyPendingVisibility();

    // Switching off leaves the sources, the definition name and the removal list as they are. The
    // schema may still say Dynamic because edits reach it only when they are applied, so that
    // answer is replaced by Manual; any other stored source is passed on unchanged.
    if (!enable) {
        if (notifyOtherTab && owner_ && schema_) {
            const AttributeSource source = schema_->schemaSource();
            owner_->setSchemaSource(
                source == AttributeSource::Dynamic ? AttributeSource::Manual : source, this);
        }
        return;
    }
    updateSchemaSources(true);
    updateSchemaDefinitionName();
    if (attrsToRemoveWidget_ && schema_)
        attrsToRemoveWidget_->setAttributes(
            roundTrip(schema_->getDynamicSchemaDefintion().attrsToRemove()));
    if (notifyOtherTab && owner_)
        owner_->setSchemaSource(AttributeSource::Dynamic, this);
}

void GeneralTabDestination::onDynamicToggled(bool enable)
{
    setDynamicParameters(enable, true);
}

// Case is ignored, so "YES", as written by setDynamicParameters(), and "yes" both switch on; any
// other text, the empty one included, switches off.
void GeneralTabDestination::onDynamicChanged(const QString &newValue)
{
    setDynamicParameters(newValue.compare("yes", Qt::CaseInsensitive) == 0, true);
}

void GeneralTabDestination::onDynamicDisclosureToggled(bool opened)
{
    Q_UNUSED(opened)
    fitGeneralView();
}

void GeneralTabDestination::setSchemaSource(AttributeSource source)
{
    const bool dynamic = source == AttributeSource::Dynamic;
    // Acting only on a real change matters: switching on again would refill the sources,
    // definition name and removal list from the schema and overwrite edits not yet applied.
    if (dynamic != dynamicSchemaChecked())
        setDynamicParameters(dynamic, false);
}

// Fills the sources from the schema's stored readers, or with defaults when switching on with none
// stored. With readers keyed A and B, the default is "SCHEMA_FROM_FIRST_FEATURE A B".
void GeneralTabDestination::updateSchemaSources(bool enable)
{
    QStringList stored = schema_ ? schema_->getSchemaReaders() : QStringList();
    stored.removeAll(QVUXCore::kInactiveString);
    QStringList sources;
    if (enable && stored.isEmpty()) {
        sources << kSchemaFromFirstFeature;
        if (owner_) {
            for (const VUXFormat *reader : owner_->readers())
                sources << reader->keyword();
        }
    } else {
        // Stored entries keep their order, and one that is neither a known reader nor the
        // first-feature marker is dropped. For example, A, Gone and SCHEMA_FROM_FIRST_FEATURE
        // become "A SCHEMA_FROM_FIRST_FEATURE" if no reader answers to Gone.
        for (const QString &entry : std::as_const(stored)) {
            if (const VUXFormat *reader = owner_ ? owner_->reader(entry) : nullptr)
                sources << reader->keyword();
            else if (entry == kSchemaFromFirstFeature)
                sources << entry;
        }
    }
    // applyDynamicChanges() splits this value at spaces again, so an entry must not contain one.
    sourcesParameter_->setValue(sources.join(u' '));
    if (sourcesWidget_)
        sourcesWidget_->updateFromParameter();
}

void GeneralTabDestination::updateSchemaDefinitionName()
{
    const DynamicSchemaInfo definition =
        schema_ ? schema_->getDynamicSchemaDefintion() : DynamicSchemaInfo();
    if (definitionNameWidget_ && definitionNameWidget_->lineEdit())
        definitionNameWidget_->lineEdit()->setDefaultText(
            tr("Default from %1 name above")
                .arg(QVUXFormatFeatureTypeName(format_ ? format_->format() : QString())));
    // Only a fixed name or an attribute expression is shown as text. For the other types the field
    // is left empty, which lets the default text show and is read back as DYN_SCHEMA_PROP_AUTO
    // when applied.
    const int type = definition.schemaDefNameType();
    definitionNameParameter_->setValue(type == DYN_SCHEMA_PROP_FIXED
                                               || type == DYN_SCHEMA_PROP_FROM_ATTRIBUTE
                                           ? definition.schemaDefName()
                                           : QString());
    if (definitionNameWidget_)
        definitionNameWidget_->updateFromParameter();
}

// Only the properties flagged in the record are filled, so its flags must be set before the call.
// Old values come from the schema, which is not changed here, and new ones from the page.
void GeneralTabDestination::applyDynamicChanges(VUXSchema *schema,
                                                FeatureTypeGeneralDestInfo &record)
{
    if (record.has(FeatureTypeProperty::Dynamic)) {
        record.oldDynamic = schema->getDynamicSchema();
        record.newDynamic = dynamicSchemaChecked();
    }
    if (record.has(FeatureTypeProperty::SchemaSources)) {
        record.oldSchemaSources = schema->getSchemaReaders();
        record.newSchemaSources =
            QVUXStringToList(sourcesParameter_->value(), " ", QVUXSplitOption::SkipEmptyItems);
    }
    if (record.has(FeatureTypeProperty::AttrsToRemove)) {
        record.oldAttrsToRemove = schema->getAttributesToRemove();
        record.newAttrsToRemove =
            attrsToRemoveWidget_ ? roundTrip(attrsToRemoveWidget_->attributes()) : QStringList();
    }
    if (!record.has(FeatureTypeProperty::DynamicDefinition))
        return;
    record.oldDynamicSchemaDef = schema->getDynamicSchemaDefintion();
    record.newDynamicSchemaDef = DynamicSchemaInfo();
    // With the dynamic schema off, the new definition stays default-constructed, whatever the
    // fields still hold.
    if (!dynamicSchemaChecked())
        return;
    DynamicSchemaInfo &definition = record.newDynamicSchemaDef;
    // A plain name such as "roads" is FIXED. The expression "@Value(vux_feature_type)" is AUTO,
    // and another one, such as "@Value(kind)", is FROM_ATTRIBUTE.
    if (nameParameter_) {
        const QString name = nameParameter_->value();
        definition.setFeatureTypeName(name);
        if (!nameParameter_->isVariableExpression(false))
            definition.setFeatureTypeNameType(DYN_SCHEMA_PROP_FIXED);
        else
            definition.setFeatureTypeNameType(name == QString(kDynamicName)
                                                  ? DYN_SCHEMA_PROP_AUTO
                                                  : DYN_SCHEMA_PROP_FROM_ATTRIBUTE);
    }
    const QString definitionName = definitionNameParameter_->value();
    definition.setSchemaDefName(definitionName);
    if (definitionNameParameter_->isVariableExpression(false))
        definition.setSchemaDefNameType(DYN_SCHEMA_PROP_FROM_ATTRIBUTE);
    else
        definition.setSchemaDefNameType(definitionName.isEmpty() ? DYN_SCHEMA_PROP_AUTO
                                                                 : DYN_SCHEMA_PROP_FIXED);
    // The geometry field mixes two marker values with real geometry names, so the type is found by
    // comparing with the markers first; anything else counts as FIXED.
    const QString geometry = geometryParameter_ ? geometryParameter_->value() : QString();
    definition.setGeometry(geometry);
    if (geometry == kGeometryFromDefinition)
        definition.setGeometryType(DYN_SCHEMA_PROP_AUTO);
    else if (geometry == kGeometryFromFirstFeature)
        definition.setGeometryType(DYN_SCHEMA_PROP_FIRST_ENCOUNTERED);
    else
        definition.setGeometryType(DYN_SCHEMA_PROP_FIXED);
    definition.setAttrsToRemove(record.newAttrsToRemove);
}
