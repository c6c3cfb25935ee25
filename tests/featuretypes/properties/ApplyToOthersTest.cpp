/*
 * Checks how the properties dialog carries chosen settings of the edited feature type over to
 * others. The button opens a form in which targets and properties are picked; pressing OK on the
 * dialog then asks for confirmation, and getChanges() ends up with the record of the edited
 * feature type followed by one for each target. The tests hand those records to
 * applyFeatureTypeChanges() and read the result from the schemas. Each form or message has to be
 * announced before the click that brings it up.
 */
#include "FeatureTypeFixture.h"

#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/Lists.h"
#include "platform/core/Names.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

#include <QPushButton>

using namespace vuxtest;

namespace {

/// A feature type that a workspace lists under a description of its own.
struct Described : QVUXSchema
{
    // Name and description are passed separately, and nothing keeps them unique, so two feature
    // types can share both.
    Described(const VUXFormat *format, const QString &name, const QString &description)
        : QVUXSchema({}, format)
        , description(description)
    {
        setName(name);
    }
    QString getDescription() const override { return description; }
    QString description;
};

// One writer and four feature types on it. first and second have the same name and description, so
// a single entry of the form stands for both. The format is declared ahead of the feature types
// because their initialisers use it, and members are built in the order of declaration.
struct ApplyToOthers : FeatureTypeFixture
{
    /// Chooses in the "Change Multiple Feature Types" form and accepts it.
    static void choose(const QHash<QString, QString> &values)
    {
        // The values are captured by copy: the handler runs after choose() has returned, when a
        // reference to a temporary argument would dangle.
        expectModal<QVUXQueryDialog>([values](QVUXQueryDialog &form) {
            EXPECT_EQ(form.windowTitle(), "Change Multiple Feature Types");
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                ui::param::model::Parameter *parameter = form.query()->parameterByName(it.key());
                // The message names the key, since a misspelt one would otherwise look the same as
                // a parameter the form does not offer.
                ASSERT_TRUE(parameter) << it.key();
                parameter->setValue(it.value());
            }
            screenshot(form);
            clickOk(form);
        });
    }

    const std::unique_ptr<VUXObjFormat> shapefile = writer("SHAPEFILE");
    Described edited{shapefile.get(), "roads", "roads [SHAPEFILE]"};
    Described first{shapefile.get(), "lanes", "lanes [SHAPEFILE]"};
    Described second{shapefile.get(), "lanes", "lanes [SHAPEFILE]"};
    Described third{shapefile.get(), "rivers", "rivers [SHAPEFILE]"};
};

} // namespace

// The button depends on the list of other feature types: an empty list disables it, a single entry
// is enough to enable it.
TEST_F(ApplyToOthers, IsOfferedOnlyWithOtherFeatureTypes)
{
    FeatureTypePropertiesDlg alone(nullptr, &edited, {}, {shapefile.get()}, {}, false, nullptr);
    EXPECT_FALSE(button(alone, "Apply to...")->isEnabled());
    FeatureTypePropertiesDlg dialog(nullptr, &edited, {&first}, {shapefile.get()}, {}, false,
                                    nullptr);
    EXPECT_TRUE(button(dialog, "Apply to...")->isEnabled());
    EXPECT_EQ(dialog.dialogSizeContext(), "SHAPEFILEWriterFeatureTypePropertiesDialog");
}

// The form offers descriptions, not single feature types. Choosing lanes [SHAPEFILE] covers first
// and second, so the message counts 1 while getChanges() holds 3 records: the edited feature type
// and both lanes. rivers was not chosen and stays a point.
TEST_F(ApplyToOthers, CarriesTheChosenPropertiesToEveryFeatureTypeOfTheChosenDescriptions)
{
    edited.setGeometryType("shapefile_polygon");
    first.setGeometryType("shapefile_point");
    second.setGeometryType("shapefile_point");
    third.setGeometryType("shapefile_point");
    FeatureTypePropertiesDlg dialog(nullptr, &edited, {&first, &second, &third}, {shapefile.get()},
                                    {}, false, nullptr);
    show(dialog);
    choose({{"FEAT_TYPES", QVUXListToString({"lanes [SHAPEFILE]"}, " ")}, {"GEOM", "Yes"}});
    click(button(dialog, "Apply to..."));
    // The question comes with OK on the dialog, not with the form, so it is announced between the
    // two clicks.
    expectMessage("Apply property changes to 1 other feature types as well?", "Yes");
    clickOk(dialog);

    ASSERT_EQ(dialog.getChanges().size(), 3);
    for (const auto &record : dialog.getChanges())
        applyFeatureTypeChanges(*record, false);
    EXPECT_EQ(first.getGeometryType(), "shapefile_polygon");
    EXPECT_EQ(second.getGeometryType(), "shapefile_polygon");
    EXPECT_EQ(third.getGeometryType(), "shapefile_point");
    EXPECT_EQ(first.getName(), "lanes") << "no name is carried over";
    // The record does not hold a name at all, so applying it cannot rename the target.
    EXPECT_FALSE(dialog.getChanges()[1]->generalInfo->has(FeatureTypeProperty::Name));
}

