#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"

/// The side-panel list of raster bands. Each inserts its name and an index to fill in.
class RasterAccordionItem : public QVUXListViewAccordionItem
{
    Q_OBJECT

public:
    explicit RasterAccordionItem(const QStringList &names, QWidget *parent = nullptr);
};
