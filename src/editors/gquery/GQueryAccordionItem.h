#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"

/// A side-panel section of sample clauses or queries for the geometry query editor. The first run
/// of capitals in an inserted sample is selected, so that the user types over it.
class GQueryAccordionItem : public QVUXListViewAccordionItem
{
    Q_OBJECT

public:
    GQueryAccordionItem(const QString &title, QWidget *parent = nullptr);

    void addSampleItem(const QString &name, const QString &sample);
};
