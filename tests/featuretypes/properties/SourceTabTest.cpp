/*
 * Checks the general page for readers: the merge filter with its type, and the name with its
 * qualifier. The stored settings of a feature type fill the widgets, the validity of the fields
 * decides whether OK is enabled, and the edit ends in a FeatureTypeGeneralSourceInfo with old and
 * new values. A shapefile reader stands for formats with a locked name, and a custom database
 * reader for those whose name and qualifier can be edited.
 */
#include "FeatureTypeFixture.h"

#include "featuretypes/properties/GeneralTabSource.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

using namespace vuxtest;

namespace {

struct SourceTab : FeatureTypeFixture
{
    static std::unique_ptr<VUXObjFormat> editableReader()
    {
        // Built directly rather than with customWriter, which sets the source key to "no" and so
        // could not give a reader.
        QHash<QString, QString> info{{VUXObjFormat::kNameKey, "TABLES"},
                                     {"FORMAT_LONG_NAME", "Tables"},
                                     {"DATASET_TYPE", "DATABASE"},
                                     {"READER_FEATURE_TYPE_EDITING", "yes"},
                                     {VUXObjFormat::kSourceKey, "yes"}};
        return std::make_unique<VUXObjFormat>(info);
    }
};

} // namespace

TEST_F(SourceTab, AnEmptyWildcardFilterShowsAStar)
{
    const auto shapefile = reader("SHAPEFILE");
    auto parks = featureType(shapefile.get(), "parks");
    parks->setMergeFilter({}, MergeFilterType::Wildcard, true);
    FeatureTypeProperties wildcard(parks.get(), {}, {shapefile.get()}, {}, true, nullptr, nullptr);
    EXPECT_EQ(child<QVUXLineEdit>(wildcard, "MergeFilter")->text(), "*");
    // The same empty filter under another type. A new editor is opened after the change, and its
    // field stays empty, since a star would be a literal character in an exact match.
    parks->setMergeFilter({}, MergeFilterType::Exact, true);
    FeatureTypeProperties exact(parks.get(), {}, {shapefile.get()}, {}, true, nullptr, nullptr);
    EXPECT_EQ(child<QVUXLineEdit>(exact, "MergeFilter")->text(), "");
}

TEST_F(SourceTab, ARegularExpressionFilterMustCompile)
{
    const auto shapefile = reader("SHAPEFILE");
    auto parks = featureType(shapefile.get(), "parks");
    parks->setMerge(true);
    // The parenthesis is never closed, so the pattern does not compile.
    parks->setMergeFilter("park(s", MergeFilterType::RegularExpression, true);
    FeatureTypePropertiesDlg dialog(nullptr, parks.get(), {}, {shapefile.get()}, {}, true, nullptr);
    show(dialog);
    QString message;
    // isValid fills message with the reason, and the same failure keeps OK disabled.
    EXPECT_FALSE(dialog.properties()->validatedFields()->isValid(message));
    EXPECT_TRUE(message.startsWith("Invalid regular expression - ")) << message;
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    screenshot(dialog);

    auto *type = child<QVUXComboBox>(dialog, "MergeFilterType");
    // The entries carry the type as an integer, so the lookup needs the cast. As a wildcard the
    // same text is acceptable, and the dialog becomes valid without a change to the filter.
    type->setCurrentIndex(type->findData(int(MergeFilterType::Wildcard)));
    EXPECT_TRUE(dialog.properties()->valid());
    EXPECT_EQ(child<QVUXLineEdit>(dialog, "MergeFilter")->text(), "park(s") << "nothing is lost";
    clickOk(dialog);
    const auto &general =
        dynamic_cast<const FeatureTypeGeneralSourceInfo &>(*dialog.getChanges()[0]->generalInfo);
    EXPECT_TRUE(general.newMerge);
    EXPECT_EQ(general.newFilterType, int(MergeFilterType::Wildcard));
    EXPECT_EQ(general.oldFilterType, int(MergeFilterType::RegularExpression));
}

TEST_F(SourceTab, AFileReaderShowsNoQualifierAndLocksTheName)
{
    const auto shapefile = reader("SHAPEFILE");
    auto parks = featureType(shapefile.get(), "parks");
    // A stored qualifier that the page doesn't show. It must not turn up in the record, neither as
    // the old value nor as the new one.
    parks->setNameQualifier("ignored");
    FeatureTypeProperties editor(parks.get(), {}, {shapefile.get()}, {}, true, nullptr, nullptr);
    // A child of a window that isn't shown counts as invisible, so without this the visibility
    // check below would pass for the wrong reason.
    show(editor);
    EXPECT_FALSE(child<QVUXLineEdit>(editor, "DatabaseUserName")->isVisible());
    EXPECT_FALSE(child<QVUXLineEdit>(editor, "FeatureTypeName")->isEnabled());
    editor.applyChanges();
    const FeatureTypeGeneralInfo &general = *editor.getChanges()[0]->generalInfo;
    EXPECT_EQ(general.oldQualifier, "");
    EXPECT_EQ(general.newQualifier, "");
}

TEST_F(SourceTab, ADatabaseReaderEditsNameAndQualifier)
{
    const auto tables = editableReader();
    auto parks = featureType(tables.get(), "parks");
    parks->setNameQualifier("public");
    FeatureTypePropertiesDlg dialog(nullptr, parks.get(), {}, {tables.get()}, {}, true, nullptr);
    show(dialog);
    auto *name = child<QVUXLineEdit>(dialog, "FeatureTypeName");
    // The name has the focus and is fully selected when the dialog opens, so typing replaces it.
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(name->selectedText(), "parks");
    typeText(child<QVUXLineEdit>(dialog, "DatabaseUserName"), "green");
    typeText(name, "ponds");
    clickOk(dialog);
    const auto &general =
        dynamic_cast<const FeatureTypeGeneralSourceInfo &>(*dialog.getChanges()[0]->generalInfo);
    EXPECT_EQ(general.newName, "ponds");
    EXPECT_EQ(general.oldQualifier, "public");
    EXPECT_EQ(general.newQualifier, "green");
    // The flag is true because this is a reader's feature type. The new qualifier is read back
    // from the feature type after this call.
    applyFeatureTypeChanges(*dialog.getChanges()[0], true);
    EXPECT_EQ(parks->getNameQualifier(), "green");
}

TEST_F(SourceTab, AnUnknownStoredFilterTypeIsRecordedAsExactMatch)
{
    const auto shapefile = reader("SHAPEFILE");
    auto parks = featureType(shapefile.get(), "parks");
    // A type that has no entry in the combo box, which therefore has nothing selected and makes
    // the editor invalid.
    parks->setMergeFilter("p*", MergeFilterType(7), true);
    FeatureTypeProperties editor(parks.get(), {}, {shapefile.get()}, {}, true, nullptr, nullptr);
    EXPECT_EQ(child<QVUXComboBox>(editor, "MergeFilterType")->currentIndex(), -1);
    EXPECT_FALSE(editor.valid()) << "the user has to choose a type";
    // Called directly, without the dialog's OK button, so the changes are gathered although the
    // editor is invalid. With no type selected, the record falls back to an exact match instead of
    // passing on 7 or -1.
    editor.applyChanges();
    const auto &general =
        dynamic_cast<const FeatureTypeGeneralSourceInfo &>(*editor.getChanges()[0]->generalInfo);
    EXPECT_EQ(general.newFilterType, int(MergeFilterType::Exact));
}
