#pragma once

#include "platform/widgets/selection/QVUXOrderedItemListWidget.h"
#include "vuxplatform_export.h"

/// An ordered list of attributes that asks for the element when a list attribute is ticked.
class VUXPLATFORM_EXPORT QVUXOrderedAttributeListWidget : public QVUXOrderedItemListWidget
{
    Q_OBJECT

public:
    /// @p caption is the title of the question.
    explicit QVUXOrderedAttributeListWidget(const QString &caption, QWidget *parent = nullptr);

protected:
    QString resolveItem(const QString &item) override;

private:
    QString caption_;
};
