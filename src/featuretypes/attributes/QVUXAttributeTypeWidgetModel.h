#pragma once

#include "featuretypes/attributes/QVUXUserAttributeTableModel.h"

/// One attribute type, given as its text, in a single row: the model of an editor for one
/// type's name, width, precision and index type.
class VUXPROMPTER_EXPORT QVUXAttributeTypeWidgetModel : public QVUXUserAttributeTableModel
{
    Q_OBJECT
public:
    QVUXAttributeTypeWidgetModel(const VUXFormat *format, VUXSchema *schema,
                                 const QString &attributeType, AttributeTypeEditContext context,
                                 QObject *parent = nullptr);

protected:
    void setupModelData() override;

private:
    QString attributeType_;
};
