/*
 * Checks the settings for a dynamic schema on a writer's general tab: where the schema comes from,
 * which expression names the feature type and which attributes are removed. The tests set up the
 * schema or toggle the group, read the form by parameter name, and after applyChanges() inspect
 * the record from getChanges(). The last one works on the list of attributes to remove by itself,
 * without an editor.
 */
#include "FeatureTypeFixture.h"

#include "featuretypes/properties/AttributesToRemoveWidget.h"
#include "featuretypes/properties/GeneralTabDestination.h"
#include "featuretypes/properties/GeneralTabNames.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"

#include <QTableView>

using namespace vuxtest;
using namespace ftpnames;

namespace {

struct DynamicSchema : FeatureTypeFixture
{
    // For editors on a writer only: the cast gives null for any other kind of general tab.
    GeneralTabDestination &page(FeatureTypeProperties &editor)
    {
        return *dynamic_cast<GeneralTabDestination *>(editor.generalTab());
    }
    // The name has to be one the general form defines, since the parameter found is used straight
    // away.
    QString value(FeatureTypeProperties &editor, const QString &name)
    {
        return page(editor).generalQuery()->parameterByName(name)->value();
    }
    // Takes the first checkable group and throws if there is none, so the result is never null.
    QVUXDisclosureGroupBox *box(FeatureTypeProperties &editor)
    {
        for (auto *box : editor.findChildren<QVUXDisclosureGroupBox *>()) {
            if (box->isCheckable())
                return box;
        }
        throw std::runtime_error("no dynamic schema group");
    }

    // Members of the fixture outlive the locals of a test body, so no feature type or editor there
    // is left holding a format that is gone.
    const std::unique_ptr<VUXObjFormat> shapefile = writer("SHAPEFILE");
    const std::unique_ptr<VUXObjFormat> csv = reader("CSV2");
    const std::unique_ptr<VUXObjFormat> geojson = reader("GEOJSON");
};

} // namespace

// Checking the group fills in the form: the first feature comes first among the sources, then the
// readers in the order the dialog got them, and the name becomes an expression evaluated for each
// feature.
TEST_F(DynamicSchema, TurningItOnTakesEverySourceAndTheNameFromEachFeature)
{
    auto roads = featureType(shapefile.get(), "roads");
    FeatureTypePropertiesDlg dialog(nullptr, roads.get(), {}, {shapefile.get()},
                                    {csv.get(), geojson.get()}, false, nullptr);
    show(dialog);
    FeatureTypeProperties &editor = *dialog.properties();
    QVUXDisclosureGroupBox *group = box(editor);
    ASSERT_TRUE(group->isEnabled()) << "a shapefile writer fans out";
    EXPECT_FALSE(group->isChecked());
    group->setChecked(true);
    EXPECT_EQ(value(editor, kSources), "SCHEMA_FROM_FIRST_FEATURE CSV2 GEOJSON");
    EXPECT_EQ(value(editor, kNameExpression), "@Value(vux_feature_type)");
    settle();
    screenshot(dialog);

    editor.applyChanges();
    // A cast to a reference throws on a mismatch, so a record of another type ends the test here.
    const auto &general =
        dynamic_cast<const FeatureTypeGeneralDestInfo &>(*editor.getChanges()[0]->generalInfo);
    EXPECT_TRUE(general.newDynamic);
    EXPECT_EQ(general.newSchemaSources,
              (QStringList{"SCHEMA_FROM_FIRST_FEATURE", "CSV2", "GEOJSON"}));
    EXPECT_EQ(general.newDynamicSchemaDef.featureTypeNameType(), DYN_SCHEMA_PROP_AUTO);
    EXPECT_EQ(general.newNameExpression, "@Value(vux_feature_type)");
    // Splitting an empty text can give a list with one empty string, which would stand for an
    // attribute without a name. Both lists must be truly empty.
    EXPECT_TRUE(general.newAttrsToRemove.isEmpty()) << "no empty name appears";
    EXPECT_TRUE(general.newDynamicSchemaDef.attrsToRemove().isEmpty());

    // The name was replaced by an expression when the group was checked, so it has to be
    // remembered to be put back.
    group->setChecked(false);
    EXPECT_EQ(value(editor, kNameExpression), "roads") << "the former name comes back";
}