// No turns down the changes to the others, not the dialog: it is still accepted, with the one
// record of the edited feature type.
TEST_F(ApplyToOthers, AnsweringNoChangesOnlyTheEditedFeatureType)
{
    FeatureTypePropertiesDlg dialog(nullptr, &edited, {&first}, {shapefile.get()}, {}, false,
                                    nullptr);
    show(dialog);
    // Only GEOM is set. The count of 1 in the message shows that the form starts with the other
    // feature type already chosen.
    choose({{"GEOM", "Yes"}});
    click(button(dialog, "Apply to..."));
    expectMessage("Apply property changes to 1 other feature types as well?", "No");
    clickOk(dialog);
    EXPECT_EQ(dialog.getChanges().size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The attribute name contains a blank, a plus and a percent sign, and has to come out of the form
// as the same single name.
TEST_F(ApplyToOthers, FormatAttributeNamesSurviveBlanksPercentAndPlus)
{
    const QString awkward = "a b+c%d";
    const auto format =
        customWriter({{"WRITER_FORMAT_ATTRIBUTES",
                       QVUXListToString({awkward, "vux_char(10)", "plain", "vux_char(10)"}, ",")}});
    Described shown{format.get(), "roads", "roads [CUSTOM]"};
    Described other{format.get(), "lanes", "lanes [CUSTOM]"};
    shown.addAttr(awkward, "vux_char(10)", true);
    shown.addAttr("plain", "vux_char(10)", true);
    FeatureTypePropertiesDlg dialog(nullptr, &shown, {&other}, {format.get()}, {}, false, nullptr);
    show(dialog);
    // The list is separated by blanks and the name has one of its own; QVUXListToString() writes
    // it so that it still reads as one item.
    choose({{"FORMAT_ATTRIBUTES", QVUXListToString({awkward}, " ")}});
    click(button(dialog, "Apply to..."));
    expectMessage("Apply property changes to 1 other feature types as well?", "Yes");
    clickOk(dialog);
    ASSERT_EQ(dialog.getChanges().size(), 2);
    applyFeatureTypeChanges(*dialog.getChanges()[1], false);
    // Only the chosen attribute arrives; plain was not picked and stays behind.
    EXPECT_EQ(other.getAttrList(false, true), QStringList{awkward});
}

// A cancelled form counts as no choice at all: OK brings no question, and only the edited feature
// type has a record.
TEST_F(ApplyToOthers, CancellingTheChoiceForgetsIt)
{
    FeatureTypePropertiesDlg dialog(nullptr, &edited, {&first}, {shapefile.get()}, {}, false,
                                    nullptr);
    show(dialog);
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &form) { clickCancel(form); });
    click(button(dialog, "Apply to..."));
    clickOk(dialog);
    EXPECT_EQ(dialog.getChanges().size(), 1);
}

// The description breaks into a second line that reads like a directive for the form. The form has
// to keep its own title, and the message has to count the feature type once.
TEST_F(ApplyToOthers, ADescriptionWithALineBreakIsOneChoice)
{
    Described broken{shapefile.get(), "lanes", "lanes\nGUI TITLE hijacked"};
    broken.setGeometryType("shapefile_point");
    edited.setGeometryType("shapefile_polygon");
    FeatureTypePropertiesDlg dialog(nullptr, &edited, {&broken}, {shapefile.get()}, {}, false,
                                    nullptr);
    show(dialog);
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &form) {
        EXPECT_EQ(form.windowTitle(), "Change Multiple Feature Types");
        form.query()->parameterByName("GEOM")->setValue("Yes");
        clickOk(form);
    });
    click(button(dialog, "Apply to..."));
    expectMessage("Apply property changes to 1 other feature types as well?", "Yes");
    clickOk(dialog);
    ASSERT_EQ(dialog.getChanges().size(), 2);
    applyFeatureTypeChanges(*dialog.getChanges()[1], false);
    EXPECT_EQ(broken.getGeometryType(), "shapefile_polygon");
}

// These schemas have no description of their own, and the form lists each by its name with the
// format in brackets. Narrowing the choice to rivers must leave lanes a point, although both
// belong to the same writer.
TEST_F(ApplyToOthers, ListsAndChangesEachFeatureTypeOfOneWriterOnItsOwn)
{
    QVUXSchema shown({}, shapefile.get());
    QVUXSchema lanes({}, shapefile.get());
    QVUXSchema rivers({}, shapefile.get());
    shown.setName("roads");
    lanes.setName("lanes");
    rivers.setName("rivers");
    shown.setGeometryType("shapefile_polygon");
    lanes.setGeometryType("shapefile_point");
    rivers.setGeometryType("shapefile_point");
    FeatureTypePropertiesDlg dialog(nullptr, &shown, {&lanes, &rivers}, {shapefile.get()}, {},
                                    false, nullptr);
    show(dialog);
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &form) {
        ui::param::model::Parameter *featureTypes = form.query()->parameterByName("FEAT_TYPES");
        ASSERT_TRUE(featureTypes);
        // Read before anything is set, so this is the form's initial choice: every other feature
        // type, without the edited roads.
        EXPECT_EQ(QVUXTokenizeLine(featureTypes->value()),
                  (QStringList{"lanes [SHAPEFILE]", "rivers [SHAPEFILE]"}));
        featureTypes->setValue(QVUXListToString({"rivers [SHAPEFILE]"}, " "));
        form.query()->parameterByName("GEOM")->setValue("Yes");
        clickOk(form);
    });
    click(button(dialog, "Apply to..."));
    expectMessage("Apply property changes to 1 other feature types as well?", "Yes");
    clickOk(dialog);
    for (const auto &record : dialog.getChanges())
        applyFeatureTypeChanges(*record, false);
    EXPECT_EQ(rivers.getGeometryType(), "shapefile_polygon");
    EXPECT_EQ(lanes.getGeometryType(), "shapefile_point");
}
