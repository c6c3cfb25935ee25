/*
 * Turns the schemas read from a dataset into selectable items, and translates between those items
 * and the texts of the line edit. The constructor fills items_ according to the kind of setting
 * and then, for dates, swaps each item for its display form. Along the way it fills two hashes,
 * one for each direction, which itemsFor() and valuesOf() consult.
 */
#include "paramwidgets/datasets/DatasetChoices.h"

#include "platform/paramdef/Parameter.h"
#include "platform/parammodel/DateTimeText.h"

using ui::param::def::ReaderValueSettings;

namespace {

QStringList mapped(QStringList texts, const QHash<QString, QString> &replacements)
{
    // A text without a replacement stays as it is, so what the user typed himself survives the
    // translation.
    for (QString &text : texts)
        text = replacements.value(text, text);
    return texts;
}

} // namespace

DatasetChoices::DatasetChoices(const Schemas &schemas, const ReaderValueSettings &settings,
                               bool areDates)
{
    if (settings.kind == ReaderValueSettings::Kind::AttributeNames) {
        addAttributeNames(schemas);
    } else if (settings.kind == ReaderValueSettings::Kind::AttributeValues) {
        // Without markers both strings are empty: every key then matches, and no display text is
        // looked up.
        const auto markers = settings.markers.value_or(ReaderValueSettings::Markers{});
        addAttributeValues(schemas, markers.value, markers.display);
    } else {
        for (const QVUXReadAllSchemaCommandSchema &schema : schemas)
            items_ << schema.name;
    }
    items_.removeDuplicates();
    if (areDates)
        showAsDates();
}

void DatasetChoices::addAttributeNames(const Schemas &schemas)
{
    for (const QVUXReadAllSchemaCommandSchema &schema : schemas) {
        for (const QString &name : schema.attributeNames) {
            if (!name.startsWith("vux_") && !name.startsWith('*'))
                items_ << name;
        }
    }
}

// With the markers ".v" and ".d", the entries "a.v" = "1" and "a.d" = "One" give the item "1" with
// the display text "One". valuesOf() then turns "1" into "One", and itemsFor() turns "One" back
// into "1".
void DatasetChoices::addAttributeValues(const Schemas &schemas, const QString &valueMarker,
                                        const QString &displayMarker)
{
    for (const QVUXReadAllSchemaCommandSchema &schema : schemas) {
        const QMap<QString, QString> &values = schema.attributeValues;
        for (auto entry = values.begin(); entry != values.end(); ++entry) {
            if (!entry.key().contains(valueMarker))
                continue;
            items_ << *entry;

            const auto display =
                values.find(entry.key().chopped(valueMarker.size()) + displayMarker);
            if (!displayMarker.isEmpty() && display != values.end()) {
                properties_[*entry].displayText = *display;
                valueByItem_.insert(*entry, *display);
                itemByText_.insert(*display, *entry);
            }
        }
    }
}

void DatasetChoices::showAsDates()
{
    properties_.clear();
    for (QString &item : items_) {
        const QString shown = qvux::dateToDisplayFormat(item);
        if (shown == item)
            continue;
        // The order comes from the stored form, since the display form need not sort by time:
        // "20240131" gives 20240131.
        properties_[shown].order = item.toLongLong();
        valueByItem_.insert(shown, item);
        itemByText_.insert(item, shown);
        item = shown;
    }
}

QStringList DatasetChoices::itemsFor(const QStringList &texts) const
{
    return mapped(texts, itemByText_);
}

QStringList DatasetChoices::valuesOf(const QStringList &items) const
{
    return mapped(items, valueByItem_);
}
