#pragma once

#include "featuretypes/properties/GeneralTab.h"

class QFormLayout;
class QVUXCheckBox;
class QVUXComboBox;
class QVUXDisclosureGroupBox;
class QVUXLabel;
class QVUXLineEdit;
class QVUXPushButton;

namespace ui::param::model {
class SingleStringValidator;
class StringValidator;
} // namespace ui::param::model

/// The general page of a reader's feature type: its name and qualifier, the reader and the
/// geometries it allows, and whether feature types whose names match a filter are merged into it.
class VUXPROMPTER_EXPORT GeneralTabSource : public GeneralTab
{
    Q_OBJECT

public:
    GeneralTabSource(VUXFormat *format, VUXSchema *schema, ui::param::def::IUIContext *context,
                     QWidget *parent);

    QString qualifiedName() const override;
    void conserveHorizontalSpace() override;
    /// Shows the geometry that the feature type has now.
    virtual void updateGeometry();

public slots:
    /// A reader never changes its format.
    void changeFormat(VUXFormat *format) { Q_UNUSED(format) }
    /// Fills \a record, a FeatureTypeGeneralSourceInfo, for \a schema.
    void applyChanges(VUXSchema *schema, int whichProperties, FeatureTypeGeneralInfo *record);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void loadValues();
    void validateFeatureTypeName();
    void onDetails();
    void setMergeFilter();

    QVUXLabel *caseLabel_;
    QVUXLineEdit *nameEdit_;
    QVUXLineEdit *geometryEdit_;
    QVUXLineEdit *readerEdit_;
    QVUXPushButton *readerHelpButton_;
    QVUXLineEdit *qualifierEdit_;
    QVUXDisclosureGroupBox *mergeBox_;
    QVUXLineEdit *filterEdit_;
    QVUXComboBox *filterTypeCombo_;
    QVUXCheckBox *caseSensitiveCheck_;
    ui::param::model::SingleStringValidator *regexValidator_;
    ui::param::model::StringValidator *savedValidator_ = nullptr;
    QFormLayout *generalLayout_ = nullptr;
    QFormLayout *mergeLayout_ = nullptr;
};
