#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

#include <functional>

/// \file
/// Passwords that stand within a web address, as in "https://ann:secret@host/parks.json".

/// \a text with the password of each address in it exchanged for what \a replacement makes of it.
VUXPLATFORM_EXPORT QString QVUXReplaceAddressPasswords(
    const QString &text, const std::function<QString(const QString &)> &replacement);

/// \a texts with those passwords in their stored form, fit to be written to a file. Equal passwords
/// get equal forms, so that the addresses still sort and compare as they did.
VUXPLATFORM_EXPORT QStringList QVUXProtectAddressPasswords(QStringList texts);
