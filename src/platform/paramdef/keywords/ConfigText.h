#pragma once

#include "platform/paramdef/settings/ParameterOrConstant.h"

#include <QStringList>

#include <optional>

namespace ui::param::def {

/// Splits outside quotes and leaves every piece as written, so that it can be split again. Unlike
/// in a value list, a quote may open after either "%" or ",": `a,"b%c"%d` has two entries.
QStringList splitConfig(const QString &text, QChar separator);

/// The pieces between "%", as written, without the empty ones.
QStringList configEntries(const QString &config);
/// The unquoted fields between the commas of one entry, which may be quoted as a whole.
QStringList entryFields(const QString &entry);

/// `$[NAME]` names a parameter; any other text is a constant.
ParameterOrConstant toParameterOrConstant(const QString &text);
std::optional<int> toInt(const QString &text);
/// Nothing unless the number is finite.
std::optional<double> toDouble(const QString &text);

/// A configuration read as options: `KEY`, `KEY:value` or `KEY%value`. Values are Qapt-encoded,
/// and of two options with one key the later holds.
class ConfigOptions
{
public:
    explicit ConfigOptions(const QString &config);

    /// Whether @p key is given and not followed by NO.
    bool has(const QString &key) const;
    std::optional<QString> value(const QString &key) const;
    QString text(const QString &key) const { return value(key).value_or(QString()); }
    std::optional<int> number(const QString &key) const { return toInt(text(key)); }
    /// A value whose items are separated by commas.
    std::optional<QStringList> list(const QString &key) const;
    /// The items of each occurrence of @p key.
    QList<QStringList> lists(const QString &key) const;

private:
    QStringList rawValues(const QString &key) const;

    QStringList items_;
};

} // namespace ui::param::def
