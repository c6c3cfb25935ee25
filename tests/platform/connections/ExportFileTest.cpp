#include "support/ConnectionFixtures.h"
#include "support/TestSupport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXNamedConnectionImportData.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/connections/store/ExportFile.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

using namespace vuxtest;
using testing::HasSubstr;
using Kind = VUX_NamedConnectionType;

namespace {

/// Blanks and both quotes, so that no escaping can hide it.
const QString kMarker = R"(m4rker 'it"s' <&>)";

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

std::string failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const WebServiceException &error) {
        return std::to_string(error.number()) + ' ' + error.what();
    }
    return {};
}

/// Another installation: an empty store of its own.
void useFreshStore(const QString &name = "other")
{
    QDir().mkpath(scratchPath(name));
    manager().setNamedConnectionDatabase(scratchPath(name), {});
}

void saveServices()
{
    IVUXOAuthV2WebService base;
    base.setName("Maps");
    base.setClientId("maps-id");
    base.setClientSecret(kMarker);
    base.setPriorClients({{"old-id", kMarker, IVUXOAuthV2WebService::PriorClient::State::Deleted}});
    manager().saveWebService(base);

    const auto derived = manager().getWebService("Maps");
    derived->setBaseServiceName("Maps");
    derived->setName("Maps EU");
    manager().saveWebService(*derived);

    IVUXTokenService token;
    token.setName("Tokens");
    token.setTokenRequestUrl("https://tokens.example/token");
    token.addParameter("USER", "GUI TEXT USER User");
    token.addParameter("SECRET_WORD", "GUI OPTIONAL PASSWORD_ENCODED SECRET_WORD Word");
    manager().saveWebService(token);
}

void saveConnections()
{
    saveDatabaseConnection("Parcels", "PostgreSQL", {{"HOST", "db"}, {"PASSWORD", kMarker}});
    const auto oauth =
        narrowTo<IVUXOAuthV2Connection>(manager().createNamedConnection(Kind::OAuthV2, "Maps EU"));
    oauth->setName("My maps");
    oauth->setRefreshToken(kMarker);
    manager().updateNamedConnection(*oauth);
    const auto token =
        narrowTo<IVUXTokenConnection>(manager().createNamedConnection(Kind::Token, "Tokens"));
    token->setName("My tokens");
    token->setParameters({{"USER", "ann"}, {"SECRET_WORD", kMarker}});
    token->setToken(kMarker);
    manager().updateNamedConnection(*token);
}

QString exportAll(const QString &file, const QString &password, bool credentials)
{
    const QString owner = manager().getDefaultOwner();
    return manager().exportNamedConnections({"Parcels", "My maps", "My tokens"},
                                            {owner, owner, owner}, password, credentials,
                                            scratchPath(file));
}

void importEverything(IVUXNamedConnectionImportData &data)
{
    const auto services = data.getWebServiceNames();
    for (const QString &name : services.bases + services.derived)
        data.importWebService(name, false);
    for (const auto &info : data.getConnectionInfo(Kind::Any))
        data.importConnection(info.name, info.key, false);
}

} // namespace

TEST(ExportFile, CarriesServicesAndConnectionsToAnotherStore)
{
    saveServices();
    saveConnections();
    const QString path = exportAll("all.xml", {}, true);
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(readFile(path).startsWith("<?xml")) << "a plain export is readable";

    useFreshStore();
    const auto data = manager().readExportFile(path, {});
    EXPECT_TRUE(data->includesSensitiveData());
    const auto names = data->getWebServiceNames();
    EXPECT_EQ(names.bases, QStringList({"Maps", "Tokens"}));
    EXPECT_EQ(names.derived, QStringList{"Maps EU"});
    EXPECT_EQ(data->getConnectionInfo(Kind::Database).size(), 1);

    // Connections bring the services they need, bases first, without being asked.
    for (const auto &info : data->getConnectionInfo(Kind::Any))
        data->importConnection(info.name, info.key, false);
    const auto derived = narrowTo<IVUXOAuthV2WebService>(manager().getWebService("Maps EU"));
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->getBaseServiceName(), "Maps");
    EXPECT_EQ(derived->getClientSecret(), kMarker);
    const auto parcels = narrowTo<IVUXDatabaseConnection>(manager().getNamedConnection("Parcels"));
    EXPECT_EQ(parcels->getParameters(), NamedValues({{"HOST", "db"}, {"PASSWORD", kMarker}}));
    EXPECT_EQ(parcels->getOwner(), manager().getDefaultOwner());

    EXPECT_THAT(failureOf([&] { data->importConnection("Parcels", "0", false); }),
                HasSubstr("929016"));
    EXPECT_THAT(failureOf([&] { data->importWebService("Maps", false); }), HasSubstr("929012"));
    data->importConnection("Parcels", "0", true);
    EXPECT_EQ(manager().getNamedConnections().count("Parcels"), 1);
    EXPECT_THAT(failureOf([&] { data->importConnection("Parcels", "1", false); }),
                HasSubstr("no connection named"));
}

