#include "support/LoopbackHttpServer.h"
#include "support/LoopbackWebDav.h"
#include "support/TestSupport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/browser/QVUXPythonModule.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>

using namespace vuxtest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

using Module = QVUXPythonModule;

struct Entry
{
    QString name;
    QString id;
    bool container;
    bool operator==(const Entry &) const = default;
};

void PrintTo(const Entry &entry, std::ostream *out)
{
    *out << entry.name.toStdString() << " " << entry.id.toStdString()
         << (entry.container ? " (folder)" : "");
}

std::shared_ptr<Module> startModule(const QString &name)
{
    if (!QFileInfo("/usr/bin/python3").isExecutable())
        throw std::runtime_error("python3 is not installed (./dev installs it from packages.txt)");
    auto module = Module::createInstance(name, QVariantMap{});
    if (!module)
        throw std::runtime_error("the module cannot be made");
    return module;
}

/// Runs one task and waits for its result.
QVariantMap run(Module &module, const QVariantMap &arguments, const QString &taskId = "task")
{
    QSignalSpy results(&module, &Module::taskComplete);
    module.spawn("getContainerContents", arguments, taskId);
    EXPECT_TRUE(results.count() || results.wait(60000));
    if (results.isEmpty())
        return {};
    EXPECT_EQ(results.first().at(1).toString(), taskId);
    return results.first().at(0).toMap();
}

QList<Entry> entriesOf(const QVariantMap &result)
{
    QList<Entry> entries;
    for (const QVariant &value : result.value("CONTENTS").toList()) {
        const QVariantMap record = value.toMap();
        entries.append({record.value("NAME").toString(), record.value("ID").toString(),
                        record.value("IS_CONTAINER").toBool()});
    }
    return entries;
}

class WebDavModule : public testing::Test
{
protected:
    void SetUp() override
    {
        dav.addFile("docs/a b.txt");
        dav.addFile("docs/roads.shp");
        dav.addFile("docs/inner/Roads 2.txt");
        dav.addFile("top.txt");
        saveWebDavConnection("dav");
        allowSignIn("dav", dav.url());
        module = startModule("webdav");
    }

    QVariantMap arguments(const QString &container = {}) const
    {
        return {{"URL", dav.url()}, {"CONNECTION", "dav"}, {"CONTAINER_ID", container}};
    }

    LoopbackWebDav dav;
    std::shared_ptr<Module> module;
};

TEST_F(WebDavModule, ListsFoldersWithIdentifiersWithoutBlanks)
{
    EXPECT_THAT(entriesOf(run(*module, arguments())),
                testing::UnorderedElementsAre(Entry{"docs", "/docs/", true},
                                              Entry{"top.txt", "/top.txt", false}));
    EXPECT_THAT(entriesOf(run(*module, arguments("/docs/"))),
                testing::UnorderedElementsAre(Entry{"a b.txt", "/docs/a%20b.txt", false},
                                              Entry{"inner", "/docs/inner/", true},
                                              Entry{"roads.shp", "/docs/roads.shp", false}));
}

TEST_F(WebDavModule, AnAddressTypedWithBlanksAndUmlautsNamesItsFolder)
{
    dav.addFile("Karten Übersicht/a b.txt");
    QVariantMap request = arguments();
    request["URL"] = dav.url() + "Karten Übersicht";
    EXPECT_THAT(entriesOf(run(*module, request)),
                ElementsAre(Entry{"a b.txt", "/Karten%20%C3%9Cbersicht/a%20b.txt", false}));
}

TEST_F(WebDavModule, PagesThroughTheArgumentsOfTheNextPage)
{
    QVariantMap request = arguments("/docs/");
    request["LIMIT"] = 2;
    const QVariantMap first = run(*module, request);
    ASSERT_TRUE(first.contains("CONTINUE"));
    const QVariantMap next = first.value("CONTINUE").toMap().value("ARGS").toMap();
    const QVariantMap second = run(*module, next);
    EXPECT_FALSE(second.contains("CONTINUE"));
    QList<Entry> all = entriesOf(first) + entriesOf(second);
    EXPECT_EQ(entriesOf(first).size(), 2);
    EXPECT_EQ(all.size(), 3);
}

