/*
 * Checks the two attribute tabs of a feature type editor by building each on a schema, changing
 * its rows or radio buttons, and reading what applyChanges() gathers into an info structure.
 * Handing applyChanges() the edited schema gathers the tab's own feature type, while handing it
 * another schema works out what to add to and remove from that one. Two fixtures hold the formats
 * and schemas, and Owner plays the editor, answering lookups and recording the attribute sources
 * it is told. Schemas and tabs take plain pointers to formats, so a format has to be declared
 * before them and outlive them.
 */
#include "featuretypes/AttributeFixtures.h"
#include "featuretypes/FeatureTypeTabOwner.h"
#include "featuretypes/attributes/QVUXFormatAttributeTable.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "featuretypes/tabs/FormatAttributesTab.h"
#include "featuretypes/tabs/UserAttributesTab.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "support/TestSupport.h"

#include <QRadioButton>

namespace {

/// The editor, as far as the tabs ask it: the formats of the writers, and the dynamic schema.
class Owner : public QWidget, public FeatureTypeTabOwner
{
public:
    // Keyed by the keyword of a feature type. The pointers are borrowed, and the tests keep the
    // formats alive.
    QHash<QString, const VUXFormat *> formats;
    // What dynamicSchema() answers. Switching it between two clicks lets one test see the choice
    // both refused and accepted.
    bool dynamic = false;
    // Sources in the order they were announced, so a comparison also catches a missing or a
    // repeated announcement.
    QList<AttributeSource> toldSources;

    // An unlisted keyword yields null, because value() then returns a default pointer. The cast
    // bridges the const pointers stored here and the non-const one of the interface. Since a test
    // may register a const object, the result must not be used to modify the format.
    VUXFormat *format(const QString &keyword) const override
    {
        return const_cast<VUXFormat *>(formats.value(keyword));
    }
    void setSchemaSource(AttributeSource source, QWidget *) override { toldSources << source; }
    bool dynamicSchema(QWidget *) const override { return dynamic; }
};

// Keeps the order of the additions, so a comparison with a literal list checks the sequence as
// well as the names.
QStringList addedNames(const QList<FeatureTypeAttrToAddInfo> &added)
{
    QStringList names;
    for (const FeatureTypeAttrToAddInfo &info : added)
        names << info.name;
    return names;
}

// Writes the flag straight into the rows instead of clicking in the view. A name that matches no
// row changes nothing and raises no failure.
void expose(QVUXAttributeTable *table, const QString &name, bool exposed)
{
    for (AttributeTableRow *row : table->unsortedRows()) {
        if (row->name == name)
            row->exposed = exposed;
    }
}

// `edited` is the feature type shown in the tab, and `other` starts without attributes as the one
// that changes are applied to. Both point to `reader`, which is declared first and so destroyed
// last.
struct FormatTabs : testing::Test
{
    std::unique_ptr<VUXObjFormat> reader = vuxtest::testFormat(true);
    Owner owner;
    QVUXSchema edited{{}, reader.get()};
    QVUXSchema other{{}, reader.get()};

