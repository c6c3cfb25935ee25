/*
 * Exercises the feature type dialog through the call a host makes, from the feature passed in to
 * the attributes written back. expectModal is given the user's actions before the call, because
 * the call returns only once the dialog has closed. A result of 1 means accepted and 0 means
 * cancelled or no feature, and the feature is then read again to see what reached it. Two tests
 * work beneath the dialog, on the prompt context's attribute list and on change records applied to
 * a schema.
 */
#include "api/FeatureTypeDialogs.h"
#include "api/VUXObjPromptContext.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "featuretypes/properties/FeatureTypeProperties.h"
#include "featuretypes/properties/FeatureTypePropertiesDlg.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/IVUXFeature.h"
#include "platform/core/QVUXString.h"
#include "platform/schema/VUXObjFormat.h"
#include "platform/schema/VUXObjSchema.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace vuxtest;

namespace {

// Returns only the text; whether the attribute was found is not passed on to the caller.
QString attribute(const IVUXFeature &feature, const QString &name)
{
    QVUXString value;
    feature.getAttribute(QVUXString(name).data(), value);
    return value.toQString();
}

/// A feature type "roads" with two attributes, as a host holds it.
void fillRoads(VUXFeature &feature)
{
    feature.setFeatureType("roads");
    feature.setAttribute("name", "char(40)");
    feature.setAttribute("lanes", "short");
    // The vux_ftp_ entries are stored like attributes but describe the feature type itself, so a
    // schema built on this feature lists only name and lanes.
    feature.setAttribute("vux_ftp_keyword", "SHAPEFILE");
    feature.setAttribute("vux_ftp_geometry", "shapefile_arc");
}

} // namespace

TEST(FeaturePromptContext, ListsTheFeaturesOwnAttributesOnce)
{
    // A minimal host feature whose two listings overlap without being equal, which shows how the
    // context merges them.
    struct TwoListings : IVUXFeature
    {
        void getFeatureType(IVUXString &) const override {}
        void setFeatureType(const char *) override {}
        bool getAttribute(const char *, IVUXString &) const override { return false; }
        void setAttribute(const char *, const char *) override {}
        bool removeAttribute(const char *) override { return false; }
        void getAllAttributeNames(IVUXStringArray &names) const override
        {
            // Of these, vux_type and *list{} must be dropped, road also stands in the sequenced
            // list, and VUX_CASE stays because the reserved prefix is matched in lower case only.
            QVUXStringArray({"vux_type", "*list{}", "road", "VUX_CASE"}).toIVUXStringArray(names);
        }
        void getSequencedAttributeList(IVUXStringArray &names) const override
        {
            QVUXStringArray({"lanes", "road"}).toIVUXStringArray(names);
        }
    } feature;
    const VUXObjPromptContext context(&feature);
    // The sequenced names come first and in their own order, then what only the full listing has,
    // with road once. As getAttribute finds nothing, each falls back to varchar(200).
    const QList<vxw::AttributeDef> expected = {
        {"lanes", "varchar(200)"}, {"road", "varchar(200)"}, {"VUX_CASE", "varchar(200)"}};
    EXPECT_EQ(context.getAttributeList(), expected);
    EXPECT_TRUE(VUXObjPromptContext(nullptr).getAttributeList().isEmpty());
}

