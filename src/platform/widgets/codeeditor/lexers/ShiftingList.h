#pragma once

#include <QVector>
#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <vector>

/// Items sorted by their position in a text that is edited here and there, such as the parts that
/// a lexer found. They are kept in chunks, each with a shift that its items' positions take, so
/// that an edit costs the items that it replaces, those of the chunks that it touches, and one
/// addition for each chunk after it: the items behind an edit move without being touched.
///
/// \a Position gives an item's position for reading and writing: `int &operator()(T &)`.
template<typename T, typename Position>
class ShiftingList
{
public:
    qsizetype size() const { return count_; }
    /// The length of the text that the positions lie in.
    int length() const { return length_; }

    /// The item at \a index, with its position in the text.
    T at(qsizetype index) const
    {
        const Chunk &chunk = chunks_[chunkOf(index)];
        return positioned(chunk, chunk.items[size_t(index - chunk.first)]);
    }

    /// The index of the first item for which \a isPast holds, all those for which it holds lying
    /// after those for which it does not.
    template<typename Predicate>
    qsizetype firstWhere(Predicate isPast) const
    {
        const auto [chunk, item] = locate(isPast);
        return chunk < chunks_.size() ? chunks_[chunk].first + qsizetype(item) : count_;
    }

    /// The items from the first for which \a isPast holds on, for as long as \a holds holds.
    template<typename Past, typename Holds>
    QVector<T> run(Past isPast, Holds holds) const
    {
        QVector<T> items;
        auto [c, i] = locate(isPast);
        for (; c < chunks_.size(); ++c, i = 0) {
            const Chunk &chunk = chunks_[c];
            for (; i < chunk.items.size(); ++i) {
                const T item = positioned(chunk, chunk.items[i]);
                if (!holds(item)) {
                    // The next line most likely starts here.
                    lastFound_ = c;
                    lastItem_ = i;
                    return items;
                }
                items.append(item);
            }
        }
        return items;
    }

    QVector<T> slice(qsizetype first, qsizetype last) const
    {
        QVector<T> items;
        if (first >= last)
            return items;
        items.reserve(last - first);
        for (size_t c = chunkOf(first); c < chunks_.size() && chunks_[c].first < last; ++c) {
            const Chunk &chunk = chunks_[c];
            const qsizetype from = std::max(first, chunk.first) - chunk.first;
            const qsizetype to = std::min(last - chunk.first, qsizetype(chunk.items.size()));
            for (qsizetype i = from; i < to; ++i)
                items.append(positioned(chunk, chunk.items[size_t(i)]));
        }
        return items;
    }

    void assign(const QVector<T> &items, int length)
    {
        chunks_ = cut(std::vector<T>(items.cbegin(), items.cend()));
        length_ = length;
        count();
    }

    /// The items from \a first to before \a last are replaced by \a items, and the text is now
    /// \a length long. The items after \a last lie behind the edit and move with it.
    void replace(qsizetype first, qsizetype last, const QVector<T> &items, int length)
    {
        const int shift = length - length_;
        length_ = length;
        if (chunks_.empty()) {
            chunks_ = cut(std::vector<T>(items.cbegin(), items.cend()));
            count();
            return;
        }
        // The chunks that hold the first and the last item replaced, or the place of the new ones,
        // become one or more new chunks.
        const size_t begin = chunkOf(std::min(first, count_ - 1));
        const size_t end = chunkOf(std::min(last, count_ - 1));
        std::vector<T> joined;
        joined.reserve(2 * kChunk + size_t(items.size()));
        const Chunk &head = chunks_[begin];
        for (qsizetype i = 0; i < first - head.first; ++i)
            joined.push_back(positioned(head, head.items[size_t(i)]));
        joined.insert(joined.end(), items.cbegin(), items.cend());
        const Chunk &tail = chunks_[end];
        for (auto i = size_t(std::max<qsizetype>(last - tail.first, 0)); i < tail.items.size();
             ++i) {
            T item = positioned(tail, tail.items[i]);
            Position()(item) += shift;
            joined.push_back(item);
        }
        std::vector<Chunk> pieces = cut(std::move(joined));
        // Mostly one chunk takes the place of one.
        const auto replaced = qsizetype(end - begin) + 1;
        const qsizetype common = std::min(replaced, qsizetype(pieces.size()));
        std::move(pieces.begin(), pieces.begin() + common, chunks_.begin() + qsizetype(begin));
        if (replaced > common) {
            chunks_.erase(chunks_.begin() + qsizetype(begin) + common,
                          chunks_.begin() + qsizetype(begin) + replaced);
        } else {
            chunks_.insert(chunks_.begin() + qsizetype(begin) + common,
                           std::make_move_iterator(pieces.begin() + common),
                           std::make_move_iterator(pieces.end()));
        }
        for (size_t c = begin + pieces.size(); c < chunks_.size(); ++c)
            chunks_[c].shift += shift;
        count(begin);
    }

private:
    static constexpr size_t kChunk = 1024;

