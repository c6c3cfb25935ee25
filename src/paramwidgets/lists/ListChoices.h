#pragma once

#include "platform/paramdef/settings/ChoiceElement.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace ui::param::model {
class ChoiceSet;
class Parameter;
} // namespace ui::param::model

/// Translates between the values of a list parameter and the texts that stand for them.
///
/// Several choices may share a text. It then selects all their values, and is shown only when all
/// of them are chosen.
class ListChoices
{
public:
    ListChoices() = default;
    /// The choice set may be null, and is not kept.
    ListChoices(const ui::param::model::Parameter &parameter,
                const ui::param::model::ChoiceSet *choiceSet);

    /// The text under which one of the definition's choices is listed.
    QString displayText(const ui::param::def::ChoiceElement &choice) const;

    // Each hands back unchanged what it does not know, and gives nothing twice.
    QStringList displayTexts(const QStringList &values) const;
    QStringList values(const QStringList &displayTexts) const;

private:
    struct Choice
    {
        QString value;
        QString text;
    };

    /// For each of \a keys, the \a result of the choices that have it as their \a key.
    QHash<QString, QStringList> lookUp(const QStringList &keys, QString Choice::*key,
                                       QString Choice::*result) const;
    QString offeredKey(const QString &text) const;

    bool localized_ = false;
    /// Empty when every choice reads as its value. They are searched in one pass for all items of a
    /// list, which costs a long list far less than an index would.
    std::vector<Choice> choices_;

    // The choice set's own look-ups search all its elements, which is too slow for a whole list.
    bool caseSensitive_ = true;
    QHash<QString, QString> offeredValues_;
    QHash<QString, QString> offeredTexts_;
};