TEST_F(WebDavModule, SearchFindsNamesInAnyFolderIgnoringCase)
{
    QVariantMap request = arguments("Search Results");
    request["QUERY"] = "roads";
    EXPECT_THAT(
        entriesOf(run(*module, request)),
        testing::UnorderedElementsAre(Entry{"roads.shp", "/docs/roads.shp", false},
                                      Entry{"Roads 2.txt", "/docs/inner/Roads%202.txt", false}));
}

TEST_F(WebDavModule, AWrongPasswordIsAnErrorThatNeverShowsThePassword)
{
    saveWebDavConnection("wrong", "s3cret-guess");
    allowSignIn("wrong", dav.url());
    QVariantMap request = arguments();
    request["CONNECTION"] = "wrong";
    const QVariantMap result = run(*module, request);
    EXPECT_EQ(result.value(Module::kTaskErrorMessage).toString(),
              "The server refused the user name or password.");
    const std::string everything = QJsonDocument::fromVariant(result).toJson().toStdString();
    EXPECT_THAT(everything, Not(HasSubstr("s3cret-guess")));
}

TEST_F(WebDavModule, AMissingFolderIsAnError)
{
    EXPECT_THAT(run(*module, arguments("/nothing/"))
                    .value(Module::kTaskErrorMessage)
                    .toString()
                    .toStdString(),
                HasSubstr("does not exist"));
}

/// A WebDAV server that signs users in with Digest (MD5, quality of protection "auth"), or with
/// Basic only.
class DigestDav
{
public:
    enum class Offer { Digest, BasicOnly };

    explicit DigestDav(Offer offer)
    {
        server.routeTo("/", [offer](const LoopbackHttpServer::Request &request) {
            if (offer == Offer::Digest && signedIn(request))
                return LoopbackHttpServer::Response{.status = 207, .body = kListing};
            const QByteArray challenge =
                offer == Offer::Digest
                    ? QByteArray(R"(Digest realm="dav", qop="auth", algorithm=MD5, nonce=")")
                          + kNonce + '"'
                    : QByteArray(R"(Basic realm="dav")");
            return LoopbackHttpServer::Response{.status = 401,
                                                .headers = {{"WWW-Authenticate", challenge}}};
        });
    }

    LoopbackHttpServer server;

private:
    static constexpr char kNonce[] = "5f1d0c2a9b7e";
    static constexpr char kListing[] =
        R"(<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">)"
        R"(<d:response><d:href>/</d:href><d:propstat><d:prop><d:resourcetype>)"
        R"(<d:collection/></d:resourcetype></d:prop></d:propstat></d:response>)"
        R"(<d:response><d:href>/top.txt</d:href><d:propstat><d:prop><d:resourcetype/>)"
        R"(</d:prop></d:propstat></d:response></d:multistatus>)";

    static QByteArray md5(const QByteArray &text)
    {
        return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
    }

    static bool signedIn(const LoopbackHttpServer::Request &request)
    {
        const QByteArray header = request.headers.value("authorization");
        if (!header.startsWith("Digest "))
            return false;
        static const QRegularExpression field(R"re((\w+)=(?:"([^"]*)"|([^,\s]*)))re");
        QHash<QString, QByteArray> fields;
        for (auto match = field.globalMatch(QString::fromLatin1(header.mid(7))); match.hasNext();) {
            const auto found = match.next();
            fields.insert(
                found.captured(1),
                (found.captured(2).isEmpty() ? found.captured(3) : found.captured(2)).toLatin1());
        }
        const QByteArray secret = md5(QByteArray(LoopbackWebDav::kUser)
                                      + ":dav:" + QByteArray(LoopbackWebDav::kPassword));
        const QByteArray method = md5(request.method + ':' + fields.value("uri"));
        const QByteArray expected = md5(secret + ':' + kNonce + ':' + fields.value("nc") + ':'
                                        + fields.value("cnonce") + ":auth:" + method);
        return fields.value("username") == LoopbackWebDav::kUser && fields.value("nonce") == kNonce
               && fields.value("qop") == "auth" && fields.value("response") == expected;
    }
};

