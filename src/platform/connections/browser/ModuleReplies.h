#pragma once

#include "vuxplatform_export.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

/// Cuts what a web file system module writes on its reply channel into replies, one JSON object
/// a line, and needs no window or process, so that it can be fed any bytes.
///
///     ModuleReplies replies;
///     replies.append(process.readAllStandardOutput());
///     while (const std::optional<QJsonObject> reply = replies.next())
///         handle(*reply);
class VUXPLATFORM_EXPORT ModuleReplies
{
public:
    /// A reply line longer than this cannot be meant: no listing page comes near it.
    static constexpr qsizetype kMaxReplyBytes = 96 * 1024 * 1024;

    void append(const QByteArray &bytes);
    /// The next whole line as an object; a line that is not one gives an empty object. Nothing
    /// when no line is complete yet.
    std::optional<QJsonObject> next();
    /// Whether more than kMaxReplyBytes wait without an end of line. Such bytes are dropped.
    bool overflowed() const { return overflowed_; }
    bool hasPartialLine() const { return !buffer_.isEmpty(); }

private:
    QByteArray buffer_;
    qsizetype start_ = 0;
    bool overflowed_ = false;
};
