/*
 * Stores a feature's attributes in two members that must change together: a hash that finds a
 * value by name, and a list of the same names in the order in which they were first set. Setters
 * treat a null text as empty. Getters write into the caller's string and array objects.
 */
#include "platform/core/IVUXFeature.h"

#include "platform/core/QVUXString.h"

#include <algorithm>

IVUXFeature::~IVUXFeature() = default;

void VUXFeature::getFeatureType(IVUXString &featureType) const
{
    featureType.set(featureType_.constData(), unsigned(featureType_.size()));
}

void VUXFeature::setFeatureType(const char *featureType)
{
    featureType_ = featureType ? QByteArray(featureType) : QByteArray();
}

bool VUXFeature::getAttribute(const char *name, IVUXString &value) const
{
    const auto found = values_.constFind(QByteArray(name));
    if (found == values_.cend())
        return false;
    value.set(found->constData(), unsigned(found->size()));
    return true;
}

void VUXFeature::setAttribute(const char *name, const char *value)
{
    const QByteArray key(name);
    if (key.isEmpty())
        return;
    // Setting a known attribute again keeps its place: after a, b, a the sequence is a, b.
    if (!values_.contains(key))
        order_.append(key);
    values_.insert(key, QByteArray(value ? value : ""));
}

bool VUXFeature::removeAttribute(const char *name)
{
    const QByteArray key(name);
    order_.removeAll(key);
    return values_.remove(key) > 0;
}

void VUXFeature::getAllAttributeNames(IVUXStringArray &names) const
{
    // Sorts a copy, so order_ keeps the sequence.
    QList<QByteArray> sorted = order_;
    std::sort(sorted.begin(), sorted.end());
    names.clear();
    for (const QByteArray &name : sorted)
        names.append(name.constData());
}

void VUXFeature::getSequencedAttributeList(IVUXStringArray &names) const
{
    names.clear();
    for (const QByteArray &name : order_)
        names.append(name.constData());
}
