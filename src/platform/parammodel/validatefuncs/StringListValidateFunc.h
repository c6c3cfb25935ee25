#pragma once

#include "platform/core/TextSet.h"
#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace ui::param::model {

/// Accepts the texts of a list, and those that one of its regular expressions matches.
class VUXPLATFORM_EXPORT StringListValidateFunc : public StringValidateFunc
{
public:
    explicit StringListValidateFunc(const QStringList &strings = {});

    void addString(const QString &text);
    void addStrings(const TextSet &texts);
    /// With \a expandLists, a list attribute such as `a{}.b` also admits its elements: `a{3}.b`.
    void addAttributeName(const QString &name, bool expandLists);
    void addRegex(const QRegularExpression &regex);
    /// Forgets the texts and the regular expressions.
    void clear();

    const QStringList &strings() const { return strings_.texts(); }
    const QList<QRegularExpression> &regexes() const { return regexes_; }

    /// What a refusal says.
    void setMessage(const QString &message) { message_ = message; }

    bool operator()(const QString &text, QString &message) const override;

private:
    TextSet strings_;
    QList<QRegularExpression> regexes_;
    QString message_;
};

} // namespace ui::param::model
