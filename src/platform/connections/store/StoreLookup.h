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

/// The most characters that the name of a service or connection may have.
inline constexpr int kMaxNameLength = 256;

/// Refuses a name that would show as something else, break the line of a list or message, or
/// fill them: one with a control character or a character that changes the direction of text,
/// or one past kMaxNameLength. @p what is the kind of thing named, in words.
inline void requireUsableName(const QString &name, const QString &what)
{
    using Mgr = QVUXNamedConnectionMgr;
    if (name.size() > kMaxNameLength)
        refuse(Mgr::tr("The name of a %1 may have at most %2 characters; this one has %3.")
                   .arg(what)
                   .arg(kMaxNameLength)
                   .arg(name.size()));
    for (int index = 0; index < name.size(); ++index) {
        const char16_t code = name[index].unicode();
        const bool control =
            name[index].category() == QChar::Other_Control || code == 0x2028 || code == 0x2029;
        // Embeddings, overrides and isolates, which reorder what follows them.
        const bool reorders =
            (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
        if (control || reorders)
            refuse(Mgr::tr("The name '%1' of a %2 holds %3 (U+%4) at position %5.")
                       .arg(QString(name).replace(index, 1, QChar(0xFFFD)).left(80), what,
                            control ? Mgr::tr("a line break or another control character")
                                    : Mgr::tr("a character that changes the direction of text"))
                       .arg(int(code), 4, 16, QChar('0'))
                       .arg(index + 1));
    }
}

inline void requireChangeable(const QString &service)
{
    if (builtInServices().contains(service))
        refuse(QVUXNamedConnectionMgr::tr(
                   "The web service '%1' comes with the product and cannot be changed.")
                   .arg(service));
}

} // namespace storelookup
