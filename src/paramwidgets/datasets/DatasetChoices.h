#pragma once

#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/widgets/selection/IQVUXSelectionWidget.h"

namespace ui::param::def {
struct ReaderValueSettings;
}

/// The items that a selection dialog offers for the schemas of a dataset.
class DatasetChoices
{
public:
    using Schemas = QList<QVUXReadAllSchemaCommandSchema>;

    DatasetChoices(const Schemas &schemas, const ui::param::def::ReaderValueSettings &settings,
                   bool areDates);

    QStringList items() const { return items_; }
    IQVUXSelectionWidget::ItemPropertiesMap properties() const { return properties_; }

    /// The items that stand for the texts of the line edit.
    QStringList itemsFor(const QStringList &texts) const;
    /// What is written for the items: the display text of an attribute value, the stored form of a
    /// date.
    QStringList valuesOf(const QStringList &items) const;

private:
    void addAttributeNames(const Schemas &schemas);
    void addAttributeValues(const Schemas &schemas, const QString &valueMarker,
                            const QString &displayMarker);
    void showAsDates();

    QStringList items_;
    IQVUXSelectionWidget::ItemPropertiesMap properties_;
    QHash<QString, QString> valueByItem_;
    QHash<QString, QString> itemByText_;
};
