#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace ui::param::model {

/// The file in which one context of the DefaultManager keeps its named sets.
class DefaultSetFile
{
public:
    struct Set
    {
        QString name;
        QHash<QString, QString> values;
    };

    struct Contents
    {
        QHash<QString, Set> sets; ///< By identifier.
        QString primaryId;
    };

    explicit DefaultSetFile(const QString &context);

    /// Needs no lock, since the file is only ever replaced whole.
    Contents read() const;
    bool isReadable() const { return parse().has_value(); }
    /// Reads, edits and writes while no other process can. An edit that answers false is dropped.
    bool update(const std::function<bool(Contents &)> &edit) const;

private:
    std::optional<Contents> parse() const;
    bool write(const Contents &contents) const;
    bool setAside() const;

    QString path_;
};

} // namespace ui::param::model
