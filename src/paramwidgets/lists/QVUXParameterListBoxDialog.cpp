// The part of QVUXParameterListBox that fills and runs the selection dialog.

#include "paramwidgets/lists/QVUXParameterListBox.h"

#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/ValueText.h"
#include "platform/parammodel/validatefuncs/StringListValidateFunc.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/selection/QVUXOrderedAttributeListWidget.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "platform/widgets/selection/QVUXSelectionTreeWidget.h"
#include "util/Icons.h"

#include <QSet>

#include <algorithm>

using namespace ui::param;

namespace {

// A caption of exactly 50 characters still appears in the title, while one of 51 gives the general
// wording.
constexpr int kMaxCaptionInTitle = 50;

/// What was chosen before keeps its place, and the rest follows.
QStringList inPreviousOrder(const QStringList &chosen, const QStringList &previous)
{
    const QSet<QString> isChosen(chosen.begin(), chosen.end());
    QStringList ordered;
    for (const QString &entry : previous) {
        if (isChosen.contains(entry))
            ordered.append(entry);
    }
    // Appending everything is enough, since removeDuplicates keeps the first occurrence. With C, A
    // before and A, B, C chosen, the list grows to C, A, A, B, C and ends as C, A, B.
    ordered.append(chosen);
    ordered.removeDuplicates();
    return ordered;
}

} // namespace

/// What the dialog lists.
struct QVUXParameterListBox::Offer
{
    // Each text stands here once and has its entry in the properties, which add() maintains.
    // Filling either one directly would break that.
    QStringList items;
    IQVUXSelectionWidget::ItemPropertiesMap properties;
    /// That of the group of items that is being added.
    qint64 order = 0;
    bool isTree = false;
    /// Names carry the attribute icon already, so the value of an attribute is spelt out.
    bool namesHaveIcons = false;

    // A text added again keeps its place in the list but takes the newer properties.
    void add(const QString &text, const ItemProperties &item)
    {
        if (!properties.contains(text))
            items.append(text);
        properties.insert(text, item);
    }
};

void QVUXParameterListBox::setCustomPropertyForValue(const QString &value,
                                                     const ItemProperties &properties)
{
    customProperties_.insert(value, properties);
}

QVUXParameterListBox::Offer QVUXParameterListBox::getSelectionModel() const
{
    Offer offer;
    offerChoices(offer);
    offerChoiceSet(offer);
    // Decided before the attribute values are added, so that an attribute name containing the node
    // delimiter cannot turn a flat list into a tree. With "/" as delimiter, a choice "a/b" makes
    // it one.
    offer.isTree = !nodeDelimiter_.isEmpty() && !offer.items.filter(nodeDelimiter_).isEmpty();
    offerAttributeValues(offer);
    return offer;
}

void QVUXParameterListBox::offerChoices(Offer &offer) const
{
    for (const def::ChoiceElement &choice : definition().choices) {
        ItemProperties item = customProperties_.value(choice.value, {.order = offer.order});
        // Custom properties may bring an order of their own. Keeping the highest lets the next
        // group start above it: after custom orders 0 to 4, the choice set gets 5.
        offer.order = std::max(offer.order, item.order);
        if (!choice.icon.isEmpty())
            item.icon = getIcon(choice.icon);
        // Listed by text but looked up above by value, so of choices that share a text the last
        // one sets the properties.
        offer.add(choices_.displayText(choice), item);
    }
}

void QVUXParameterListBox::offerChoiceSet(Offer &offer) const
{
    if (!choiceSet())
        return;
    ++offer.order;
    for (const def::ChoiceElement &element : choiceSet()->elements()) {
        ItemProperties item{.order = offer.order};
        if (!element.icon.isEmpty()) {
            item.icon = getIcon(element.icon);
            offer.namesHaveIcons = definition().choiceSettings.is<def::AttributeSettings>();
        }
        // The display text is listed, while the value behind it is kept as what the item stands
        // for.
        if (offersExposableAttributes())
            item.value = element.value;
        offer.add(element.display(), item);
    }
}

void QVUXParameterListBox::offerAttributeValues(Offer &offer) const
{
    if (!parameter()->supportsAttributeReference())
        return;
    ++offer.order;
    for (const QString &name : parameter()->getAttributes()) {
        // A free name is listed bare, with an icon and the reference as its value. If a choice is
        // already called "Width", the attribute "Width" is listed by its reference instead, and
        // both remain selectable.
        const QString reference = model::attributeReference(name);
        // Under its bare name, an attribute would take the place of a choice that is called so too.
        if (offer.namesHaveIcons || offer.properties.contains(name))
            offer.add(reference, {.order = offer.order});
        else
            offer.add(name, {icon(Icon::AttributeValue), offer.order, reference});
    }
}