    void SetUp() override
    {
        owner.formats.insert("TESTFORMAT", reader.get());
        // The last argument marks a format attribute; false makes a user attribute, which this tab
        // leaves alone.
        edited.addAttr("vux_id", "int", true);
        // The name with empty braces stands for the list as a whole, and {0} to {2} are its three
        // elements.
        edited.addAttr("vux_list{}", "text(10)", true);
        edited.addAttr("vux_list{0}", "text(10)", true);
        edited.addAttr("vux_list{1}", "text(10)", true);
        edited.addAttr("vux_list{2}", "text(10)", true);
    }
};

TEST_F(FormatTabs, ExposingAddsAndHidingRemoves)
{
    FormatAttributesTab tab(reader.get(), &edited, &owner);
    expose(tab.table(), "vux_id", false);
    FeatureTypeFormatAttrInfo info;
    tab.applyChanges(&edited, nullptr, nullptr, &info);
    EXPECT_TRUE(info.attrsToAdd.isEmpty()); // the list has all its three elements
    EXPECT_EQ(info.attrsToRemove, QStringList{"vux_id"});

    // `other` lacks the list, so the list is to be added whole. These three attributes probe the
    // removals: with elements 0 to 2 wanted, vux_list{5} is one too many, while the rest are not
    // this list's concern. The hidden vux_id appears in neither result, as `other` never had it.
    other.addAttr("user", "int", false);
    other.addAttr("vux_list{5}", "text(10)", true);
    other.addAttr("elsewhere{4}", "text(10)", true);
    FeatureTypeFormatAttrInfo onOther;
    tab.applyChanges(&other, nullptr, nullptr, &onOther);
    EXPECT_EQ(addedNames(onOther.attrsToAdd),
              (QStringList{"vux_list{}", "vux_list{0}", "vux_list{1}", "vux_list{2}"}));
    EXPECT_EQ(onOther.attrsToAdd.first().type, "text(10)");
    EXPECT_TRUE(onOther.attrsToAdd.first().flag);
    // Only elements of the same list go; another list and a user attribute stay.
    EXPECT_EQ(onOther.attrsToRemove, QStringList{"vux_list{5}"});
}

TEST_F(FormatTabs, AppliesOnlyTheChosenNamesToOtherFeatureTypes)
{
    FormatAttributesTab tab(reader.get(), &edited, &owner);
    expose(tab.table(), "vux_id", false);
    other.addAttr("vux_id", "int", true);
    const QStringList none;
    const QStringList id{"vux_id"};
    FeatureTypeFormatAttrInfo info;
    // The first list limits the attributes to expose and the second those to hide. An empty list
    // means that none were chosen, unlike the null used above, which sets no limit.
    tab.applyChanges(&other, &none, &none, &info);
    EXPECT_TRUE(info.attrsToAdd.isEmpty()); // nor are the list's elements added
    EXPECT_TRUE(info.attrsToRemove.isEmpty());
    // Now vux_id is among the names to hide, and `other` has it, so it is removed.
    tab.applyChanges(&other, &none, &id, &info);
    EXPECT_EQ(info.attrsToRemove, id);

    // A changed element count still reaches a list that the other feature type has.
    const QStringList list{"vux_list{}"};
    // The edited list has elements 0 to 2 and this one has 0 and 7. Choosing vux_list{} therefore
    // adds 1 and 2 and removes 7, even though the list of names to hide is empty: the surplus
    // element goes with the exposed list it belongs to.
    QVUXSchema longer({}, reader.get());
    for (const QString &name : QStringList{"vux_list{}", "vux_list{0}", "vux_list{7}"})
        longer.addAttr(name, "text(10)", true);
    FeatureTypeFormatAttrInfo expanded;
    tab.applyChanges(&longer, &list, &none, &expanded);
    EXPECT_EQ(expanded.attrsToRemove, QStringList{"vux_list{7}"});
    EXPECT_EQ(addedNames(expanded.attrsToAdd), (QStringList{"vux_list{1}", "vux_list{2}"}));
}

TEST_F(FormatTabs, WithoutAFormatNothingIsAdded)
{
    FormatAttributesTab tab(reader.get(), &edited, &owner);
    expose(tab.table(), "vux_id", false);
    // The owner has no format under this keyword and answers null. Without a format the missing
    // list cannot be added, but hiding vux_id needs only its name and still works.
    other.setKeyword("UNKNOWN");
    other.addAttr("vux_id", "int", true);
    FeatureTypeFormatAttrInfo info;
    tab.applyChanges(&other, nullptr, nullptr, &info);
    EXPECT_TRUE(info.attrsToAdd.isEmpty());
    EXPECT_EQ(info.attrsToRemove, QStringList{"vux_id"});
}

TEST_F(FormatTabs, ListsTheExposedAttributes)
{
    FormatAttributesTab tab(reader.get(), &edited, &owner);
    vuxtest::show(owner);
    owner.setGeometry(0, 0, 500, 300);
    // Comes after the owner is resized, because rect() gives the size of that moment.
    tab.setGeometry(owner.rect());
    vuxtest::screenshot(owner);
    // The list counts as one entry here, with its elements 0 to 2 not named separately.
    EXPECT_EQ(tab.exposedAttributes(), (QStringList{"vux_id", "vux_list{}"}));
}

// `edited` is described by pairs of name and type: road is a varchar(40) and area a numeric(12,3).
// It takes the address of `context`, so that has to be declared before it.
struct UserTabs : testing::Test
{
    std::unique_ptr<VUXObjFormat> postgis = vuxtest::writer("POSTGIS");
    std::unique_ptr<VUXObjFormat> shapefile = vuxtest::writer("SHAPEFILE");
    std::unique_ptr<VUXObjFormat> own = vuxtest::testFormat();
    Owner owner;
    vuxtest::PortContext context;
    QVUXSchema edited{{"road", "varchar(40)", "area", "numeric(12,3)"}, postgis.get(), &context};

