#pragma once

#include <QMultiHash>
#include <QString>

#include <cstddef>
#include <iterator>
#include <vector>

namespace ui::param::model {

class Parameter;

/// A form's parameters in their order. Finding, adding and removing one take constant time; the
/// first search regardless of case, or the first rename, also indexes every name once.
///
/// It does not own them. Their names differ, and change only through rename(). A long form holds
/// many: the order is one array, in which a removed parameter leaves a gap until gaps are many,
/// and the names are found through a flat table of places in it, so that a parameter costs no
/// allocation of its own.
class ParameterList
{
public:
    /// Passes over the gaps.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Parameter *;
        using difference_type = std::ptrdiff_t;
        using pointer = Parameter *const *;
        using reference = Parameter *const &;

        const_iterator() = default;
        reference operator*() const { return *at_; }
        const_iterator &operator++()
        {
            at_ = nextAt(at_ + 1, end_);
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator &other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator &other) const { return at_ != other.at_; }

    private:
        friend class ParameterList;
        const_iterator(Parameter *const *at, Parameter *const *end)
            : at_(nextAt(at, end))
            , end_(end)
        {}
        static Parameter *const *nextAt(Parameter *const *at, Parameter *const *end)
        {
            while (at != end && !*at)
                ++at;
            return at;
        }

        Parameter *const *at_ = nullptr;
        Parameter *const *end_ = nullptr;
    };

    const_iterator begin() const { return {order_.data(), order_.data() + order_.size()}; }
    const_iterator end() const
    {
        return {order_.data() + order_.size(), order_.data() + order_.size()};
    }
    int size() const { return count_; }

    /// An exact match wins, even where the letter case is not to matter.
    Parameter *find(const QString &name, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;

    /// Puts the parameter in the place of its namesake, or else last.
    void put(Parameter *parameter);
    /// Puts last a parameter whose name the list does not hold.
    void append(Parameter *parameter);
    /// Makes room for @p count parameters in all.
    void reserve(int count);
    void remove(const QString &name);
    /// The parameter that was called @p oldName is called @p newName now.
    void rename(const QString &oldName, const QString &newName);
    void clear();

private:
    static constexpr int kEmpty = 0;
    static constexpr int kRemoved = -1;

    /// The slot that holds the place of the parameter that is called @p name now, found among
    /// those of @p hashedName; -1 when none does.
    int slotOf(const QString &name, const QString &hashedName) const;
    int slotOf(const QString &name) const { return slotOf(name, name); }
    /// Notes the place under the parameter's name, which the table does not hold.
    void insertSlot(int place);
    /// Makes the table big enough for @p count names, and closes the order's gaps.
    void rebuild(int count);
    /// Makes spellings_ from the names in their order, which is the order they were put in as long
    /// as no name changed; all but @p skipped.
    void indexSpellings(const Parameter *skipped = nullptr) const;

    /// Null where a parameter was removed.
    std::vector<Parameter *> order_;
    int count_ = 0;
    /// A place in order_ plus one, kEmpty or kRemoved; never more than half of them in use.
    std::vector<int> slots_;
    int usedSlots_ = 0;
    /// Case-folded name to names, the latest first. Few forms are ever searched regardless of case,
    /// so the index is made on the first such search, or before the first rename, which would
    /// leave the list's order and the order of the names apart.
    mutable QMultiHash<QString, QString> spellings_;
    mutable bool spellingsIndexed_ = false;
};

} // namespace ui::param::model