    struct Chunk
    {
        /// The index of its first item in the whole list.
        qsizetype first = 0;
        int shift = 0;
        std::vector<T> items;
    };

    static T positioned(const Chunk &chunk, T item)
    {
        Position()(item) += chunk.shift;
        return item;
    }

    /// The chunk and the index in it of the first item for which \a isPast holds. Lines are
    /// mostly coloured in turn, so the chunk found last is tried first.
    template<typename Predicate>
    std::pair<size_t, size_t> locate(Predicate isPast) const
    {
        const auto lastIsPast = [&isPast](const Chunk &chunk) {
            return isPast(positioned(chunk, chunk.items.back()));
        };
        size_t c = lastFound_;
        if (c >= chunks_.size() || !lastIsPast(chunks_[c])
            || (c > 0 && lastIsPast(chunks_[c - 1]))) {
            c = size_t(std::partition_point(
                           chunks_.cbegin(), chunks_.cend(),
                           [&lastIsPast](const Chunk &chunk) { return !lastIsPast(chunk); })
                       - chunks_.cbegin());
            if (c == chunks_.size())
                return {c, 0};
        }
        const Chunk &chunk = chunks_[c];
        const auto itemIsPast = [&isPast, &chunk](size_t i) {
            return isPast(positioned(chunk, chunk.items[i]));
        };
        size_t i = lastItem_;
        if (c != lastFound_ || i >= chunk.items.size() || !itemIsPast(i)
            || (i > 0 && itemIsPast(i - 1))) {
            i = size_t(std::partition_point(chunk.items.cbegin(), chunk.items.cend(),
                                            [&isPast, &chunk](const T &each) {
                                                return !isPast(positioned(chunk, each));
                                            })
                       - chunk.items.cbegin());
        }
        lastFound_ = c;
        lastItem_ = i;
        return {c, i};
    }

    /// The chunk that holds the item at \a index.
    size_t chunkOf(qsizetype index) const
    {
        const auto next = std::upper_bound(
            chunks_.cbegin(), chunks_.cend(), index,
            [](qsizetype value, const Chunk &chunk) { return value < chunk.first; });
        return size_t(next - chunks_.cbegin()) - 1;
    }

    /// \a items, with their positions, as chunks of a fair size.
    static std::vector<Chunk> cut(std::vector<T> items)
    {
        std::vector<Chunk> pieces;
        if (items.size() <= 2 * kChunk) {
            if (!items.empty())
                pieces.push_back({0, 0, std::move(items)});
            return pieces;
        }
        for (size_t from = 0; from < items.size(); from += kChunk) {
            const auto to = items.begin() + qsizetype(std::min(items.size(), from + kChunk));
            pieces.push_back({0, 0, std::vector<T>(items.begin() + qsizetype(from), to)});
        }
        return pieces;
    }

    /// Numbers the items of the chunks from \a from on.
    void count(size_t from = 0)
    {
        count_ = from > 0 ? chunks_[from - 1].first + qsizetype(chunks_[from - 1].items.size()) : 0;
        for (size_t c = from; c < chunks_.size(); ++c) {
            chunks_[c].first = count_;
            count_ += qsizetype(chunks_[c].items.size());
        }
    }

    std::vector<Chunk> chunks_;
    mutable size_t lastFound_ = 0;
    mutable size_t lastItem_ = 0;
    qsizetype count_ = 0;
    int length_ = 0;
};
