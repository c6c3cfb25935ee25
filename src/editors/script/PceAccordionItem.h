#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"

namespace ui::param::model {
class Parameter;
}

/// The side-panel list of point-cloud components: x, y and z, the parameter's own components, and
/// a placeholder for a component that the user names.
class PceAccordionItem : public QVUXListViewAccordionItem
{
    Q_OBJECT

public:
    explicit PceAccordionItem(const ui::param::model::Parameter &parameter,
                              QWidget *parent = nullptr);
};
