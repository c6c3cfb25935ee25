/*
 * Checks a detached signature with libcrypto: the PEM text is parsed into a public key, the key's
 * type decides the digest, and one call verifies the whole data. A failure at any step answers
 * false, just as a mismatch does. The smart pointers release the library's objects on every
 * return.
 */
#include "platform/core/Signatures.h"

#include "platform/core/LibCrypto.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

} // namespace

bool QVUXVerifySignature(const QByteArray &data, const QByteArray &signature,
                         const QByteArray &publicKeyPem)
{
    if (signature.isEmpty() || publicKeyPem.isEmpty())
        return false;
    // A memory BIO reads the caller's bytes in place, so publicKeyPem has to outlive it.
    const Bio input(LIBCRYPTO(BIO_new_mem_buf)(publicKeyPem.constData(), int(publicKeyPem.size())),
                    LIBCRYPTO(BIO_free));
    const Key key(input ? LIBCRYPTO(PEM_read_bio_PUBKEY)(input.get(), nullptr, nullptr, nullptr)
                        : nullptr,
                  LIBCRYPTO(EVP_PKEY_free));
    const DigestContext context(LIBCRYPTO(EVP_MD_CTX_new)(), LIBCRYPTO(EVP_MD_CTX_free));
    if (!key || !context)
        return false;
    // Ed25519 hashes by itself; the others are told to use SHA-256.
    const EVP_MD *digest =
        LIBCRYPTO(EVP_PKEY_id)(key.get()) == EVP_PKEY_ED25519 ? nullptr : LIBCRYPTO(EVP_sha256)();
    if (LIBCRYPTO(EVP_DigestVerifyInit)(context.get(), nullptr, digest, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match. Errors may be negative, which would count as true if the result were
    // simply converted to bool.
    return LIBCRYPTO(EVP_DigestVerify)(
               context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
               size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
               size_t(data.size()))
           == 1;
}
