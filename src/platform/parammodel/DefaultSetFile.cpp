/*
 * Maps a context to one JSON file in the user's presets directory and converts between that file
 * and Contents. parse() tells a missing file, which counts as empty contents, from one that cannot
 * be read, which gives nullopt. read() treats both as empty, while update() uses the difference to
 * move an unreadable file away before it writes a new one.
 */
#include "platform/parammodel/DefaultSetFile.h"

#include "platform/core/Paths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QUrl>

namespace ui::param::model {

namespace {

constexpr int kLockTimeoutMs = 10'000;
constexpr int kLongestFileName = 160;

/// A context is any text, and must not be able to name a path.
QString fileNameFor(const QString &context)
{
    // The dot is escaped on request, as the encoding would leave it alone: "../a" becomes
    // "%2E%2E%2Fa".
    QByteArray name = QUrl::toPercentEncoding(context, {}, ".");
    // A longer name is replaced by its hash of 64 hexadecimal digits, which leaves room for the
    // suffixes added to the path.
    if (name.size() > kLongestFileName)
        name = QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(name) + ".json";
}

// Missing members and values that are not strings read as empty strings.
DefaultSetFile::Set setFromJson(const QJsonObject &object)
{
    DefaultSetFile::Set set{object.value("name").toString(), {}};
    const QJsonObject values = object.value("values").toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        set.values.insert(it.key(), it->toString());
    return set;
}

QJsonObject toJson(const DefaultSetFile::Set &set)
{
    QJsonObject values;
    for (auto it = set.values.begin(); it != set.values.end(); ++it)
        values.insert(it.key(), it.value());
    return {{"name", set.name}, {"values", values}};
}

} // namespace

DefaultSetFile::DefaultSetFile(const QString &context)
    : path_(QVUXUserAppDataDirectory() + "/presets/" + fileNameFor(context))
{}

DefaultSetFile::Contents DefaultSetFile::read() const
{
    return parse().value_or(Contents());
}

bool DefaultSetFile::update(const std::function<bool(Contents &)> &edit) const
{
    QLockFile lock(path_ + ".lock");
    // The directory comes first, because the lock file lies in it and could not be created
    // otherwise.
    if (!QDir().mkpath(QFileInfo(path_).path()) || !lock.tryLock(kLockTimeoutMs))
        return false;

    const std::optional<Contents> stored = parse();
    Contents contents = stored.value_or(Contents());
    // The order matters: a refused edit moves nothing, and a damaged file that cannot be moved
    // away stops the write that would replace it.
    return edit(contents) && (stored || setAside()) && write(contents);
}

std::optional<DefaultSetFile::Contents> DefaultSetFile::parse() const
{
    QFile file(path_);
    if (!file.exists())
        return Contents();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // An empty file ends here too, since it holds no JSON object.
    if (!document.isObject())
        return std::nullopt;

    Contents contents;
    contents.primaryId = document.object().value("primary").toString();
    const QJsonObject sets = document.object().value("sets").toObject();
    for (auto it = sets.begin(); it != sets.end(); ++it)
        contents.sets.insert(it.key(), setFromJson(it->toObject()));
    return contents;
}

bool DefaultSetFile::write(const Contents &contents) const
{
    QJsonObject sets;
    for (auto it = contents.sets.begin(); it != contents.sets.end(); ++it)
        sets.insert(it.key(), toJson(it.value()));
    const QByteArray json =
        QJsonDocument({{"primary", contents.primaryId}, {"sets", sets}}).toJson();

    QSaveFile file(path_);
    // Access is narrowed to the owner before any content is written. The old file stays in place
    // until commit() succeeds.
    return file.open(QIODevice::WriteOnly)
           && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
           && file.write(json) == json.size() && file.flush() && file.commit();
}

/// Keeps a file that cannot be read from being overwritten: its owner may yet repair it.
bool DefaultSetFile::setAside() const
{
    // rename() does not overwrite an existing file; it fails, and update() then fails with it.
    return QFile::rename(path_, path_ + ".damaged-"
                                    + QString::number(QDateTime::currentMSecsSinceEpoch()));
}

} // namespace ui::param::model