    void SetUp() override
    {
        owner.formats.insert("POSTGIS", postgis.get());
        owner.formats.insert("SHAPEFILE", shapefile.get());
        owner.formats.insert("TESTFORMAT", own.get());
        // These are the attributes that arrive at the port named below. They share no name with
        // road and area, so a test can tell from the names alone which of the two sets a tab is
        // showing.
        context.ports.insert("in", {{"id", "vux_int32"}, {"name", "vux_varchar(20)"}});
        edited.setPortName("in");
    }
    QRadioButton *radio(const QWidget &tab, const QString &name)
    {
        return vuxtest::child<QRadioButton>(tab, name);
    }
};

TEST_F(UserTabs, AutomaticShowsWhatArrivesReadOnly)
{
    // Set before the tab is built, since the tab takes its initial radio button from the schema.
    edited.setSchemaSource(AttributeSource::Automatic);
    UserAttributesTab tab(postgis.get(), &edited, &context, &owner);
    EXPECT_TRUE(radio(tab, "UnionOfInputs")->isChecked());
    EXPECT_FALSE(tab.table()->isEditable());
    tab.table()->updateFromInputSchema();
    EXPECT_EQ(tab.userAttributes(), (QStringList{"id", "name"}));

    vuxtest::click(radio(tab, "ManualDefinition"));
    EXPECT_TRUE(tab.table()->isEditable());
    vuxtest::click(radio(tab, "UnionOfInputs"));
    EXPECT_FALSE(tab.table()->isEditable());
    // Just the two clicks are announced; the Automatic source that the tab started with is not.
    EXPECT_EQ(owner.toldSources,
              (QList<AttributeSource>{AttributeSource::Manual, AttributeSource::Automatic}));
}

TEST_F(UserTabs, AutomaticKeepsTheDefinitionThatManualShowsAgain)
{
    UserAttributesTab tab(postgis.get(), &edited, &context, &owner);
    // Row 1 is area, as unsortedRows() follows the order of definition. The value is there to show
    // that more than names and types survives the switch of source.
    tab.table()->unsortedRows().at(1)->value = "7";
    vuxtest::click(radio(tab, "UnionOfInputs"));
    EXPECT_EQ(tab.userAttributes(), (QStringList{"id", "name"}));

    // What arrives is no edit of the feature type's own attributes.
    FeatureTypeUserAttrInfo info;
    tab.applyChanges(&edited, nullptr, nullptr, &info);
    // The source is reported as Automatic, yet the definition is still road and area with the
    // value 7, not the id and name on display.
    EXPECT_EQ(info.newAttributeSource, int(AttributeSource::Automatic));
    EXPECT_EQ(info.attrOrder, (QStringList{"road", "area"}));
    EXPECT_EQ(info.attrDefs.value("area").typeText, "numeric(12,3)");
    EXPECT_EQ(info.attrDefs.value("area").value, "7");

    // A writer changed meanwhile converts the definition as well.
    tab.changeFormat(shapefile.get());
    // The writer changed while the arriving attributes were on display. Returning to Manual shows
    // the kept rows converted: numeric(12,3) has become number(12,3) with width and decimals
    // intact, and the 7 is still there.
    vuxtest::click(radio(tab, "ManualDefinition"));
    EXPECT_EQ(tab.userAttributes(), (QStringList{"road", "area"}));
    EXPECT_EQ(tab.table()->unsortedRows().at(1)->value, "7");
    FeatureTypeUserAttrInfo converted;
    tab.applyChanges(&edited, nullptr, nullptr, &converted);
    EXPECT_EQ(converted.attrDefs.value("area").typeText, "number(12,3)");
}

TEST_F(UserTabs, DynamicIsRefusedWhileTheWritersDynamicSchemaIsOff)
{
    QVUXSchema schema({"a", "int"}, own.get());
    UserAttributesTab tab(own.get(), &schema, &context, &owner);
    ASSERT_TRUE(radio(tab, "DynamicSchema")->isEnabled()); // the writer can fan out
    // The owner is told of Dynamic, but its dynamicSchema() still answers false, so the tab falls
    // back to Manual. That fallback is not announced, which is why toldSources holds one entry.
    vuxtest::click(radio(tab, "DynamicSchema"));
    EXPECT_TRUE(radio(tab, "ManualDefinition")->isChecked());
    EXPECT_EQ(owner.toldSources, QList<AttributeSource>{AttributeSource::Dynamic});
    owner.dynamic = true;
    vuxtest::click(radio(tab, "DynamicSchema"));
    EXPECT_TRUE(tab.dynamicChosen());
}

TEST_F(UserTabs, GathersTheEditedFeatureTypeWhole)
{
    UserAttributesTab tab(postgis.get(), &edited, &context, &owner);
    vuxtest::show(tab);
    vuxtest::screenshot(tab);
    FeatureTypeUserAttrInfo info;
    tab.applyChanges(&edited, nullptr, nullptr, &info);
    // Set when the edited feature type itself is gathered. Its attributes then travel in attrOrder
    // and attrDefs, and the lists of additions and removals stay empty.
    EXPECT_TRUE(info.determineAttrs);
    EXPECT_EQ(info.attrOrder, (QStringList{"road", "area"})); // never the blank row
    EXPECT_EQ(info.attrDefs.value("area").typeText, "numeric(12,3)");
    EXPECT_TRUE(info.attrsToAdd.isEmpty());
    EXPECT_TRUE(info.attrsToRemove.isEmpty());
    EXPECT_EQ(info.newAttributeSource, int(AttributeSource::Manual));

    // A damaged type is handed back as it was stored, not dropped.
    edited.setAttrType("area", "numeric(12");
    // A second tab is needed, as the first had read the schema before the type was changed.
    UserAttributesTab damaged(postgis.get(), &edited, &context, &owner);
    FeatureTypeUserAttrInfo kept;
    damaged.applyChanges(&edited, nullptr, nullptr, &kept);
    EXPECT_EQ(kept.attrOrder, (QStringList{"road", "area"}));
    EXPECT_EQ(kept.attrDefs.value("area").typeText, "numeric(12");
}

TEST_F(UserTabs, ApplyingToAnotherWriterConvertsAndReportsTheFailures)
{
    // Road already exists here and differs from road only in case, which makes the names clash for
    // this writer. The new attribute is called road00, while area is free and keeps its name.
    QVUXSchema shapes({"Road", "char(5)"}, shapefile.get(), &context);
    // The owner finds the target's writer by this keyword, and the types are converted for that
    // writer.
    shapes.setKeyword("SHAPEFILE");
    UserAttributesTab tab(postgis.get(), &edited, &context, &owner);
    const QStringList names{"road", "area"};
    FeatureTypeUserAttrInfo info;
    tab.applyChanges(&shapes, &names, nullptr, &info);
    EXPECT_FALSE(info.determineAttrs);
    ASSERT_EQ(info.attrsToAdd.size(), 2);
    EXPECT_EQ(info.attrsToAdd[0], (FeatureTypeAttrToAddInfo{"road00", "char(40)", {}, false}));
    EXPECT_EQ(info.attrsToAdd[1], (FeatureTypeAttrToAddInfo{"area", "number(12,3)", {}, false}));
    EXPECT_TRUE(context.logged.isEmpty());

    QVUXSchema mine({}, own.get());
    mine.setKeyword("TESTFORMAT");
    // The type shape has no counterpart in the target writer. The attribute is still added, as
    // varchar(80), and reported, whereas int converts to int4 and goes unmentioned.
    QVUXSchema withShape({"outline", "shape", "n", "int"}, own.get(), &context);
    UserAttributesTab ownTab(own.get(), &withShape, &context, &owner);
    QVUXSchema target({}, postgis.get(), &context);
    target.setKeyword("POSTGIS");
    const QStringList both{"outline", "n"};
    FeatureTypeUserAttrInfo converted;
    ownTab.applyChanges(&target, &both, nullptr, &converted);
    ASSERT_EQ(converted.attrsToAdd.size(), 2);
    EXPECT_EQ(converted.attrsToAdd[0].type, "varchar(80)");
    EXPECT_EQ(converted.attrsToAdd[1].type, "int4");
    // One report takes five messages: the second names both formats and the fifth is the single
    // attribute that failed, with its original type.
    ASSERT_EQ(context.logged.size(), 5);
    EXPECT_EQ(context.logged[1],
              "List of \"TESTFORMAT\" attributes that failed conversion to \"POSTGIS\" attributes");
    EXPECT_EQ(context.logged[4], "- outline [shape]");
}

TEST_F(UserTabs, AnAttributeWithoutALegalNameIsLeftOutAndReported)
{
    // Derives a writer from SHAPEFILE whose names may have one character. Shortened to fit, road
    // becomes r, which the target already has, and no room is left for a number to tell them
    // apart.
    QHash<QString, QString> info = QVUXFormatMetafile::instance("SHAPEFILE").formatMetafileInfo();
    info.insert(VUXObjFormat::kWriterRulesKey, "ATTRIBUTE_NAME_MAX_LENGTH,1");
    info.insert(VUXObjFormat::kNameKey, "TINY");
    const VUXObjFormat tiny(info);
    owner.formats.insert("TINY", &tiny);
    QVUXSchema target({"r", "long"}, &tiny, &context);
    target.setKeyword("TINY");
    UserAttributesTab tab(postgis.get(), &edited, &context, &owner);
    const QStringList names{"road"};
    FeatureTypeUserAttrInfo added;
    tab.applyChanges(&target, &names, nullptr, &added);
    EXPECT_TRUE(added.attrsToAdd.isEmpty()); // never an attribute named ""
    // The same five-message report as for a failed conversion, so the user learns why the
    // attribute is absent.
    ASSERT_EQ(context.logged.size(), 5);
    EXPECT_EQ(context.logged[4], "- road [varchar(40)]");
}

TEST_F(UserTabs, AReaderMayReadOnlyTheExposedAttributes)
{
    const auto reader = vuxtest::testFormat(true);
    QVUXSchema schema({"a", "int"}, reader.get());
    // Has to come before the tab is built, which then opens with the choice of exposed attributes
    // made.
    schema.setAttributesToRead(true, true);
    UserAttributesTab tab(reader.get(), &schema, &context, &owner);
    EXPECT_TRUE(tab.exposedAttributesChosen());
    EXPECT_TRUE(tab.table()->requireOneExposedAttribute());
    // Reading all attributes lifts the demand for an exposed one, and going back to Selected
    // restores it.
    vuxtest::click(radio(tab, "All"));
    EXPECT_FALSE(tab.table()->requireOneExposedAttribute());
    vuxtest::click(radio(tab, "Selected"));
    EXPECT_TRUE(tab.table()->requireOneExposedAttribute());

    // This hides the only attribute. The message has to be expected before valid() is called, as
    // valid() is what raises it.
    expose(tab.table(), "a", false);
    vuxtest::expectMessage("At least one attribute must be exposed");
    EXPECT_FALSE(tab.valid());
}

} // namespace
