/*
 * Keeps parameters in one ordered array and finds them by name through an open-addressed table of
 * positions in it. A search probes linearly from the name's hash until it meets an empty slot, so
 * a removal leaves a marker there instead of emptying the slot. rebuild() drops gaps and markers
 * together; it shifts positions, so none may be kept across a call that can reach it. The
 * case-folded index is filled lazily, and append(), remove() and rename() keep it in step from
 * then on.
 */
#include "platform/parammodel/ParameterList.h"

#include "platform/parammodel/Parameter.h"

#include <QHash>

#include <algorithm>

namespace ui::param::model {

namespace {

/// Gaps in the order are closed once there are more of them than this and than parameters.
constexpr int kGapsKept = 32;

uint hashOf(const QString &name)
{
    return qHash(name, uint(qGlobalQHashSeed()));
}

} // namespace

Parameter *ParameterList::find(const QString &name, Qt::CaseSensitivity sensitivity) const
{
    int slot = slotOf(name);
    if (slot < 0 && sensitivity == Qt::CaseInsensitive) {
        indexSpellings();
        // Without a folded match this falls back to the name itself, which misses again and gives
        // null.
        slot = slotOf(spellings_.value(name.toCaseFolded(), name));
    }
    return slot < 0 ? nullptr : order_[slots_[slot] - 1];
}

int ParameterList::slotOf(const QString &name, const QString &hashedName) const
{
    if (slots_.empty())
        return -1;
    const std::size_t mask = slots_.size() - 1;
    // Ends because at least half of the slots are empty; removed markers are stepped over.
    for (std::size_t slot = hashOf(hashedName) & mask;; slot = (slot + 1) & mask) {
        const int place = slots_[slot];
        if (place == kEmpty)
            return -1;
        if (place > 0 && order_[place - 1]->name() == name)
            return int(slot);
    }
}

void ParameterList::insertSlot(int place)
{
    // With 16 slots the ninth used slot would exceed half, so append() of a ninth parameter
    // rebuilds for 9 * 2 + 2 = 20, which gives 32 slots.
    if (std::size_t(usedSlots_ + 1) * 2 > slots_.size()) {
        // The rebuilt table holds every parameter of the order, this one too.
        rebuild(count_);
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hashOf(order_[place]->name()) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kEmpty)
            ++usedSlots_;
        // A reused marker was counted when its slot was first filled, so only an empty slot raises
        // usedSlots_.
        if (slots_[slot] <= 0) {
            slots_[slot] = place + 1;
            return;
        }
    }
}

void ParameterList::rebuild(int count)
{
    order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
    std::size_t size = 16;
    // Leaves room for every name within the half-full limit, so that the insertSlot() calls below
    // cannot start another rebuild.
    while (size < std::size_t(std::max(count, count_)) * 2 + 2)
        size *= 2;
    slots_.assign(size, kEmpty);
    usedSlots_ = 0;
    for (int place = 0; place < int(order_.size()); ++place)
        insertSlot(place);
}

void ParameterList::put(Parameter *parameter)
{
    if (const int slot = slotOf(parameter->name()); slot >= 0) {
        order_[slots_[slot] - 1] = parameter;
        return;
    }
    append(parameter);
}

void ParameterList::append(Parameter *parameter)
{
    const QString &name = parameter->name();
    Q_ASSERT(slotOf(name) < 0);
    order_.push_back(parameter);
    ++count_;
    insertSlot(int(order_.size()) - 1);
    if (spellingsIndexed_)
        spellings_.insert(name.toCaseFolded(), name);
}

void ParameterList::reserve(int count)
{
    if (std::size_t(count) * 2 + 2 > slots_.size())
        rebuild(count);
    order_.reserve(count);
}

void ParameterList::remove(const QString &name)
{
    const int slot = slotOf(name);
    if (slot < 0)
        return;
    order_[slots_[slot] - 1] = nullptr;
    slots_[slot] = kRemoved;
    --count_;
    if (spellingsIndexed_)
        spellings_.remove(name.toCaseFolded(), name);
    // With 40 parameters left, 33 gaps stay; 41 are closed. This spreads the cost of compaction
    // over many removals.
    const int gaps = int(order_.size()) - count_;
    if (gaps > kGapsKept && gaps > count_)
        rebuild(count_);
}

void ParameterList::rename(const QString &oldName, const QString &newName)
{
    // The table holds the parameter among the places of its former name.
    int slot = slotOf(newName, oldName);
    if (slot < 0)
        slot = slotOf(oldName);
    if (slot < 0)
        return;
    const int place = slots_[slot] - 1;
    slots_[slot] = kRemoved;
    if (spellingsIndexed_)
        spellings_.remove(oldName.toCaseFolded(), oldName);
    else
        indexSpellings(order_[place]); // The renamed one goes in last, as the latest spelling.
    spellings_.insert(newName.toCaseFolded(), newName);
    // Files the position under the name that the parameter reports now.
    insertSlot(place);
}

void ParameterList::clear()
{
    order_.clear();
    count_ = 0;
    slots_.clear();
    usedSlots_ = 0;
    spellings_.clear();
    spellingsIndexed_ = false;
}

void ParameterList::indexSpellings(const Parameter *skipped) const
{
    if (spellingsIndexed_)
        return;
    spellingsIndexed_ = true;
    for (const Parameter *parameter : *this)
        if (parameter != skipped)
            spellings_.insert(parameter->name().toCaseFolded(), parameter->name());
}

} // namespace ui::param::model
