/*
 * Keeps the systems in one vector, where an empty code marks a custom entry and decides where its
 * definition and details come from. load() appends the catalogue; after a failed fetch the next
 * call tries again. Pointers from entryAt() lead into the vector, so load() and addCustom() can
 * invalidate them.
 */
#include "paramwidgets/coordsys/VornCoordSysList.h"

#include "platform/widgets/Cursors.h"

#include <algorithm>

VornCoordSysValue VornCoordSysList::Entry::value() const
{
    return {name, code.isEmpty() ? customDefinition : QVUXGetVornSpatialReferenceDefinition(code)};
}

CoordSysProperties VornCoordSysList::Entry::details() const
{
    return QVUXGetVornSpatialReferenceDetails(code.isEmpty() ? customDefinition : code);
}

VornCoordSysList &VornCoordSysList::instance()
{
    static VornCoordSysList list;
    return list;
}

bool VornCoordSysList::load()
{
    if (loaded_)
        return true;

    const QVUXSetCursor waitCursor;
    QVector<VornSpatialReference> references;
    loaded_ = QVUXGetVornHorizontalSpatialReferences(references);
    for (const auto &[path, name, code] : std::as_const(references))
        entries_ += {.path = path, .name = name, .code = code};
    return loaded_;
}

const VornCoordSysList::Entry *VornCoordSysList::entryAt(const QString &path) const
{
    const auto found = std::ranges::find(entries_, path, &Entry::path);
    return found == entries_.end() ? nullptr : &*found;
}

QString VornCoordSysList::pathFor(const VornCoordSysValue &system)
{
    const auto found = std::ranges::find(entries_, system.name, &Entry::name);
    // A match that is itself custom still goes to addCustom(), so the definition in the value
    // replaces the one held under that name.
    return found != entries_.end() && !found->code.isEmpty() ? found->path : addCustom(system);
}

QString VornCoordSysList::addCustom(const VornCoordSysValue &system)
{
    // "Site_A" gets the path "Custom/Site A", while its name keeps the underscore.
    const Entry entry{.path = tr("Custom/") + QString(system.name).replace('_', ' '),
                      .name = system.name,
                      .customDefinition = system.definition};
    const auto found = std::ranges::find(entries_, entry.path, &Entry::path);
    if (found == entries_.end())
        entries_ += entry;
    else
        *found = entry;
    return entry.path;
}