/// Saves a connection to the loopback server's user that signs in with Digest only.
void saveDigestConnection(const QString &name, const QString &password)
{
    saveWebDavConnection(name, password);
    auto *manager = QVUXNamedConnectionMgr::instance();
    const auto connection = narrowTo<IVUXBasicConnection>(manager->getNamedConnection(name));
    connection->setAuthenticationMethod(HttpAuthenticationMethod::Digest);
    manager->updateNamedConnection(*connection);
}

TEST(PythonModule, DigestSignInNeverSendsThePassword)
{
    saveDigestConnection("digest", LoopbackWebDav::kPassword);
    saveDigestConnection("wrong", "s3cret-guess");
    const struct
    {
        const char *label;
        DigestDav::Offer offer;
        QString connection;
        QString message;
    } cases[] = {
        {"signed in", DigestDav::Offer::Digest, "digest", {}},
        {"wrong password", DigestDav::Offer::Digest, "wrong",
         "The server refused the user name or password."},
        {"a server that asks for Basic", DigestDav::Offer::BasicOnly, "digest",
         "The server refused the user name or password."},
    };
    auto module = startModule("webdav");
    for (const auto &each : cases) {
        SCOPED_TRACE(each.label);
        DigestDav dav(each.offer);
        allowSignIn(each.connection, dav.server.url("/"));
        const QVariantMap result =
            run(*module, {{"URL", dav.server.url("/")}, {"CONNECTION", each.connection}});
        if (each.message.isEmpty())
            EXPECT_THAT(entriesOf(result), ElementsAre(Entry{"top.txt", "/top.txt", false}));
        else
            EXPECT_EQ(result.value(Module::kTaskErrorMessage).toString(), each.message);
        for (const LoopbackHttpServer::Request &request : dav.server.requests()) {
            const QByteArray sent = request.headers.value("authorization") + request.body;
            EXPECT_FALSE(sent.startsWith("Basic"));
            EXPECT_THAT(sent.toStdString(), Not(testing::AnyOf(HasSubstr(LoopbackWebDav::kPassword),
                                                               HasSubstr("s3cret-guess"))));
        }
    }
}

TEST(PythonModule, AServerThatNeverAnswersKeepsOnlyItsOwnTaskWaiting)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    LoopbackWebDav dav;
    dav.addFile("top.txt");
    saveWebDavConnection("dav");
    allowSignIn("dav", dav.url());
    auto module = startModule("webdav");

    QSignalSpy results(module.get(), &Module::taskComplete);
    module->spawn("getContainerContents",
                  QVariantMap{{"URL", QString("http://127.0.0.1:%1/").arg(silent.serverPort())}},
                  "silent");
    const QVariantMap answered =
        run(*module, {{"URL", dav.url()}, {"CONNECTION", "dav"}, {"CONTAINER_ID", ""}}, "quick");
    EXPECT_THAT(entriesOf(answered), ElementsAre(Entry{"top.txt", "/top.txt", false}));
    EXPECT_EQ(results.count(), 1);
}

