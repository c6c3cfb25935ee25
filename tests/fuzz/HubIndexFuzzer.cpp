// The hub's signed index. An input whose first byte is odd is signed with the fuzzer's own key
// before it is read, so that mutations reach the index's records; an even one carries its own
// signature in its first 64 bytes, which must then fail the check.
#include "settings/packages/PackageHub.h"
#include "settings/packages/QVUXPackageManager.h"

#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kSignatureSize = 64;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

EVP_PKEY *key = nullptr;
QByteArray publicKey;

QByteArray sign(const QByteArray &data)
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
    size_t size = kSignatureSize;
    QByteArray signature(kSignatureSize, '\0');
    EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &size,
                   reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
    EVP_MD_CTX_free(context);
    return signature;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_keygen(context, &key);
    EVP_PKEY_CTX_free(context);
    BIO *out = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(out, key);
    char *data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    publicKey = QByteArray(data, int(size));
    BIO_free(out);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const bool isSigned = data[0] & 1;
    const QByteArray index = isSigned ? input : input.mid(kSignatureSize);
    const QByteArray signature = isSigned ? sign(input) : input.left(kSignatureSize);
    QString error;
    // Qt's JSON parser loses the values of repeated keys that are arrays or objects: its own leak.
    const __lsan::ScopedDisabler qtLeaks;
    const auto packages =
        readHubIndex(index, signature, publicKey, QUrl("https://hub.example/packages/"), error);
    require(packages.has_value() == error.isEmpty());
    require(isSigned || !packages);
    static const QRegularExpression sha256("^[0-9a-f]{64}$");
    for (const HubPackage &package : packages.value_or(QList<HubPackage>())) {
        require(QVUXPackageManager::isValidPackageName(package.name));
        require(package.size >= 0);
        require(package.unpackedSize >= 0);
        require(sha256.match(QString::fromLatin1(package.sha256)).hasMatch());
        require(package.url.scheme() == "https" || package.url.scheme() == "http");
    }
    return 0;
}