TEST(ExportFile, WithoutCredentialsOrWithAPasswordNoSecretIsInClear)
{
    saveServices();
    saveConnections();
    const QString plain = exportAll("plain.xml", {}, false);
    const QString sealed = exportAll("sealed.xml.enc", kMarker, true);
    for (const QString &path : {plain, sealed}) {
        const QByteArray contents = readFile(path);
        EXPECT_FALSE(contents.contains(kMarker.toUtf8())) << path;
        EXPECT_FALSE(contents.contains("m4rker")) << path;
    }
    EXPECT_FALSE(readFile(sealed).contains("Parcels")) << "nothing but the salt is in clear";

    useFreshStore();
    const auto data = manager().readExportFile(plain, {});
    EXPECT_FALSE(data->includesSensitiveData());
    importEverything(*data);
    const auto token = narrowTo<IVUXTokenConnection>(manager().getNamedConnection("My tokens"));
    EXPECT_EQ(token->getParameters(), NamedValues({{"USER", "ann"}, {"SECRET_WORD", ""}}));
    EXPECT_EQ(token->getToken(), "");
    const auto maps = narrowTo<IVUXOAuthV2WebService>(manager().getWebService("Maps"));
    EXPECT_EQ(maps->getClientId(), "maps-id");
    EXPECT_EQ(maps->getClientSecret(), "");
    EXPECT_EQ(maps->getPriorClients().value(0).id, "old-id");
    EXPECT_EQ(maps->getPriorClients().value(0).secret, "");

    useFreshStore("third");
    importEverything(*manager().readExportFile(sealed, kMarker));
    EXPECT_EQ(narrowTo<IVUXTokenConnection>(manager().getNamedConnection("My tokens"))->getToken(),
              kMarker);
}

