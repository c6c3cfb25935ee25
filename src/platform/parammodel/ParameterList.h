#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <list>

namespace ui::param::model {

class Parameter;

/// A form's parameters in their order. Finding, adding and removing one take constant time; the
/// first search regardless of case, or the first rename, also indexes every name once.
///
/// It does not own them. Their names differ, and change only through rename().
class ParameterList
{
public:
    using const_iterator = std::list<Parameter *>::const_iterator;

    const_iterator begin() const { return order_.begin(); }
    const_iterator end() const { return order_.end(); }
    int size() const { return positions_.size(); }

    /// An exact match wins, even where the letter case is not to matter.
    Parameter *find(const QString &name, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;

    /// Puts the parameter in the place of its namesake, or else last.
    void put(Parameter *parameter);
    /// Puts last a parameter whose name the list does not hold.
    void append(Parameter *parameter);
    /// Makes room for @p count parameters in all.
    void reserve(int count) { positions_.reserve(count); }
    void remove(const QString &name);
    void rename(const QString &oldName, const QString &newName);
    void clear();

private:
    /// Makes spellings_ from the names in their order, which is the order they were put in as long
    /// as no name changed; all but @p skipped.
    void indexSpellings(const Parameter *skipped = nullptr) const;

    std::list<Parameter *> order_;
    QHash<QString, std::list<Parameter *>::iterator> positions_;
    /// Case-folded name to names, the latest first. Few forms are ever searched regardless of case,
    /// so the index is made on the first such search, or before the first rename, which would
    /// leave the list's order and the order of the names apart.
    mutable QMultiHash<QString, QString> spellings_;
    mutable bool spellingsIndexed_ = false;
};

} // namespace ui::param::model
