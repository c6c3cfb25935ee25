/*
 * Serves value lookups and updates from one of two stores: a table in process memory for the two
 * fixed identifiers, the context's file for the others. Reads of saved sets parse the file anew
 * and keep nothing between calls. Changes to saved sets pass an edit to DefaultSetFile::update(),
 * which runs it on contents read under the lock; an edit that answers false leaves the file as it
 * was.
 */
#include "platform/parammodel/DefaultManager.h"

#include "platform/parammodel/DefaultSetFile.h"

#include <QPair>
#include <QUuid>

#include <algorithm>

namespace ui::param::model {

namespace {

using Contents = DefaultSetFile::Contents;

bool isProcessSet(const QString &id)
{
    return id == DefaultManager::kVuxDefaultSetId || id == DefaultManager::kVuxObjDefaultSetId;
}

// The table is shared by all managers of the process and keyed by context too, so the same
// identifier in two contexts gives two sets. The first request creates an empty set. Use the
// reference at once: a later request may insert an entry and move the others.
DefaultManager::Values &processSet(const QString &context, const QString &id)
{
    static QHash<QPair<QString, QString>, DefaultManager::Values> sets;
    return sets[{context, id}];
}

// Sets are keyed by identifier, so a name has to be searched for. The comparison is
// case-sensitive: "Roads" and "roads" can both exist.
bool isFreeName(const Contents &contents, const QString &name)
{
    return !name.isEmpty()
           && std::none_of(contents.sets.begin(), contents.sets.end(),
                           [&name](const auto &set) { return set.name == name; });
}

} // namespace

DefaultManager::DefaultManager(const QString &context)
    : context_(context)
{}

// For example, "csv2" as a source gives "READER_CSV2".
QString DefaultManager::getContextForFormat(const QString &format, bool isSource)
{
    return (isSource ? "READER_" : "WRITER_") + format.toUpper();
}

bool DefaultManager::isReadable() const
{
    return DefaultSetFile(context_).isReadable();
}

QHash<QString, QString> DefaultManager::getDefaultSets() const
{
    const Contents contents = DefaultSetFile(context_).read();
    QHash<QString, QString> ids;
    for (auto it = contents.sets.begin(); it != contents.sets.end(); ++it)
        ids.insert(it->name, it.key());
    return ids;
}

QHash<QString, QString> DefaultManager::getPrimaryDefaultSetName() const
{
    const Contents contents = DefaultSetFile(context_).read();
    // The stored identifier may be empty or match no set; without this check the answer would hold
    // an entry with an empty name.
    if (!contents.sets.contains(contents.primaryId))
        return {};
    return {{contents.sets.value(contents.primaryId).name, contents.primaryId}};
}

DefaultManager::Values DefaultManager::getValuesForDefaultSet(const QString &id) const
{
    // An unknown identifier yields no values, the same answer as for an empty set.
    return isProcessSet(id) ? processSet(context_, id)
                            : DefaultSetFile(context_).read().sets.value(id).values;
}

QHash<QString, DefaultManager::Values> DefaultManager::getValuesForDefaultSets() const
{
    const Contents contents = DefaultSetFile(context_).read();
    QHash<QString, Values> values;
    values.reserve(contents.sets.size());
    for (auto it = contents.sets.begin(); it != contents.sets.end(); ++it)
        values.insert(it.key(), it->values);
    return values;
}

DefaultManager::Values DefaultManager::getValuesForPrimaryDefaultSet() const
{
    const Contents contents = DefaultSetFile(context_).read();
    return contents.sets.value(contents.primaryId).values;
}

QString DefaultManager::createDefaultSet(const QString &name, const Values &values, bool primary)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool saved = DefaultSetFile(context_).update([&](Contents &contents) {
        // Checked inside the edit, so that two processes cannot both find the name free and take
        // it.
        if (!isFreeName(contents, name))
            return false;
        contents.sets.insert(id, {name, values});
        if (primary)
            contents.primaryId = id;
        return true;
    });
    return saved ? id : QString();
}

bool DefaultManager::updateDefaultSetValues(const QString &id, const Values &values)
{
    if (isProcessSet(id)) {
        processSet(context_, id).insert(values);
        return true;
    }
    return DefaultSetFile(context_).update([&](Contents &contents) {
        // Needed because operator[] below would otherwise create a nameless set for an unknown
        // identifier.
        if (!contents.sets.contains(id))
            return false;
        contents.sets[id].values.insert(values);
        return true;
    });
}

bool DefaultManager::removeDefaultSet(const QString &id)
{
    return DefaultSetFile(context_).update([&id](Contents &contents) {
        // If no such set exists, remove() returns 0, the edit is dropped and this clearing goes
        // with it.
        if (contents.primaryId == id)
            contents.primaryId.clear();
        return contents.sets.remove(id) > 0;
    });
}

void DefaultManager::removeVUXTempValues(const QStringList &names, const QString &id)
{
    Values &values = processSet(context_, id);
    for (const QString &name : names)
        values.remove(name);
}

} // namespace ui::param::model
