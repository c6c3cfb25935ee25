#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

/// The pending reads of one kind, each under a key: a sheet's name, or one key for a kind that
/// has one read at a time. A newer read under a key aborts the older one, and a read's result is
/// handed back only while it is still pending, so the newest request wins. A request is a struct
/// whose `command` is a shared pointer to the read's command.
///
///     previews_.start({}, id, {command, row}); // aborts the preview read before it
///     if (const auto request = previews_.finish(id)) show(*request);
template<typename Request>
class NewestReads
{
public:
    /// \a receiver is the object whose slots the commands' signals reach.
    explicit NewestReads(QObject *receiver)
        : receiver_(receiver)
    {}

    void start(const QString &key, const QString &id, Request request)
    {
        abort(key);
        byId_.insert(id, std::move(request));
        idOfKey_.insert(key, id);
    }

    /// The request of the read \a id, taken out; nothing when it was aborted or replaced.
    std::optional<Request> finish(const QString &id)
    {
        const auto found = byId_.find(id);
        if (found == byId_.end())
            return std::nullopt;
        Request request = *found;
        byId_.erase(found);
        for (auto it = idOfKey_.begin(); it != idOfKey_.end();)
            it = it.value() == id ? idOfKey_.erase(it) : std::next(it);
        return request;
    }

    void abort(const QString &key)
    {
        const auto found = byId_.find(idOfKey_.take(key));
        if (found == byId_.end())
            return;
        stop(*found);
        byId_.erase(found);
    }

    void abortAll()
    {
        for (const Request &request : std::as_const(byId_))
            stop(request);
        byId_.clear();
        idOfKey_.clear();
    }

    bool isEmpty() const { return byId_.isEmpty(); }
    qsizetype size() const { return byId_.size(); }

private:
    void stop(const Request &request) const
    {
        request.command->disconnect(receiver_);
        request.command->abort();
    }

    QObject *receiver_;
    QHash<QString, Request> byId_;
    QHash<QString, QString> idOfKey_;
};
