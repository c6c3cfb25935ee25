#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

/// \file
/// Qapt, the reversible encoding of a value that has to stand inside a line or a list.
///
/// Every character that could split either becomes a token: "a b,c" is "a<space>b<comma>c".

VUXPLATFORM_EXPORT QString QVUXQaptEncode(const QString &text);
/// Leaves everything that is not a token alone, "<basename>" and "<Unused>" included.
VUXPLATFORM_EXPORT QString QVUXQaptDecode(const QString &text);

/// Encodes each item and joins them. Empty items keep their place.
VUXPLATFORM_EXPORT QString QVUXListToQaptEncodedPartsString(const QStringList &items,
                                                            const QString &separator);
VUXPLATFORM_EXPORT QStringList QVUXStringToQaptDecodedPartsList(const QString &text,
                                                                const QString &separator);