// Gives an entry of the current text that the dialog would otherwise lack a place in it. The order
// rises with each call, so such entries come in separate groups, numbered as they occur in the
// text.
void QVUXParameterListBox::offerUnlistedEntry(Offer &offer, const QString &entry) const
{
    QString text = entry;
    ItemProperties item{.order = ++offer.order};
    if (!offer.namesHaveIcons && model::Parameter::extractAttributeFromAtValueExpression(text)) {
        item.icon = icon(Icon::AttributeValue);
        // Keeps the whole expression, as the item's text may now be something shorter.
        item.value = entry;
    } else if (attributeList_ && definition().choiceSettings.attributeSettings().showIcon) {
        item.icon = icon(Icon::AttributeValue);
    } else if (offersExposableAttributes()) {
        // There is always a first item, since displayTexts answers each value with at least one
        // text.
        text = choices_.displayTexts({entry}).first();
    }
    // The text may have changed since the caller's check and may now match an item on offer, whose
    // properties then stay.
    if (!offer.properties.contains(text))
        offer.add(text, item);
}

// Ordering takes precedence over the tree form. The tree branch needs a non-empty nodeDelimiter_
// for front(), which holds because the offer is a tree only if there is one.
IQVUXSelectionWidget *QVUXParameterListBox::createSelectionWidget(bool asTree) const
{
    if (allowOrdering_ && definition().choiceSettings.is<def::AttributeSettings>())
        return new QVUXOrderedAttributeListWidget(parameter()->captionNoColon());
    if (allowOrdering_)
        return new QVUXOrderedItemListWidget;
    if (!asTree)
        return new QVUXSelectionWidget(
            {.singleSelection = singleSelection_, .keepOrder = !parameter()->sorted()});

    auto *tree = new QVUXSelectionTreeWidget({.singleSelection = singleSelection_});
    tree->setNodeDelimiter(nodeDelimiter_.front());
    if (attributeList_)
        tree->setDefaultParentProperties({});
    return tree;
}

QString QVUXParameterListBox::selectionTitle() const
{
    const QString caption = parameter()->captionNoColon();
    if (caption.isEmpty() || caption.size() > kMaxCaptionInTitle)
        return attributeList_ ? tr("Select Attributes") : tr("Select Items");
    return (attributeList_ ? tr("Select '%1' Attributes") : tr("Select '%1' Items")).arg(caption);
}

void QVUXParameterListBox::showListSelection()
{
    doEditDialog(this);
}

bool QVUXParameterListBox::doEditDialog(QWidget *parent)
{
    // An attribute or a conditional value has no items to preselect, so the dialog then starts
    // with nothing chosen.
    const bool isList = parameter()->displayValueType() == ValueType::Literal;
    const QStringList previous = isList ? toSelectionList(lineEdit()->text()) : QStringList();
    Offer offer = getSelectionModel();
    QStringList selected;
    QStringList missing;
    for (const QString &entry : previous) {
        // An entry is added even if the validator rejects it, so that the dialog has an item to
        // mark as missing. Whether it is offered and whether it is accepted are separate
        // questions.
        if (!offer.properties.contains(entry))
            offerUnlistedEntry(offer, entry);
        (itemValidator_->accepts(entry) ? selected : missing).append(entry);
    }

    IQVUXSelectionWidget *widget = createSelectionWidget(offer.isTree);
    widget->setItems(offer.items, offer.properties);
    widget->setInvalidItems(missing, tr("Attribute missing"));
    widget->setSelection(selected);
    if (browseButton()->isVisible())
        browseButton()->setFocus();

    // The dialog runs while this widget may be destroyed. The QPointer turns null in that case, so
    // it is tested before any member is used again.
    const QPointer self(this);
    std::optional<QStringList> chosen = QVUXSelectionDialog(widget, selectionTitle(), parent);
    // With ordering allowed, the sequence from the dialog is itself the user's choice and must not
    // be rearranged.
    if (self && chosen && !allowOrdering_) {
        expandListSelections(*chosen);
        chosen = inPreviousOrder(*chosen, previous);
    }
    if (!self || !chosen)
        return false;
    // An empty list is a result too and clears the value, unlike a dialog that returns none.
    showAsUserInput(*chosen);
    return true;
}