TEST(FeatureTypeDialog, WritesTheAcceptedChangesIntoTheFeature)
{
    VUXFeature feature;
    fillRoads(feature);
    expectModal<FeatureTypePropertiesDlg>([](FeatureTypePropertiesDlg &dialog) {
        QVUXParameter *name = dialog.properties()->writerFeatureTypeNameParameter();
        ASSERT_TRUE(name);
        EXPECT_EQ(name->parameter()->value(), "roads");
        typeText(name->lineEdit(), "main:roads");
        // Tab leaves the field, so the typed text is finished before its value is read:
        // "main:roads" has by then become "main_roads".
        QTest::keyClick(name->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(name->parameter()->value(), "main_roads") << "a shapefile name holds no colon";
        screenshot(dialog);
        clickOk(dialog);
    });
    // SOURCE,no opens the dialog for a writer; the readers further down pass SOURCE,yes.
    EXPECT_EQ(showFeatureTypePropertiesDlg(nullptr, &feature, "FORMAT_NAME,SHAPEFILE,SOURCE,no", 0),
              1);
    QVUXString featureType;
    feature.getFeatureType(featureType);
    EXPECT_EQ(featureType.toQString(), "main_roads");
    // Only the name was edited, so the attributes and the geometry must come through unchanged.
    EXPECT_EQ(attribute(feature, "name"), "char(40)");
    EXPECT_EQ(attribute(feature, "vux_ftp_geometry"), "shapefile_arc");
}

TEST(FeatureTypeDialog, CancellingLeavesTheFeatureAlone)
{
    VUXFeature feature;
    fillRoads(feature);
    expectModal<FeatureTypePropertiesDlg>([](FeatureTypePropertiesDlg &dialog) {
        typeText(dialog.properties()->writerFeatureTypeNameParameter()->lineEdit(), "other");
        clickCancel(dialog);
    });
    EXPECT_EQ(showFeatureTypePropertiesDlg(nullptr, &feature, "FORMAT_NAME,SHAPEFILE", 0), 0);
    QVUXString featureType;
    feature.getFeatureType(featureType);
    EXPECT_EQ(featureType.toQString(), "roads");
    // Without a feature the call returns 0, and no answer is prepared because no dialog should
    // open.
    EXPECT_EQ(showFeatureTypePropertiesDlg(nullptr, nullptr, "FORMAT_NAME,SHAPEFILE", 0), 0);
}

TEST(FeatureTypeDialog, ARecordChangesOnlyWhatItsSideHas)
{
    // A record with destination settings must not change a reader's geometry, nor one with source
    // settings a writer's merge flag. The boolean passed to applyFeatureTypeChanges says which
    // side is meant, true for the reader.
    const auto reader = VUXObjFormat::create("SHAPEFILE", FormatDirection::Reader);
    VUXFeature feature;
    fillRoads(feature);
    VUXObjSchema schema(&feature, reader.get());

    FeatureTypePropsInfo onReader;
    auto dest = std::make_unique<FeatureTypeGeneralDestInfo>();
    // whichProperties names the values that the record really carries. Geometry is marked here, so
    // the old value survives because of the side and not because the change was never requested.
    dest->whichProperties = int(FeatureTypeProperty::Geometry);
    dest->newGeometry = "shapefile_polygon";
    onReader.generalInfo = std::move(dest);
    applyFeatureTypeChanges(onReader, true, &schema);
    EXPECT_EQ(schema.getGeometryType(), "shapefile_arc");

    FeatureTypePropsInfo onWriter;
    auto source = std::make_unique<FeatureTypeGeneralSourceInfo>();
    // The mirror case: Merge is marked and set to true, but the record is applied to the writer's
    // side, so the flag stays false.
    source->whichProperties = int(FeatureTypeProperty::Merge);
    source->newMerge = true;
    onWriter.generalInfo = std::move(source);
    applyFeatureTypeChanges(onWriter, false, &schema);
    EXPECT_FALSE(schema.getMerge());

    FeatureTypePropsInfo nameless;
    // newName is left empty and only the qualifier is set, so the two must be handled apart from
    // each other.
    nameless.generalInfo = std::make_unique<FeatureTypeGeneralDestInfo>();
    nameless.generalInfo->newQualifier = "public";
    applyFeatureTypeChanges(nameless, false, &schema);
    EXPECT_EQ(schema.getName(), "roads") << "an empty new name leaves the name";
    EXPECT_EQ(schema.getNameQualifier(), "public") << "a changed qualifier is not lost";

    // Changes stay in the schema until store writes them to the feature, which is why the
    // attributes are checked only after it.
    schema.store();
    EXPECT_EQ(attribute(feature, "vux_ftp_qualifier"), "public");
    // A second schema, built from the stored feature alone, shows that nothing depends on what the
    // first still holds in memory.
    const VUXObjSchema reread(&feature, reader.get());
    EXPECT_EQ(reread.getAttrList(true, false), (QStringList{"name", "lanes"}));
    EXPECT_EQ(reread.getAttrType("lanes"), "short");
}

TEST(FeatureTypeDialog, AnAutomaticSourceIsKeptAndLosesNoAttribute)
{
    VUXFeature feature;
    fillRoads(feature);
    expectModal<FeatureTypePropertiesDlg>([](FeatureTypePropertiesDlg &dialog) {
        dialog.properties()->setIndex(1);
        auto *table = child<QVUXUserAttributeTable>(dialog);
        // The table is read-only while the source is automatic, but its rows must survive: going
        // to manual and back still finds name and lanes.
        click(child<QRadioButton>(dialog, "UnionOfInputs"));
        EXPECT_FALSE(table->isEditable());
        click(child<QRadioButton>(dialog, "ManualDefinition"));
        EXPECT_EQ(dialog.properties()->userAttributes(), (QStringList{"name", "lanes"}));
        click(child<QRadioButton>(dialog, "UnionOfInputs"));
        clickOk(dialog);
    });
    ASSERT_EQ(showFeatureTypePropertiesDlg(nullptr, &feature, "FORMAT_NAME,SHAPEFILE,SOURCE,no", 0),
              1);
    // The source is stored as 0 for UnionOfInputs and, further down, as 1 for ManualDefinition.
    // The attributes are written in both cases, so a later change to manual has something to show.
    EXPECT_EQ(attribute(feature, "vux_ftp_schema_source"), "0");
    EXPECT_EQ(attribute(feature, "name"), "char(40)");
    EXPECT_EQ(attribute(feature, "lanes"), "short");

    // Opened again, the feature type shows its source, and Manual its attributes.
    expectModal<FeatureTypePropertiesDlg>([](FeatureTypePropertiesDlg &dialog) {
        dialog.properties()->setIndex(1);
        EXPECT_TRUE(child<QRadioButton>(dialog, "UnionOfInputs")->isChecked());
        click(child<QRadioButton>(dialog, "ManualDefinition"));
        clickOk(dialog);
    });
    ASSERT_EQ(showFeatureTypePropertiesDlg(nullptr, &feature, "FORMAT_NAME,SHAPEFILE,SOURCE,no", 0),
              1);
    EXPECT_EQ(attribute(feature, "vux_ftp_schema_source"), "1");
    EXPECT_EQ(attribute(feature, "lanes"), "short");
}

TEST(FeatureTypeDialog, ReadersAndWritersWithoutFeatureTypeSettingsOpenAndAccept)
{
    // Reader-only formats, and writers whose feature types have no settings of their own.
    const QString properties[] = {"FORMAT_NAME,XLSXR,SOURCE,yes", "FORMAT_NAME,TOPOJSON,SOURCE,yes",
                                  "FORMAT_NAME,OSM,SOURCE,yes",   "FORMAT_NAME,GEOJSON,SOURCE,yes",
                                  "FORMAT_NAME,CSV2,SOURCE,no",   "FORMAT_NAME,NULL,SOURCE,no"};
    for (const QString &given : properties) {
        VUXFeature feature;
        feature.setFeatureType("parks");
        feature.setAttribute("name", "char(40)");
        expectModal<FeatureTypePropertiesDlg>([&given](FeatureTypePropertiesDlg &dialog) {
            // OK must be enabled before anything is edited, or a format without settings could
            // never be accepted.
            EXPECT_TRUE(dialog.okButton()->isEnabled()) << given.toStdString();
            // Goes through all the tabs, so that a page which cannot cope with the format fails
            // here and not only the first one.
            for (int tab = 0; tab < dialog.properties()->tabWidget()->count(); ++tab)
                dialog.properties()->setIndex(tab);
            screenshot(dialog);
            clickOk(dialog);
        });
        // The temporary from toLocal8Bit lives to the end of the full expression, so the pointer
        // stays valid while the dialog is open.
        EXPECT_EQ(
            showFeatureTypePropertiesDlg(nullptr, &feature, given.toLocal8Bit().constData(), 0), 1)
            << given.toStdString();
        QVUXString featureType;
        feature.getFeatureType(featureType);
        EXPECT_EQ(featureType.toQString(), "parks") << given.toStdString();
        EXPECT_EQ(attribute(feature, "name"), "char(40)") << given.toStdString();
    }
}