TEST(PythonModule, ASignInForAServerNotYetAllowedIsHeldBackAndThatServerNamed)
{
    // A connection as stored before it kept origins.
    saveWebDavConnection("fresh");
    LoopbackHttpServer server;
    server.route("/", {.status = 207, .body = R"(<d:multistatus xmlns:d="DAV:"/>)"});
    auto module = startModule("webdav");

    const QVariantMap held = run(*module, {{"URL", server.url("/")}, {"CONNECTION", "fresh"}});
    EXPECT_EQ(held.value(Module::kTaskSignInOrigin).toString(),
              IVUXBasicConnection::originOf(QUrl(server.url("/"))));
    EXPECT_TRUE(server.requests().isEmpty()) << "not even a request without the password";

    // Without a connection there is nothing to hold back; once allowed, the sign-in goes.
    EXPECT_TRUE(run(*module, {{"URL", server.url("/")}}).value("CONTENTS").toList().isEmpty());
    allowSignIn("fresh", server.url("/"));
    const QVariantMap allowed = run(*module, {{"URL", server.url("/")}, {"CONNECTION", "fresh"}});
    EXPECT_FALSE(allowed.contains(Module::kTaskErrorMessage))
        << allowed.value(Module::kTaskErrorMessage).toString().toStdString();
    EXPECT_EQ(server.requests().size(), 2);
}

TEST(PythonModule, AWebDavRedirectIsFollowedWithinItsServerOnly)
{
    LoopbackHttpServer server;
    LoopbackHttpServer other;
    const QByteArray listing =
        R"(<?xml version="1.0"?><d:multistatus xmlns:d="DAV:"><d:response><d:href>/dav/a.txt)"
        R"(</d:href><d:propstat><d:prop><d:resourcetype/></d:prop></d:propstat></d:response>)"
        R"(</d:multistatus>)";
    // As a server answers a folder that is named without its closing "/".
    server.route("/dav", {.status = 301, .headers = {{"Location", server.url("/dav/").toUtf8()}}});
    server.route("/dav/", {.status = 207, .body = listing});
    server.route("/far", {.status = 307, .headers = {{"Location", other.url("/dav/").toUtf8()}}});
    other.route("/dav/", {.status = 207, .body = listing});
    auto module = startModule("webdav");

    EXPECT_THAT(entriesOf(run(*module, {{"URL", server.url("/dav")}})),
                ElementsAre(Entry{"a.txt", "/dav/a.txt", false}));
    ASSERT_EQ(server.requests("/dav/").size(), 1);
    EXPECT_EQ(server.requests("/dav/").first().method, "PROPFIND");
    EXPECT_EQ(server.requests("/dav/").first().headers.value("depth"), "1");
    EXPECT_THAT(run(*module, {{"URL", server.url("/far")}})
                    .value(Module::kTaskErrorMessage)
                    .toString()
                    .toStdString(),
                HasSubstr("307"));
    EXPECT_TRUE(other.requests().isEmpty());
}

TEST(PythonModule, AMovedFolderListsWhatIsInItAndALoopNamesItsAddresses)
{
    LoopbackHttpServer server;
    server.route("/old/", {.status = 301, .headers = {{"Location", server.url("/new/").toUtf8()}}});
    // The folder itself, an entry by its absolute path and one relative to the answering address.
    server.route("/new/", {.status = 207,
                           .body = R"(<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">)"
                                   R"(<d:response><d:href>/new/</d:href><d:propstat><d:prop>)"
                                   R"(<d:resourcetype><d:collection/></d:resourcetype></d:prop>)"
                                   R"(</d:propstat></d:response><d:response><d:href>/new/a.txt)"
                                   R"(</d:href></d:response><d:response><d:href>sub/</d:href>)"
                                   R"(<d:propstat><d:prop><d:resourcetype><d:collection/>)"
                                   R"(</d:resourcetype></d:prop></d:propstat></d:response>)"
                                   R"(</d:multistatus>)"});
    server.route("/a/", {.status = 302, .headers = {{"Location", server.url("/b/").toUtf8()}}});
    server.route("/b/", {.status = 307, .headers = {{"Location", server.url("/a/").toUtf8()}}});
    auto module = startModule("webdav");

    EXPECT_THAT(entriesOf(run(*module, {{"URL", server.url("/old/")}})),
                ElementsAre(Entry{"a.txt", "/new/a.txt", false}, Entry{"sub", "/new/sub/", true}));
    EXPECT_EQ(
        run(*module, {{"URL", server.url("/a/")}}).value(Module::kTaskErrorMessage).toString(),
        "The server redirects in a loop: " + server.url("/a/") + " -> " + server.url("/b/") + " -> "
            + server.url("/a/") + ".");
}

