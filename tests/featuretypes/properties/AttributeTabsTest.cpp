/*
 * Checks which attribute tabs the properties editor shows for a writer, and how the tab for user
 * attributes and the group for the dynamic schema keep in step. Each test changes one side, such
 * as the writer, the group or the value dictionary, and reads the effect from the other. Some go
 * through the whole dialog, where the writer can be switched; the rest build the editor directly.
 */
#include "FeatureTypeFixture.h"

#include "featuretypes/properties/GeneralTabDestination.h"
#include "featuretypes/properties/GeneralTabNames.h"
#include "featuretypes/tabs/UserAttributesTab.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"

#include <QRadioButton>
#include <QTabWidget>

using namespace vuxtest;
using namespace ftpnames;

namespace {

struct AttributeTabs : FeatureTypeFixture
{
    // Being checkable is what tells this group from the other disclosure groups. It throws if
    // there is none, so callers can use the pointer without a check.
    static QVUXDisclosureGroupBox *dynamicBox(const QWidget &editor)
    {
        for (auto *box : editor.findChildren<QVUXDisclosureGroupBox *>()) {
            if (box->isCheckable())
                return box;
        }
        throw std::runtime_error("no dynamic schema group");
    }
    static QStringList tabTitles(const FeatureTypeProperties &editor)
    {
        QStringList titles;
        for (int i = 0; i < editor.tabWidget()->count(); ++i)
            titles << editor.tabWidget()->tabText(i);
        return titles;
    }
};

} // namespace

// Switching to the writer that declares no attribute definitions removes the tab for user
// attributes, and switching back puts it in its old place between the other two.
TEST_F(AttributeTabs, AWriterWithoutUserAttributesHasNoSuchTab)
{
    const auto shapefile = writer("SHAPEFILE");
    const auto fixed = customWriter({{VUXObjFormat::kNameKey, "FIXED"},
                                     {VUXObjFormat::kKeywordKey, "FIXED"},
                                     {"DEFLINE_ATTRIBUTES", "no"}});
    auto roads = featureType(shapefile.get(), "roads", {}, {"name", "char(20)"});
    ui::param::def::IUIContext context;
    FeatureTypePropertiesDlg dialog(nullptr, roads.get(), {}, {shapefile.get(), fixed.get()}, {},
                                    false, &context);
    show(dialog);
    FeatureTypeProperties &editor = *dialog.properties();
    EXPECT_EQ(tabTitles(editor),
              (QStringList{"Parameters", "User Attributes", "Format Attributes"}));
    EXPECT_EQ(editor.userAttributes(), QStringList{"name"});

    auto *picker = child<QVUXComboBox>(dialog, "writer-choices");
    // Looks the writer up by the data stored with the item, so neither the order nor the wording
    // of the choices matters.
    picker->setCurrentIndex(picker->findData("FIXED"));
    EXPECT_EQ(tabTitles(editor), (QStringList{"Parameters", "Format Attributes"}));
    picker->setCurrentIndex(picker->findData("SHAPEFILE"));
    EXPECT_EQ(tabTitles(editor),
              (QStringList{"Parameters", "User Attributes", "Format Attributes"}));
    // Index 1 is the tab for user attributes again only because the writer was switched back; with
    // FIXED it would be the format attributes.
    editor.setIndex(1);
    screenshot(dialog);
}

// Each control updates the other, so a change that echoed back could undo the choice that started
// it. The test goes once in each direction: the radio button checks the group, then unchecking the
// group selects the manual definition.
TEST_F(AttributeTabs, TheAttributeSourceAndTheDynamicSchemaFollowEachOther)
{
    const auto shapefile = writer("SHAPEFILE");
    auto roads = featureType(shapefile.get(), "roads", {}, {"name", "char(20)"});
    FeatureTypeProperties editor(roads.get(), {}, {shapefile.get()}, {}, false, nullptr, nullptr);
    show(editor);
    UserAttributesTab *attributes = editor.userAttributesTab();
    ASSERT_TRUE(attributes);
    click(child<QRadioButton>(*attributes, "DynamicSchema"));
    EXPECT_TRUE(dynamicBox(editor)->isChecked()) << "choosing dynamic attributes checks the group";
    EXPECT_TRUE(attributes->dynamicChosen()) << "and the choice does not come back";

    // The schema itself now says dynamic, so a manual choice afterwards can only come from
    // unchecking the group.
    roads->setSchemaSource(AttributeSource::Dynamic);
    dynamicBox(editor)->setChecked(false);
    EXPECT_FALSE(attributes->dynamicChosen()) << "unchecking the group makes them manual";
    EXPECT_TRUE(child<QRadioButton>(*attributes, "ManualDefinition")->isChecked());
}

// The dictionary holds the attributes as one text separated by commas, names and types in turn, so
// appending a name and a type adds a third attribute. The value 2, or 4 contains a comma too and
// must come through in one piece.
TEST_F(AttributeTabs, UserAttributesGoThroughTheValueDictionary)
{
    const auto shapefile = writer("SHAPEFILE");
    auto roads = featureType(shapefile.get(), "roads", {}, {"name", "char(20)", "lanes", "short"});
    roads->setAttributeValue("lanes", "2, or 4");
    FeatureTypeProperties editor(roads.get(), {}, {shapefile.get()}, {}, false, nullptr, nullptr);
    FeatureTypeProperties::Values values = editor.value();
    const FeatureTypeUserAttrInfo &info = *editor.getChanges()[0]->userAttrInfo;
    // An empty order is acceptable only while determineAttrs is set.
    EXPECT_TRUE(info.determineAttrs || !info.attrOrder.isEmpty());
    EXPECT_EQ(info.attrOrder, (QStringList{"name", "lanes"}));

    values[kUserAttributes] += ",width,short";
    // setValue() reaches the schema at once: the checks below read roads without applying any
    // changes first.
    editor.setValue(values);
    EXPECT_EQ(roads->getAttrList(true, false), (QStringList{"name", "lanes", "width"}));
    EXPECT_EQ(roads->attributeValue("lanes"), "2, or 4");
    EXPECT_EQ(editor.userAttributes(), (QStringList{"name", "lanes", "width"}));
}

// Merging overrides the choice of exposed attributes while it is on, but does not forget it:
// unchecking the group brings the choice back.
TEST_F(AttributeTabs, MergingReadsAllAttributesUntilItStops)
{
    const auto shapefile = reader("SHAPEFILE");
    auto parks = featureType(shapefile.get(), "parks", {}, {"name", "char(20)"});
    parks->setAttributesToRead(true, true);
    FeatureTypeProperties editor(parks.get(), {}, {shapefile.get()}, {}, true, nullptr, nullptr);
    UserAttributesTab *attributes = editor.userAttributesTab();
    ASSERT_TRUE(attributes);
    // Set before merging starts, so that there is a choice to override and to restore.
    attributes->setExposedAttributesChosen(true);
    QVUXDisclosureGroupBox *merge = dynamicBox(editor);
    merge->setChecked(true);
    EXPECT_FALSE(attributes->exposedAttributesChosen());
    merge->setChecked(false);
    EXPECT_TRUE(attributes->exposedAttributesChosen());
}
