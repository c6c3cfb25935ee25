#pragma once

#include "vuxplatform_export.h"

#include <QByteArray>

/// Whether @p signature is a detached signature of @p data by the private half of
/// @p publicKeyPem: Ed25519 directly, RSA and EC keys over SHA-256.
VUXPLATFORM_EXPORT bool QVUXVerifySignature(const QByteArray &data, const QByteArray &signature,
                                            const QByteArray &publicKeyPem);
