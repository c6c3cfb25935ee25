#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <list>

namespace ui::param::model {

class Parameter;

/// A form's parameters in their order. Finding, adding and removing one take constant time.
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
    void remove(const QString &name);
    void rename(const QString &oldName, const QString &newName);
    void clear();

private:
    std::list<Parameter *> order_;
    QHash<QString, std::list<Parameter *>::iterator> positions_;
    QMultiHash<QString, QString> spellings_; ///< Case-folded name to names.
};

} // namespace ui::param::model
