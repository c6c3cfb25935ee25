#pragma once

#include "platform/schema/FeatureTypeChangeRecords.h"
#include "vuxprompter_export.h"

#include <QSet>
#include <QWidget>

class FeatureTypeTabOwner;
class QVUXFormatAttributeTable;
class VUXFormat;
class VUXSchema;

/// The "Format Attributes" page of the feature type editor: which of the attributes that the
/// format supplies the feature type exposes. Its changes are the format attributes to add to
/// the feature type and those to remove.
class VUXPROMPTER_EXPORT FormatAttributesTab : public QWidget
{
    Q_OBJECT
public:
    FormatAttributesTab(const VUXFormat *format, VUXSchema *schema, QWidget *parent = nullptr);

    /// The names of the exposed rows, in the table's order.
    QStringList exposedAttributes() const;
    QSet<QString> exposedAttributeSet() const;
    /// The next show starts editing this attribute's name.
    void setAttributeToEdit(const QString &name) { attributeToEdit_ = name; }
    void setSchemaSource(AttributeSource source);
    void refreshFromSchema();
    QVUXFormatAttributeTable *table() const { return table_; }

public slots:
    void changeFormat(const VUXFormat *newFormat);
    /// Fills \a info for \a schema: the edited feature type when both lists are null, else one
    /// that gets only the named attributes added and removed.
    void applyChanges(VUXSchema *schema, const QStringList *attributesToAdd,
                      const QStringList *attributesToDelete, FeatureTypeFormatAttrInfo *info);

signals:
    void parameterChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const VUXFormat *formatFor(const VUXSchema *schema) const;

    const VUXFormat *format_;
    VUXSchema *schema_;
    QVUXFormatAttributeTable *table_;
    FeatureTypeTabOwner *owner_;
    QString attributeToEdit_;
};
