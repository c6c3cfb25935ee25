#pragma once

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/WebServiceException.h"
#include "platform/connections/store/BuiltInServices.h"
#include "platform/connections/store/StoreTransaction.h"

#include <QUuid>

#include <algorithm>
#include <optional>

// Small helpers of the connection manager's sources.
namespace storelookup {

inline QString newIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

template<typename Predicate>
inline std::optional<StoreEntry> findEntry(const QVector<StoreEntry> &entries, Predicate matches)
{
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

inline std::optional<StoreEntry> findNamed(const QVector<StoreEntry> &entries, const QString &name,
                                           const QString &owner = {})
{
    return findEntry(entries, [&](const StoreEntry &entry) {
        return entry.name == name && entry.owner == owner;
    });
}

[[noreturn]] inline void
refuse(const QString &message,
       WebServiceException::Number number = WebServiceException::InvalidDefinition)
{
    throw WebServiceException(number, message);
}

inline void requireChangeable(const QString &service)
{
    if (builtInServices().contains(service))
        refuse(QVUXNamedConnectionMgr::tr(
                   "The web service '%1' comes with the product and cannot be changed.")
                   .arg(service));
}

} // namespace storelookup
