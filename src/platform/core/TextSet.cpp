/*
 * Implements the set as a hash table with open addressing over two parallel lists, the texts and
 * their hashes. Slots hold positions instead of texts, so growing the table moves no text and
 * hashes none again. Insertion makes room first and then probes, which relies on there always
 * being an empty slot.
 */
#include "platform/core/TextSet.h"

#include <QHash>

#include <bit>

namespace {

// Slot counts must stay powers of two, since probing wraps with a mask of the count less one.
constexpr std::size_t kFewestSlots = 16;

uint hashOf(QStringView text)
{
    // Seeded per process like QHash, so that no definition can be written to collide.
    return qHash(text, uint(qGlobalQHashSeed()));
}

} // namespace

bool TextSet::insert(const QString &text)
{
    return insert(text, hashOf(text));
}

void TextSet::unite(const TextSet &other)
{
    if (isEmpty()) {
        *this = other;
        return;
    }
    reserve(size() + other.size());
    // The stored hashes can be reused because the seed is the same for all sets in the process.
    for (int position = 0; position < other.size(); ++position)
        insert(other.texts_.at(position), other.hashes_[std::size_t(position)]);
}

bool TextSet::insert(const QString &text, uint hash)
{
    // With 16 slots, the ninth insertion asks for 18 and doubles the table to 32.
    if (std::size_t(texts_.size() + 1) * 2 > slots_.size())
        rehash(std::max(kFewestSlots, slots_.size() * 2));
    const std::size_t slot = slotOf(text, hash);
    if (slots_[slot] != 0)
        return false;
    texts_.append(text);
    hashes_.push_back(hash);
    slots_[slot] = int(texts_.size());
    return true;
}

bool TextSet::contains(QStringView text) const
{
    // An empty table must not be probed: its mask would wrap round and index nothing.
    return !slots_.empty() && slots_[slotOf(text, hashOf(text))] != 0;
}

void TextSet::reserve(int count)
{
    texts_.reserve(count);
    hashes_.reserve(std::size_t(count));
    // Room for 10 texts means 20 slots, rounded up to 32.
    const std::size_t wanted = std::bit_ceil(std::size_t(count) * 2);
    if (wanted > slots_.size())
        rehash(std::max(kFewestSlots, wanted));
}

void TextSet::clear()
{
    texts_.clear();
    hashes_.clear();
    slots_.clear();
}

std::size_t TextSet::slotOf(QStringView text, uint hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int position = slots_[slot];
        if (position == 0)
            return slot;
        // Comparing hashes first avoids most text comparisons.
        if (hashes_[std::size_t(position - 1)] == hash && texts_.at(position - 1) == text)
            return slot;
    }
}

void TextSet::rehash(std::size_t slotCount)
{
    slots_.assign(slotCount, 0);
    const std::size_t mask = slotCount - 1;
    for (std::size_t position = 0; position < hashes_.size(); ++position) {
        std::size_t slot = hashes_[position] & mask;
        // The texts are known to differ, so any free slot will do.
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = int(position + 1);
    }
}