// Of the four stored sources two remain, in their stored order: <Unused> and LOST match no reader
// of the editor. CSV2 is a known reader but was not stored, so it is not added.
TEST_F(DynamicSchema, StoredSourcesKeepOnlyKnownReaders)
{
    auto roads = featureType(shapefile.get(), "roads");
    roads->setDynamicSchema(true);
    roads->setSchemaReaders({"<Unused>", "GEOJSON", "LOST", "SCHEMA_FROM_FIRST_FEATURE"});
    DynamicSchemaInfo definition;
    definition.setFeatureTypeNameType(DYN_SCHEMA_PROP_FROM_ATTRIBUTE);
    definition.setFeatureTypeName("@Value(class)");
    definition.setSchemaDefNameType(DYN_SCHEMA_PROP_FIRST_ENCOUNTERED);
    // Stored although the definition takes the first one encountered, to show that such a name
    // stays out of the form.
    definition.setSchemaDefName("hidden");
    // The first name contains a blank, so the list has to keep it as one entry on its way through
    // the widget and the record.
    definition.setAttrsToRemove({"a b", "c"});
    roads->setDynamicSchemaDefintion(definition);
    FeatureTypeProperties editor(roads.get(), {}, {shapefile.get()}, {csv.get(), geojson.get()},
                                 false, nullptr, nullptr);
    EXPECT_TRUE(box(editor)->isChecked());
    EXPECT_EQ(value(editor, kSources), "GEOJSON SCHEMA_FROM_FIRST_FEATURE");
    EXPECT_EQ(value(editor, kNameExpression), "@Value(class)");
    EXPECT_EQ(value(editor, kDefinitionName), "") << "first encountered shows no name";
    EXPECT_EQ(page(editor).attributesToRemoveWidget()->attributes(), (QStringList{"a b", "c"}));

    editor.applyChanges();
    const auto &general =
        dynamic_cast<const FeatureTypeGeneralDestInfo &>(*editor.getChanges()[0]->generalInfo);
    EXPECT_EQ(general.newDynamicSchemaDef.featureTypeNameType(), DYN_SCHEMA_PROP_FROM_ATTRIBUTE);
    // First encountered is not written back: with no definition name in the form, the type becomes
    // automatic.
    EXPECT_EQ(general.newDynamicSchemaDef.schemaDefNameType(), DYN_SCHEMA_PROP_AUTO);
    EXPECT_EQ(general.newAttrsToRemove, (QStringList{"a b", "c"}));
}

// Where a writer does not fan out, the feature type's name cannot differ from feature to feature,
// so the group is disabled and the name takes no attribute reference.
TEST_F(DynamicSchema, AWriterThatDoesNotFanOutOffersNoDynamicSchema)
{
    const auto dxf = writer("ACAD");
    auto layer = featureType(dxf.get(), "walls");
    FeatureTypeProperties editor(layer.get(), {}, {dxf.get()}, {csv.get()}, false, nullptr,
                                 nullptr);
    EXPECT_FALSE(box(editor)->isEnabled());
    EXPECT_FALSE(page(editor).nameWidget()->parameter()->supportsAttributeReference())
        << "the name is a literal";
}

// Opens the builder three times: accepted without an edit, edited and cancelled, edited and
// accepted. Only the last one changes the list, so the signal is counted once in all.
TEST_F(DynamicSchema, TheListBuilderChangesOnlyWhenAccepted)
{
    AttributesToRemoveWidget widget({"a"}, {"a", "b"}, nullptr);
    int changes = 0;
    QObject::connect(&widget, &AttributesToRemoveWidget::valueChanged, [&] { ++changes; });
    expectModal([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Attributes to remove");
        clickOk(dialog);
    });
    widget.showListBuilder();
    EXPECT_EQ(changes, 0);
    expectModal([](QDialog &dialog) {
        auto *table = child<QTableView>(dialog, "attributes-to-remove");
        // Row 1 is the blank row behind a. The text is put straight into the model, so no cell
        // editor has to commit before the dialog closes.
        table->model()->setData(table->model()->index(1, 0), "b");
        clickCancel(dialog);
    });
    widget.showListBuilder();
    EXPECT_EQ(widget.attributes(), QStringList{"a"});
    expectModal([](QDialog &dialog) {
        auto *table = child<QTableView>(dialog, "attributes-to-remove");
        EXPECT_EQ(table->model()->rowCount(), 2) << "a blank row for the next entry";
        table->model()->setData(table->model()->index(1, 0), "b");
        screenshot(dialog);
        clickOk(dialog);
    });
    widget.showListBuilder();
    EXPECT_EQ(widget.attributes(), (QStringList{"a", "b"}));
    EXPECT_EQ(changes, 1);
}
