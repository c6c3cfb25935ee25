/*
 * Compares two maps field by field and reports true only if the names differ while everything else
 * agrees, so two identical maps give false.
 */
#include "settings/backgroundmaps/QVUXBackgroundMap.h"

#include "platform/core/Directives.h"

bool QVUXBackgroundMap::hasDifferentNameOnly(const QVUXBackgroundMap &other) const
{
    return id_ == other.id_ && name_ != other.name_ && format_ == other.format_
           && dataset_ == other.dataset_ && QVUXCompareDirectives(directives_, other.directives_)
           && coordSys_ == other.coordSys_
           && QVUXCompareDirectives(coordSysParams_, other.coordSysParams_);
}