TEST(PythonModule, AUserNameInTheAddressSignsInThereOnly)
{
    LoopbackWebDav dav;
    dav.addFile("docs/a.txt");
    QUrl withUser(dav.url() + "docs/");
    withUser.setUserName(LoopbackWebDav::kUser);
    withUser.setPassword(LoopbackWebDav::kPassword);
    auto module = startModule("webdav");
    EXPECT_THAT(entriesOf(run(*module, {{"URL", withUser.toString(QUrl::FullyEncoded)}})),
                ElementsAre(Entry{"a.txt", "/docs/a.txt", false}));

    // Along a redirect to another server, and in a message, the password goes nowhere.
    LoopbackHttpServer server;
    LoopbackHttpServer other;
    server.route("/far/", {.status = 301, .headers = {{"Location", other.url("/far/").toUtf8()}}});
    other.route("/far/", {.status = 401, .headers = {{"WWW-Authenticate", R"(Basic realm="f")"}}});
    QUrl far(server.url("/far/"));
    far.setUserName("ann");
    far.setPassword("m4rker");
    const std::string failure = run(*module, {{"URL", far.toString(QUrl::FullyEncoded)}})
                                    .value(Module::kTaskErrorMessage)
                                    .toString()
                                    .toStdString();
    EXPECT_THAT(failure, Not(HasSubstr("m4rker")));
    EXPECT_TRUE(other.requests().isEmpty()) << "a WebDAV request follows no redirect elsewhere";
    EXPECT_THAT(run(*module, {{"URL", "ftp://ann:m4rker@127.0.0.1/"}})
                    .value(Module::kTaskErrorMessage)
                    .toString()
                    .toStdString(),
                AllOf(HasSubstr("ftp://127.0.0.1/"), Not(HasSubstr("m4rker"))));
}

TEST(PythonModule, ACertificateOfTheServersOwnIsAcceptedOnlyWhereTheConnectionSaysSo)
{
    LoopbackHttpServer server(LoopbackHttpServer::Security::SelfSignedTls);
    server.route("/dav/", {.status = 207,
                           .body = R"(<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">)"
                                   R"(<d:response><d:href>/dav/a.txt</d:href></d:response>)"
                                   R"(</d:multistatus>)"});
    saveWebDavConnection("dav");
    allowSignIn("dav", server.url("/"));
    auto module = startModule("webdav");
    const QVariantMap request{{"URL", server.url("/dav/")}, {"CONNECTION", "dav"}};
    EXPECT_THAT(run(*module, request).value(Module::kTaskErrorMessage).toString().toStdString(),
                HasSubstr("certificate verify failed"));

    auto *manager = QVUXNamedConnectionMgr::instance();
    const auto connection = narrowTo<IVUXBasicConnection>(manager->getNamedConnection("dav"));
    connection->setVerifySslCerts(false);
    manager->updateNamedConnection(*connection);
    EXPECT_THAT(entriesOf(run(*module, request)), ElementsAre(Entry{"a.txt", "/dav/a.txt", false}));
}

TEST(PythonModule, GarbageAndOversizedListingsAreErrors)
{
    LoopbackHttpServer server;
    server.route("/garbage/", {.body = "<html>not a listing"});
    server.route("/huge/", {.body = QByteArray(65 * 1024 * 1024, ' ')});
    // Entities that would expand a thousandfold, declared in UTF-16, where no byte says DOCTYPE.
    const QString entities =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE m ["
        "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/x/&c;</d:href>"
        "</d:response></d:multistatus>";
    QByteArray utf16("\xff\xfe");
    utf16.append(reinterpret_cast<const char *>(entities.utf16()), entities.size() * 2);
    server.route("/entities/", {.body = utf16});
    server.route("/deep/", {.body = QByteArray(5000, '[') + QByteArray(5000, ']')});
    auto webdav = startModule("webdav");
    auto json = startModule("jsonlisting");

    const struct
    {
        std::shared_ptr<Module> module;
        QString url;
        QString message;
    } cases[] = {
        {webdav, server.url("/garbage/"), "not a WebDAV listing"},
        {webdav, server.url("/huge/"), "larger than 64 MB"},
        {webdav, server.url("/entities/"), "declares a document type"},
        {json, server.url("/garbage"), "not a JSON folder listing"},
        {json, server.url("/deep"), "The server's listing is nested too deep, past 64 levels."},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.url.toStdString());
        EXPECT_THAT(run(*each.module, {{"URL", each.url}})
                        .value(Module::kTaskErrorMessage)
                        .toString()
                        .toStdString(),
                    HasSubstr(each.message.toStdString()));
    }
}

