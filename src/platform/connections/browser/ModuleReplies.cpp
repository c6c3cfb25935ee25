/*
 * append() gathers bytes in buffer_, and next() moves start_ past each line it parses; consumed
 * bytes stay until no whole line is left.
 */
#include "platform/connections/browser/ModuleReplies.h"

#include <QJsonDocument>

void ModuleReplies::append(const QByteArray &bytes)
{
    buffer_ += bytes;
    // Only unread bytes count, and once set, overflowed_ stays so until the object is replaced.
    if (buffer_.size() - start_ > kMaxReplyBytes && buffer_.indexOf('\n', start_) < 0) {
        buffer_.clear();
        start_ = 0;
        overflowed_ = true;
    }
}

std::optional<QJsonObject> ModuleReplies::next()
{
    const qsizetype end = buffer_.indexOf('\n', start_);
    if (end < 0) {
        // Consumed lines are dropped in one go rather than one by one.
        buffer_.remove(0, start_);
        start_ = 0;
        return std::nullopt;
    }
    const QJsonObject reply =
        QJsonDocument::fromJson(QByteArray::fromRawData(buffer_.constData() + start_, end - start_))
            .object();
    start_ = end + 1;
    return reply;
}
