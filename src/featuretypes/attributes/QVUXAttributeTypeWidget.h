#pragma once

#include "featuretypes/attributes/AttributeDef.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "platform/paramdef/PublishedParameter.h"

/// An editor of one attribute type, given as its text: a table of one row with the type, its
/// arguments, the index type and the value.
class VUXPROMPTER_EXPORT QVUXAttributeTypeWidget : public QVUXUserAttributeTable
{
    Q_OBJECT
public:
    QVUXAttributeTypeWidget(const VUXFormat *format, VUXSchema *schema,
                            const QString &attributeType, AttributeTypeEditContext editContext,
                            const QList<int> &hiddenColumns, ui::param::def::IUIContext *context,
                            QWidget *parent = nullptr);

    /// Empty when the type text could not be read.
    ftprops::AttributeDef attribute() const;
    QString attributeType() const;
    /// The user parameters made while the value was edited.
    QList<ui::param::def::PublishedParameter> getCreatedParameters() const;

private:
    void setupModel() override;
    void setupView() override;

    QString attributeType_;
};
