#pragma once

#include "featuretypes/properties/GeneralTab.h"

#include <QHash>
#include <QPair>

class AttributesToRemoveWidget;
class QVUXComboBox;
class QVUXDisclosureGroupBox;
class QVUXParameter;
class WriterSelectionWidget;

namespace ui::param::model {
class Parameter;
}

/// The general page of a writer's feature type: a small form of its name (or name expression),
/// qualifier, writer, geometry and dynamic schema, above the writer's feature type parameters.
/// Picking another writer rebuilds the parameters and carries name and geometry over.
class VUXPROMPTER_EXPORT GeneralTabDestination : public GeneralTab
{
    Q_OBJECT

public:
    GeneralTabDestination(VUXFormat *format, VUXSchema *schema, ui::param::def::IUIContext *context,
                          QWidget *parent);
    ~GeneralTabDestination() override;

    ui::param::model::Form *generalQuery() const override { return generalForm_.get(); }
    void refreshFromSchema() override;
    void conserveHorizontalSpace() override;
    QString qualifiedName() const override;

    QVUXParameter *nameWidget() const { return nameWidget_; }
    QVUXParameter *qualifierWidget() const { return qualifierWidget_; }
    WriterSelectionWidget *writerPicker() const { return writerPicker_; }
    AttributesToRemoveWidget *attributesToRemoveWidget() const { return attrsToRemoveWidget_; }
    bool dynamicSchemaChecked() const;
    /// Offers the feature type's attributes to the fields that refer to attributes.
    void updateAttributeLists();

signals:
    /// The user picked another writer.
    void formatChanged(VUXFormat *format);

public slots:
    void setFormats(const QList<VUXFormat *> &writers);
    /// The editor's writer changed: rebuilds the page for \a format and emits nothing.
    void changeFormat(VUXFormat *format);
    /// Fills \a record, a FeatureTypeGeneralDestInfo, for \a schema; with the writer among
    /// \a whichProperties it changes the keyword of \a schema at once.
    void applyChanges(VUXSchema *schema, int whichProperties, FeatureTypeGeneralInfo *record,
                      PromptReturn *results = nullptr);
    /// Another tab chose where the attributes come from.
    void setSchemaSource(AttributeSource source);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildGeneralQuery();
    void buildGeneralView();
    void decorateSchemaSources();
    void placeAttributesToRemove();
    void placeWriterPicker();
    void selectNameParameter();
    void updateNameParameter(bool dynamic);
    void updateGeometryParameter(bool dynamic);
    void applyPendingVisibility();
    void fitGeneralView();
    void refreshForFormat();
    void selectWriterInPicker();
    void switchWriter(VUXFormat *format);
    void onFormatChanged(const QString &description);
    void validateFeatureTypeName();
    void onDetails();
    QString legalName(const QString &name) const;

    // The dynamic schema group
    void setDynamicParameters(bool enable, bool notifyOtherTab);
    void onDynamicToggled(bool enable);
    void onDynamicChanged(const QString &newValue);
    void onDynamicDisclosureToggled(bool opened);
    void updateSchemaSources(bool enable);
    void updateSchemaDefinitionName();
    void applyDynamicChanges(VUXSchema *schema, FeatureTypeGeneralDestInfo &record);

    VUXFormat *previousFormat_ = nullptr;
    /// Whether the user picked a writer, rather than the page showing the first as a stand-in.
    bool writerPickedByUser_ = false;
    QVUXParameter *nameWidget_ = nullptr;
    ui::param::model::Parameter *nameParameter_ = nullptr;
    QString savedName_;
    QVUXParameter *plainNameWidget_ = nullptr;
    QVUXParameter *expressionNameWidget_ = nullptr;
    ui::param::model::Parameter *qualifierParameter_ = nullptr;
    QVUXParameter *qualifierWidget_ = nullptr;
    QVUXComboBox *geometryCombo_ = nullptr;
    ui::param::model::Parameter *geometryParameter_ = nullptr;
    QVUXParameter *geometryWidget_ = nullptr;
    WriterSelectionWidget *writerPicker_ = nullptr;
    QVUXDisclosureGroupBox *dynamicBox_ = nullptr;
    QVUXParameter *dynamicWidget_ = nullptr;
    ui::param::model::Parameter *dynamicParameter_ = nullptr;
    ui::param::model::Parameter *sourcesParameter_ = nullptr;
    QVUXParameter *sourcesWidget_ = nullptr;
    ui::param::model::Parameter *definitionNameParameter_ = nullptr;
    QVUXParameter *definitionNameWidget_ = nullptr;
    AttributesToRemoveWidget *attrsToRemoveWidget_ = nullptr;
    std::unique_ptr<ui::param::model::Form> generalForm_;
    QVUXQueryView *generalView_ = nullptr;
    QList<QPair<QVUXParameter *, bool>> pendingVisibility_;
    QHash<QString, QString> modeLabels_;
};
