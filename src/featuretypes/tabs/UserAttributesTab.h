#pragma once

#include "featuretypes/attributes/QVUXAttributeTableModel.h"
#include "platform/schema/AttributeType.h"
#include "platform/schema/FeatureTypeChangeRecords.h"
#include "vuxprompter_export.h"

#include <QSet>
#include <QWidget>

#include <optional>

class FeatureTypeTabOwner;
class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QVUXUserAttributeTable;
class VUXFormat;
class VUXSchema;

namespace ui::param::def {
class IUIContext;
}

/// The "User Attributes" page of the feature type editor: the attributes that the feature type
/// defines, and, on a writer, where they come from (the attributes that arrive, the table, or
/// the data at run time); on a reader that offers it, whether all attributes are read or only
/// the exposed ones.
class VUXPROMPTER_EXPORT UserAttributesTab : public QWidget
{
    Q_OBJECT
public:
    UserAttributesTab(const VUXFormat *format, VUXSchema *schema,
                      ui::param::def::IUIContext *context, QWidget *parent = nullptr);

    /// The names of the rows in the view's order.
    QStringList userAttributes() const;
    QSet<QString> userAttributeSet() const;
    bool dynamicChosen() const;
    bool exposedAttributesChosen() const;
    void setExposedAttributesChosen(bool exposedOnly);
    void resizeTableColumns();
    void refreshFromSchema();
    /// The table's verdict; a message box tells the user what is wrong.
    bool valid();
    void setAttributeToEdit(const QString &name) { attributeToEdit_ = name; }
    QVUXUserAttributeTable *table() const { return table_; }

public slots:
    /// Another page chose where the attributes come from.
    void setSchemaSource(AttributeSource source);
    void changeFormat(const VUXFormat *newFormat);
    /// Fills \a info for \a schema: the edited feature type when both lists are null, else one
    /// that gets the named attributes, converted to its own writer's types.
    void applyChanges(VUXSchema *schema, const QStringList *attributesToAdd,
                      const QStringList *attributesToDelete, FeatureTypeUserAttrInfo *info);

signals:
    void parameterChanged();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void schemaSourceButtonClicked(int id);
    void attributesToReadButtonClicked(int id);

private:
    void buildAttributesToRead();
    void buildDefinition();
    void updateDefinitionState();
    void showSource(AttributeSource source, bool notifyOtherTabs);
    void showInputAttributes();
    void showDefinition();
    bool tableMayBeEdited() const;
    const VUXFormat *formatFor(const VUXSchema *schema) const;
    void addConvertedAttributes(VUXSchema *schema, const QStringList &names,
                                const QHash<QString, AttributeType> &types,
                                FeatureTypeUserAttrInfo *info);

    const VUXFormat *format_;
    VUXSchema *schema_;
    ui::param::def::IUIContext *context_;
    QVUXUserAttributeTable *table_ = nullptr;
    FeatureTypeTabOwner *owner_;
    AttributeSource currentSource_ = AttributeSource::Manual;
    QString attributeToEdit_;
    QRadioButton *automatic_ = nullptr;
    QRadioButton *dynamic_ = nullptr;
    QRadioButton *manual_ = nullptr;
    QGroupBox *definitionGroup_ = nullptr;
    QButtonGroup *definitionButtons_ = nullptr;
    QGroupBox *toReadGroup_ = nullptr;
    QRadioButton *allAttributes_ = nullptr;
    QRadioButton *exposedAttributes_ = nullptr;
    /// While the table shows what arrives (Automatic), the definition that it showed before:
    /// what the feature type keeps, and what Manual shows again.
    std::optional<QList<QVUXAttributeTableModel::RowRecord>> heldDefinition_;
};