TEST(PythonModule, TheJsonListingNamesEntriesBelowTheRoot)
{
    LoopbackHttpServer server;
    server.route("/root/", {.body = R"([{"name": "a b", "folder": true}, {"name": "x.txt"},
                                        {"name": "../up"}, {"name": ".."}, 7,
                                        {"name": "half \ud800 a pair"}])"});
    server.route("/root/a b/", {.body = R"([{"name": "y.csv"}])"});
    auto module = startModule("jsonlisting");
    EXPECT_THAT(entriesOf(run(*module, {{"URL", server.url("/root")}})),
                ElementsAre(Entry{"a b", "/a%20b/", true}, Entry{"x.txt", "/x.txt", false}));
    EXPECT_THAT(
        entriesOf(run(*module, {{"URL", server.url("/root")}, {"CONTAINER_ID", "/a%20b/"}})),
        ElementsAre(Entry{"y.csv", "/a%20b/y.csv", false}));
    EXPECT_THAT(entriesOf(run(*module, {{"URL", server.url("/root/a b")}})),
                ElementsAre(Entry{"y.csv", "/y.csv", false}));
}

TEST(PythonModule, OnlyModulesOfTheModuleFolderAreMade)
{
    for (const QString &name :
         QStringList{"../webdav", "WebDAV", "runner", "listing", "nothere", "os", ""})
        EXPECT_FALSE(Module::createInstance(name, {})) << name;
}

TEST(PythonModule, WithoutAnInterpreterTheModuleFailsToStartWithAMessage)
{
    QVUXSettingsMgr::setValue(Module::kInterpreterSetting, "/nonexistent/python3");
    const auto module = Module::createInstance("webdav", {});
    ASSERT_TRUE(module);
    EXPECT_EQ(module->status(), Module::Status::Failed);
    EXPECT_THAT(module->lastError().toStdString(), HasSubstr("/nonexistent/python3"));

    QSignalSpy results(module.get(), &Module::taskComplete);
    module->spawn("getContainerContents", {}, "after");
    EXPECT_EQ(results.count(), 0) << "a result comes later, never inside spawn";
    ASSERT_TRUE(results.wait());
    EXPECT_TRUE(results.first().at(0).toMap().contains(Module::kTaskErrorMessage));
}

TEST(PythonModule, WhenTheChildDiesEveryPendingTaskEndsWithAnError)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    auto module = startModule("webdav");
    QSignalSpy results(module.get(), &Module::taskComplete);
    const QVariantMap arguments{{"URL", QString("http://127.0.0.1:%1/").arg(silent.serverPort())}};
    module->spawn("getContainerContents", arguments, "one");
    module->spawn("getContainerContents", arguments, "two");

    auto *child = module->findChild<QProcess *>();
    ASSERT_TRUE(child);
    child->kill();

    while (results.count() < 2)
        ASSERT_TRUE(results.wait());
    QStringList ids;
    for (const auto &result : results) {
        ids << result.at(1).toString();
        EXPECT_EQ(result.at(0).toMap().value(Module::kTaskErrorMessage).toString(),
                  "The web file system module stopped.");
    }
    ids.sort();
    EXPECT_EQ(ids, QStringList({"one", "two"}));
}

} // namespace
