#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

#include <vector>

/// A set of texts that keeps them in the order of their first insertion. It holds each text once,
/// in one list, and finds it through a flat table of positions, so that a set of a million texts
/// costs no allocation for each of them.
///
///     TextSet seen;
///     if (seen.insert(display))
///         ... // the first entry with this text
class VUXPLATFORM_EXPORT TextSet
{
public:
    /// Adds @p text unless the set holds it; answers whether it was added.
    bool insert(const QString &text);
    /// Adds those texts of @p other that the set does not hold, in their order.
    void unite(const TextSet &other);
    bool contains(QStringView text) const;
    /// Makes room for @p count texts in all, so that adding them does not grow the table.
    void reserve(int count);
    void clear();

    bool isEmpty() const { return texts_.isEmpty(); }
    int size() const { return int(texts_.size()); }
    /// In the order in which they were first added.
    const QStringList &texts() const { return texts_; }

private:
    /// The slot that holds @p text, or the empty slot where it would go.
    std::size_t slotOf(QStringView text, uint hash) const;
    bool insert(const QString &text, uint hash);
    void rehash(std::size_t slotCount);

    QStringList texts_;
    std::vector<uint> hashes_;
    /// Positions in texts_ plus one; 0 marks an empty slot. Never more than half full.
    std::vector<int> slots_;
};
