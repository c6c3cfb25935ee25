/*
 * Builds signed package indexes and archives, and serves them from a loopback server. HubKey puts
 * the public key where the settings find it, and TestHub does the same for the address, so the
 * application's settings change as soon as a TestHub exists. offer() then describes the archives,
 * which packArchive() can make, and signs the index with the private key.
 */
#include "support/TestHub.h"

#include "support/TestSupport.h"

#include "platform/core/QVUXSettingsMgr.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <archive.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace vuxtest {

HubKey::HubKey()
{
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_keygen(context, &key_);
    EVP_PKEY_CTX_free(context);
    BIO *out = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(out, key_);
    char *data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    QVUXSettingsMgr::setValue("Packages/Hub Public Key",
                              writeFile(scratchPath("hub.pem"), QByteArray(data, int(size))));
    // The data pointer leads into the BIO's own memory, so it is freed only after the key has been
    // written out.
    BIO_free(out);
}

HubKey::~HubKey()
{
    EVP_PKEY_free(key_);
}

QByteArray HubKey::sign(const QByteArray &data) const
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    // Ed25519 takes no separate digest, hence the null, and signs the whole message in one call.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
    size_t size = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    // Without a buffer the call only reports the length, 64 bytes for Ed25519; the second call
    // fills the signature.
    EVP_DigestSign(context, nullptr, &size, bytes, size_t(data.size()));
    QByteArray signature(int(size), '\0');
    EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &size, bytes,
                   size_t(data.size()));
    EVP_MD_CTX_free(context);
    return signature;
}

QByteArray packArchive(const QList<ArchiveEntry> &entries)
{
    // Each call overwrites the same scratch file, and the result is returned as bytes, so earlier
    // archives stay valid.
    const QString path = scratchPath("built.tar.gz");
    archive *writer = archive_write_new();
    archive_write_add_filter_gzip(writer);
    archive_write_set_format_pax_restricted(writer);
    archive_write_open_filename(writer, QFile::encodeName(path).constData());
    for (const ArchiveEntry &item : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.path.constData());
        archive_entry_set_filetype(entry, item.type);
        archive_entry_set_perm(entry, 0644);
        // The header states the size, so it has to be set before the header is written and match
        // the data that follows.
        archive_entry_set_size(entry, item.contents.size());
        if (item.type == AE_IFLNK)
            archive_entry_set_symlink(entry, item.linkTarget.constData());
        archive_write_header(writer, entry);
        archive_write_data(writer, item.contents.constData(), size_t(item.contents.size()));
        archive_entry_free(entry);
    }
    // Closing writes out the end of the archive and of the gzip stream, so the file is complete
    // only after this.
    archive_write_close(writer);
    archive_write_free(writer);
    return readFile(path);
}

TestHub::TestHub()
{
    QVUXSettingsMgr::setValue("Web Addresses/Hub", server.url("/hub/"));
}

void TestHub::offer(const QList<HubOffer> &offers)
{
    QJsonArray packages;
    for (const HubOffer &offer : offers) {
        // Affects only the size and digest in the index. With 10 bytes described and an archive of
        // 12, the index says 10 while 12 are served.
        const QByteArray listed = offer.described.value_or(offer.archive);
        // The index holds the encoded form and the route the plain one: "My Roads" at 2.0 is
        // listed as "My%20Roads-2.0.tar.gz" and routed as "/hub/My Roads-2.0.tar.gz".
        const QString file = offer.name + '-' + offer.version + ".tar.gz";
        QJsonObject entry{
            {"name", offer.name},
            {"publisher", offer.publisher},
            {"package", offer.package},
            {"version", offer.version},
            {"requiredBuild", offer.requiredBuild},
            {"webFilesystems", QJsonArray::fromStringList(offer.webFilesystems)},
            {"url", QString::fromUtf8(QUrl::toPercentEncoding(file))},
            {"size", listed.size()},
            {"sha256", QString::fromLatin1(
                           QCryptographicHash::hash(listed, QCryptographicHash::Sha256).toHex())}};
        // Without a value the key is left out altogether, which differs from declaring a size of
        // 0.
        if (offer.unpackedSize)
            entry.insert("unpackedSize", *offer.unpackedSize);
        packages.append(entry);
        server.route("/hub/" + file, {.body = offer.archive});
    }
    // Turned into bytes once, because the signature holds only for exactly the bytes that are
    // served.
    const QByteArray index = QJsonDocument(QJsonObject{{"packages", packages}}).toJson();
    server.route("/hub/index.json", {.body = index});
    server.route("/hub/index.json.sig", {.body = key.sign(index)});
}

} // namespace vuxtest