TEST(ExportFile, AFileThatCannotBeReadWhollyChangesNothing)
{
    saveServices();
    saveConnections();
    const QString plain = exportAll("plain.xml", {}, true);
    const QString sealed = exportAll("sealed.enc", "right", true);
    const QByteArray xml = readFile(plain);
    QByteArray tampered = readFile(sealed);
    tampered[tampered.size() - 5] = char(tampered[tampered.size() - 5] ^ 1);
    QByteArray otherVersion = xml;
    otherVersion.replace("version=\"1\"", "version=\"2\"");
    mkfifo(QFile::encodeName(scratchPath("fifo.xml")).constData(), 0600);
    {
        QFile huge(scratchPath("huge.xml"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
    }

    const struct
    {
        QString path;
        QString password;
        const char *reason;
    } cases[] = {
        {sealed, "wrong", "password is wrong"},
        {sealed, {}, "protected by a password"},
        {writeFile("tampered.enc", tampered), "right", "password is wrong"},
        {writeFile("truncated.xml", xml.left(xml.size() / 2)), {}, "damaged"},
        {writeFile("version.xml", otherVersion), {}, "another version"},
        {writeFile("doctype.xml", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]>"
                                  "<vux-connections version=\"1\">&a;</vux-connections>"),
         {},
         "document type"},
        {writeFile("other.xml", "<html><body/></html>"), {}, "not an export file"},
        {writeFile("empty.xml", ""), {}, "it is empty"},
        {writeFile("cut.enc", "VUX-SEALED-EXP"), "right", "ends within its first line"},
        {writeFile("text.xml", "just some text"), {}, "it holds no export"},
        {writeFile("badentry.xml", "<vux-connections version=\"1\"><service name=\"x\" "
                                   "kind=\"1\">{}</service></vux-connections>"),
         {},
         "damaged"},
        {scratchPath("fifo.xml"), {}, "is not a file"},
        {scratchPath("huge.xml"), {}, "too large"},
        {scratchPath("absent.xml"), {}, "cannot be opened"},
    };

    useFreshStore();
    for (const auto &bad : cases) {
        EXPECT_THAT(failureOf([&] { manager().readExportFile(bad.path, bad.password); }),
                    HasSubstr(bad.reason))
            << bad.path;
    }
    EXPECT_EQ(manager().getNamedConnections(), QStringList());
    EXPECT_FALSE(manager().getWebServices().contains("Maps"));
}

TEST(ExportFile, ImportsRefuseWhatDoesNotFitTheStore)
{
    saveServices();
    const QString path = manager().exportWebServices({"Maps EU"}, {}, true, scratchPath("eu.xml"));
    EXPECT_THAT(failureOf([] {
                    manager().exportWebServices({"Vux Server"}, {}, true, scratchPath("x.xml"));
                }),
                HasSubstr("comes with the product"));

    useFreshStore();
    const auto data = manager().readExportFile(path, {});
    EXPECT_THAT(failureOf([&] { data->importWebService("Maps EU", false); }),
                HasSubstr("does not exist"));
    EXPECT_FALSE(manager().getWebServices().contains("Maps EU")) << "nothing half-stored";

    data->importWebService("Maps", false, "<p>From the hub</p>");
    data->importWebService("Maps EU", false);
    EXPECT_EQ(manager().getWebService("Maps")->getSetupInstructions(), "<p>From the hub</p>");

    IVUXTokenService clash;
    clash.setName("Tokens");
    manager().saveWebService(clash);
    const QString mixed = writeFile(
        "mixed.xml", "<vux-connections version=\"1\"><service name=\"Tokens\" kind=\"4\">{}"
                     "</service><service name=\"Vux Server\" kind=\"8\">{}</service>"
                     "</vux-connections>");
    const auto clashing = manager().readExportFile(mixed, {});
    EXPECT_THAT(failureOf([&] { clashing->importWebService("Tokens", true); }),
                HasSubstr("another kind"));
    EXPECT_THAT(failureOf([&] { clashing->importWebService("Vux Server", false); }),
                HasSubstr("929012"));
    EXPECT_THAT(failureOf([&] { clashing->importWebService("Vux Server", true); }),
                HasSubstr("cannot be changed"));
}

TEST(ExportFile, NamesThatWouldMisleadOrFloodAreRefusedWhereverTheyComeFrom)
{
    const struct
    {
        QString name;
        const char *reason;
    } cases[] = {
        {"two\nlines", "control character (U+000a) at position 4"},
        {"tab\tbed", "control character (U+0009)"},
        {QString("evil") + QChar(0x202E) + "gpj.exe", "direction of text (U+202e) at position 5"},
        {QString("isolated") + QChar(0x2066), "direction of text (U+2066)"},
        {QString(257, 'n'), "at most 256 characters; this one has 257"},
        {QString(1'000'000, 'n'), "this one has 1000000"},
    };
    const QString fine = QString(255, 'n') + QString::fromUtf8("ü");
    saveDatabaseConnection(fine, "SQLite");

    for (const auto &bad : cases) {
        // As references, which XML keeps in an attribute as they are.
        const QString escaped =
            bad.name.toHtmlEscaped().replace('\n', "&#10;").replace('\t', "&#9;");
        const QString path = writeFile(
            "bad.xml", ("<vux-connections version=\"1\"><service name=\"" + escaped
                        + "\" kind=\"4\">{}</service><connection name=\"" + escaped
                        + "\" kind=\"1\" parent=\"SQLite\">{}</connection></vux-connections>")
                           .toUtf8());
        const auto data = manager().readExportFile(path, {});
        EXPECT_THAT(failureOf([&] { data->importWebService(bad.name, false); }),
                    HasSubstr(bad.reason));
        EXPECT_THAT(failureOf([&] { data->importConnection(bad.name, "0", false); }),
                    HasSubstr(bad.reason));
        EXPECT_THAT(failureOf([&] { saveDatabaseConnection(bad.name, "SQLite"); }),
                    HasSubstr(bad.reason));
        IVUXTokenService service;
        service.setName(bad.name);
        EXPECT_THAT(failureOf([&] { manager().saveWebService(service); }), HasSubstr(bad.reason));
        EXPECT_FALSE(manager().getWebService(bad.name));
    }
    EXPECT_EQ(manager().getNamedConnections(), QStringList{fine});
}

TEST(ExportFile, AChainOfBasesIsBoundedAndACircleIsNamed)
{
    constexpr int kChain = 1000;
    QByteArray xml = "<vux-connections version=\"1\">";
    for (int link = 0; link < kChain; ++link)
        xml += "<service name=\"S" + QByteArray::number(link) + "\" kind=\"4\""
               + (link ? " parent=\"S" + QByteArray::number(link - 1) + '"' : QByteArray())
               + ">{}</service>";
    xml += "<connection name=\"Deep\" kind=\"4\" parent=\"S999\">{}</connection>"
           "<connection name=\"Shallow\" kind=\"4\" parent=\"S16\">{}</connection>"
           "</vux-connections>";
    const auto data = manager().readExportFile(writeFile("chain.xml", xml), {});

    // A service may have 16 bases; each is read from the store once or a few times at most.
    const QString tooDeep = "based on a chain of more than 16 other services";
    EXPECT_THAT(failureOf([&] { data->importConnection("Deep", "0", false); }),
                AllOf(HasSubstr("'S999'"), HasSubstr(tooDeep.toStdString())));
    data->importConnection("Shallow", "1", false);
    EXPECT_TRUE(manager().getWebService("S16"));
    data->beginBatch();
    QStringList refused;
    for (const QString &name : data->getWebServiceNames().derived) {
        if (failureOf([&] { data->importWebService(name, false); }).find(tooDeep.toStdString())
            != std::string::npos)
            refused << name;
    }
    data->commitBatch();
    // Those above it lack their base then.
    EXPECT_EQ(refused, QStringList{"S17"});
    EXPECT_FALSE(manager().getWebService("S999"));

    const auto circle = manager().readExportFile(
        writeFile("circle.xml",
                  "<vux-connections version=\"1\"><service name=\"A\" kind=\"4\" parent=\"B\">{}"
                  "</service><service name=\"B\" kind=\"4\" parent=\"A\">{}</service>"
                  "<connection name=\"C\" kind=\"4\" parent=\"A\">{}</connection>"
                  "</vux-connections>"),
        {});
    EXPECT_THAT(failureOf([&] { circle->importConnection("C", "0", false); }),
                HasSubstr("'A', 'B' of the file are based on each other in a circle"));
    EXPECT_FALSE(manager().getWebService("A"));
}

TEST(ExportFile, ABatchStoresEverythingAtOnceOrNothing)
{
    saveServices();
    saveConnections();
    const QString path = exportAll("all.xml", {}, true);
    useFreshStore();
    {
        const auto data = manager().readExportFile(path, {});
        data->beginBatch();
        importEverything(*data);
        // What failed inside the batch leaves nothing of itself behind.
        EXPECT_THAT(failureOf([&] { data->importWebService("Maps", false); }),
                    HasSubstr(std::to_string(WebServiceException::ServiceExists)));
    }
    EXPECT_FALSE(manager().getWebService("Maps")) << "a batch that was not committed";
    EXPECT_TRUE(manager().getNamedConnections().isEmpty());

    const auto data = manager().readExportFile(path, {});
    data->beginBatch();
    importEverything(*data);
    data->commitBatch();
    EXPECT_TRUE(manager().getWebService("Maps EU"));
    EXPECT_EQ(manager().getNamedConnections().size(), 3);
}

TEST(ExportFile, AnExportThatTheDiskCannotTakeFailsAndLeavesTheFileBefore)
{
    const QString path = writeFile("my exports/connections ü.xml", "before");
    ExportFile file;
    file.connections << ExportFile::Entry{
        Kind::Database, "Parcels", "PostgreSQL", {{"HOST", "db"}}};
    {
        const FullDisk full;
        EXPECT_THAT(failureOf([&] { file.save(path, {}); }), HasSubstr("cannot be written"));
    }
    EXPECT_EQ(readFile(path), "before");
    EXPECT_EQ(QDir(scratchPath("my exports")).entryList(QDir::Files),
              QStringList({"connections ü.xml"}));
}

TEST(ExportFile, AFileThatCannotBeOpenedSaysSoAndNotThatThePasswordIsWrong)
{
    for (const QString &path : {scratchPath("gone.xml"), scratchPath()}) {
        try {
            manager().readExportFile(path, "pw");
            ADD_FAILURE() << path;
        } catch (const WebServiceException &error) {
            EXPECT_EQ(error.number(), WebServiceException::FileUnreadable) << path;
        }
    }
}
