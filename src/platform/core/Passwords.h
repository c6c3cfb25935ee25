#pragma once

#include "vuxplatform_export.h"

#include <QString>

/// \file
/// Password values, stored as "vux_decrypt(E)" under a key that is made for each user on first use.
/// E holds only letters and digits, so it can stand in any list, encoded or not.

/// The encrypted text E, without the wrapper. It differs from call to call.
VUXPLATFORM_EXPORT QString QVUXRSAEncrypt(const QString &password);
/// The stored form "vux_decrypt(E)". The empty password stays empty.
VUXPLATFORM_EXPORT QString QVUXProtectPassword(const QString &password);
/// Whether \a value has the stored form, Qapt-encoded or not.
VUXPLATFORM_EXPORT bool QVUXIsProtectedPassword(const QString &value);
/// Decrypts a value of the stored form; any other text passes unchanged. A value that is damaged,
/// or another user's, gives the empty text, a log line and false in \a ok.
VUXPLATFORM_EXPORT QString QVUXRSADecrypt(const QString &value, bool *ok = nullptr);
/// The clear text of a password that a connection keeps as it was typed, or in the stored form.
/// A text that has the stored form but that this user's key does not open is a password that
/// happens to begin like one, and is the password itself; nothing is logged for it.
VUXPLATFORM_EXPORT QString QVUXStoredPasswordText(const QString &value);
/// Masks every stored password within \a text, for showing or logging it.
VUXPLATFORM_EXPORT QString QVUXHideVUXDecrypt(const QString &text);
