/*
 * Reads the coordinate system of tile services and files and checks three things: the name that is
 * reported, the final status and the log. A test sets up its source first, a server on loopback or
 * a file made with a GDAL tool, and then calls readCoordSys, which runs one command to its end and
 * gathers the three into an Outcome. Where a server takes part, its recorded requests are looked
 * at after the read, as proof of what was asked for. The servers live inside the test, so they
 * have to outlive the read.
 */
#include "Reading.h"

#include "platform/commands/QVUXReadFeatureCoordSysCommand.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "support/LoopbackHttpServer.h"

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

using namespace vuxtest;
using List = QStringList;

namespace {

// The capabilities document states the same size in TileWidth and TileHeight, so the two have to
// change together.
constexpr int kTileSize = 256;
// The loop over the levels includes this one, so a prefix gets 19 routes, 0 to 18.
constexpr int kDeepestLevel = 18;

QByteArray pngTile()
{
    QImage image(kTileSize, kTileSize, QImage::Format_RGB888);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    // The buffer is not opened here, as the image writer opens a closed device itself.
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

// Built before main runs, so pngTile must not need an application object. QImage and its PNG
// writer do without one.
const LoopbackHttpServer::Response kTile{.body = pngTile(),
                                         .headers = {{"Content-Type", "image/png"}}};

// readCoordSys fills this by position, so the order of the fields matters.
struct Outcome
{
    VUX_Status status;
    // Holds "(none)" if the command never reported a system.
    QString coordSys;
    QString log;
};

// Settings alternate between a name and its value, as in {"LAYER", "roads"}.
Outcome readCoordSys(const QString &format, const QString &dataset, const List &settings = {})
{
    const auto command = makeRead<QVUXReadFeatureCoordSysCommand>(format, dataset, settings);
    // A text that no system has, so that a missing signal differs from a signal with an empty
    // name.
    QString reported = "(none)";
    // Connected before the command runs, or the report would find no listener. The lambda writes
    // to a local variable by reference, so it must not be called after this function returns.
    QObject::connect(command.data(), &QVUXReadFeatureCoordSysCommand::coordSysRead,
                     [&](const QString &coordSys) { reported = coordSys; });
    // Runs before the result is put together, so that the report and the log are those of the
    // ended command.
    const VUX_Status status = finish(command);
    return {status, reported, logOf(command)};
}

/// Tiles of every level at the top left corner, where a read of one tile asks.
void serveCornerTiles(LoopbackHttpServer &server, const QString &prefix)
{
    // With the prefix "/tiles", level 3 becomes "/tiles/3/0/0.png". A prefix must not contain a
    // marker such as %2, since the second arg would fill it as well.
    for (int level = 0; level <= kDeepestLevel; ++level)
        server.route(QString("%1/%2/0/0.png").arg(prefix).arg(level), kTile);
}

// Describes one layer with two levels of the Web Mercator square. At the 0.28 mm pixel of WMTS,
// 559082264.03 * 0.00028 is 156543.03 m per pixel, and 256 pixels span 40075016.7 m, twice the
// 20037508.34 of the corner. Level 1 halves the scale and doubles the matrix, so the extent stays
// the same. The template goes into an XML attribute as it is, so it must not contain "&", "<" or a
// double quote.
QByteArray capabilities(const QString &tileTemplate)
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<Capabilities xmlns="http://www.opengis.net/wmts/1.0" xmlns:ows="http://www.opengis.net/ows/1.1"
              version="1.0.0">
  <Contents>
    <Layer>
      <ows:Identifier>roads</ows:Identifier>
      <Style isDefault="true"><ows:Identifier>default</ows:Identifier></Style>
      <Format>image/png</Format>
      <TileMatrixSetLink><TileMatrixSet>mercator</TileMatrixSet></TileMatrixSetLink>
      <ResourceURL format="image/png" resourceType="tile" template="%1"/>
    </Layer>
    <TileMatrixSet>
      <ows:Identifier>mercator</ows:Identifier>
      <ows:SupportedCRS>urn:ogc:def:crs:EPSG::3857</ows:SupportedCRS>
      <TileMatrix>
        <ows:Identifier>0</ows:Identifier>
        <ScaleDenominator>559082264.0287178</ScaleDenominator>
        <TopLeftCorner>-20037508.3427892 20037508.3427892</TopLeftCorner>
        <TileWidth>256</TileWidth><TileHeight>256</TileHeight>
        <MatrixWidth>1</MatrixWidth><MatrixHeight>1</MatrixHeight>
      </TileMatrix>
      <TileMatrix>
        <ows:Identifier>1</ows:Identifier>
        <ScaleDenominator>279541132.0143589</ScaleDenominator>
        <TopLeftCorner>-20037508.3427892 20037508.3427892</TopLeftCorner>
        <TileWidth>256</TileWidth><TileHeight>256</TileHeight>
        <MatrixWidth>2</MatrixWidth><MatrixHeight>2</MatrixHeight>
      </TileMatrix>
    </TileMatrixSet>
  </Contents>
</Capabilities>)")
        .arg(tileTemplate)
        .toUtf8();
}

/// A proxy on loopback that asks for a login, and then answers every request with the tile.
class TileProxy : public QObject
{
public:
    // Handles its connections through signals, so it answers only while the event loop of its
    // thread runs.
    TileProxy()
    {
        // No port is given, so the system picks a free one. ASSERT_TRUE cannot stand in a
        // constructor, because it returns.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }

    // Known only once the constructor has started to listen.
    quint16 port() const { return server_.serverPort(); }
    /// The heads of the requests that came with a login.
    QList<QByteArray> served;

private:
    // Collects a request until its head is complete, then answers it by whether it holds a login.
    // The refusal has a length of 0 and leaves the connection open, so the client can repeat its
    // request with the login on the same socket.
    void read(QTcpSocket *socket)
    {
        QByteArray &pending = pending_[socket];
        pending += socket->readAll();
        // A head may arrive in pieces. What has come so far stays in the hash until the blank line
        // follows.
        if (!pending.contains("\r\n\r\n"))
            return;
        const QByteArray head = pending.left(pending.indexOf("\r\n\r\n"));
        // Makes room for the next request on this socket. A GET has no body that could be lost
        // here.
        pending.clear();
        // Header names may come in any case, so a lowered copy is searched. The head itself is
        // stored unchanged, because case matters in the Base64 text of the login.
        if (head.toLower().contains("proxy-authorization:")) {
            served.append(head);
            // The connection stays open, so the length is what tells the client where the tile
            // ends.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                          + QByteArray::number(kTile.body.size()) + "\r\n\r\n" + kTile.body);
        } else {
            socket->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                          "Proxy-Authenticate: Basic realm=\"tiles\"\r\nContent-Length: 0\r\n\r\n");
        }
        socket->flush();
    }

    QTcpServer server_;
    // Kept per socket, so that the pieces of parallel connections do not mix.
    QHash<QTcpSocket *, QByteArray> pending_;
};

} // namespace

TEST(CoordSysReading, TilesAreInWebMercatorAndAnAddressThatServesNothingFails)
{
    LoopbackHttpServer server;
    serveCornerTiles(server, "/tiles");
    const Outcome tiles = readCoordSys("XYZ_TILES", server.url("/tiles/${z}/${x}/${y}.png"));
    EXPECT_EQ(tiles.status, kStatusSuccess) << tiles.log;
    EXPECT_EQ(tiles.coordSys, "EPSG:3857");
    // Shows that the system was not reported without asking the server for a tile.
    EXPECT_FALSE(server.requests().isEmpty());

    // The server is the same and is running, but has no route below "/none".
    const Outcome nothing = readCoordSys("XYZ_TILES", server.url("/none/${z}/${x}/${y}.png"));
    EXPECT_EQ(nothing.status, kStatusFailure);
    EXPECT_EQ(nothing.coordSys, "(none)");
    EXPECT_TRUE(nothing.log.contains("Unable to read a tile")) << nothing.log;
}

TEST(CoordSysReading, AValueCannotAddToTheServiceDescription)
{
    LoopbackHttpServer server;
    serveCornerTiles(server, "/tiles");
    // Unescaped, this would close the element and give a projection of its own.
    const Outcome outcome = readCoordSys(
        "XYZ_TILES", server.url("/tiles/${z}/${x}/${y}.png"),
        {"Y_ORIGIN", "top</YOrigin></DataWindow><Projection>EPSG:4326</Projection><x>"});
    // Only the foreign projection is ruled out. Whether the read succeeds or fails on such a value
    // is left open.
    EXPECT_NE(outcome.coordSys, "EPSG:4326") << outcome.log;
}

TEST(CoordSysReading, AWebMapTileServiceIsReadThroughItsCapabilities)
{
    LoopbackHttpServer server;
    // The template has to name the port of this server, so the document can only be built once the
    // server exists.
    server.route("/wmts/capabilities.xml",
                 {.body = capabilities(server.url("/wmts/{TileMatrix}/{TileRow}/{TileCol}.png")),
                  .headers = {{"Content-Type", "application/xml"}}});
    serveCornerTiles(server, "/wmts");
    const Outcome outcome = readCoordSys("WMTS", server.url("/wmts/capabilities.xml"),
                                         {"LAYER", "roads", "TILE_MATRIX_SET", "mercator"});
    EXPECT_EQ(outcome.status, kStatusSuccess) << outcome.log;
    // The document gives the system as a URN, and the report has the short form of it.
    EXPECT_EQ(outcome.coordSys, "EPSG:3857");
    // The tile is fetched from the address in the template, not from one derived from the address
    // of the document.
    EXPECT_FALSE(server.requests("/wmts/0/0/0.png").isEmpty());
}

// Layer and style names reach the server as they are named, whatever they hold.
TEST(CoordSysReading, AWebMapServiceGetsAGetMapRequest)
{
    // A comma separates layers, a space and "ü" need encoding, "&", "=" and "#" would cut the
    // query apart, and "%" and "+" would decode to something else.
    for (const char *layers : {"roads,rivers", "Kleine Karte ü", "a&b=c#d", "50%+"}) {
        // A new server for each name, so that the first request below belongs to this name.
        LoopbackHttpServer server;
        server.route("/wms", kTile);
        const Outcome outcome = readCoordSys(
            "WMS", server.url("/wms"), {"LAYERS", QString::fromUtf8(layers), "STYLES", "x y"});
        EXPECT_EQ(outcome.status, kStatusSuccess) << layers << outcome.log;
        EXPECT_EQ(outcome.coordSys, "EPSG:4326") << layers;
        const auto requests = server.requests("/wms");
        // Ends the test here, since first() must not be called on an empty list.
        ASSERT_FALSE(requests.isEmpty()) << layers << outcome.log;
        EXPECT_EQ(requests.first().queryValue("request"), "GetMap");
        EXPECT_EQ(requests.first().queryValue("layers"), QString::fromUtf8(layers));
        EXPECT_EQ(requests.first().queryValue("styles"), "x y");
    }
}

TEST(CoordSysReading, FilesReportTheirSystemAsACodeOrAsWkt)
{
    const QString png = writeFile("tile.png", pngTile());
    const QString mbtiles = scratchPath("tiles.mbtiles");
    // The four numbers after -a_ullr are the upper left and the lower right corner, so the one
    // tile covers the whole Mercator square.
    runGdalTool("gdal_translate",
                {"-q", "-of", "MBTILES", "-a_srs", "EPSG:3857", "-a_ullr", "-20037508.34",
                 "20037508.34", "20037508.34", "-20037508.34", png, mbtiles});
    const Outcome tiles = readCoordSys("MBTILES", mbtiles);
    EXPECT_EQ(tiles.status, kStatusSuccess) << tiles.log;
    EXPECT_EQ(tiles.coordSys, "EPSG:3857");

    const Outcome parks = readCoordSys("GEOJSON", writeParks());
    EXPECT_EQ(parks.status, kStatusSuccess) << parks.log;
    EXPECT_EQ(parks.coordSys, "EPSG:4326");

    const QString shapefile = scratchPath("local.shp");
    // A transverse Mercator at 7.3 degrees with a scale of 0.9 has no code of its own, which
    // leaves WKT as the only way to report it.
    runGdalTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs",
                            "+proj=tmerc +lat_0=0 +lon_0=7.3 +k=0.9 +x_0=0 +y_0=0 +ellps=GRS80",
                            shapefile, writeParks()});
    const Outcome local = readCoordSys("SHAPEFILE", shapefile);
    EXPECT_EQ(local.status, kStatusSuccess) << local.log;
    // PROJCRS is the WKT2 keyword, where WKT1 has PROJCS. The meridian then shows that it is the
    // system of this file.
    EXPECT_TRUE(local.coordSys.startsWith("PROJCRS[")) << local.coordSys;
    EXPECT_TRUE(local.coordSys.contains("7.3")) << local.coordSys;
}

TEST(CoordSysReading, TilesComeThroughTheProxyOfTheOptionsWithItsLogin)
{
    TileProxy proxy;
    // Has to be set before the read. The seven parts are joined with plain commas: the address
    // served, the proxy and its port, the login and its scheme.
    QVUXSettingsMgr::getLoomhallSettings()->setValue(
        "Custom Proxy Map",
        QStringList({"http://tiles.example", "http://127.0.0.1", QString::number(proxy.port()),
                     "true", "ann", QVUXProtectPassword("pw:1"), "Basic"})
            .join(','));
    // Names below .example are reserved and lead to no server, so a success can only come through
    // the proxy.
    const Outcome outcome = readCoordSys("XYZ_TILES", "http://tiles.example/${z}/${x}/${y}.png");
    EXPECT_EQ(outcome.status, kStatusSuccess) << outcome.log;
    ASSERT_FALSE(proxy.served.isEmpty());
    // A client sends the whole address to a proxy, and only the path to a server.
    EXPECT_TRUE(proxy.served.first().startsWith("GET http://tiles.example/"))
        << QString::fromLatin1(proxy.served.first());
    // The password has a colon of its own. Basic logins are split at the first colon, so the user
    // is still "ann".
    EXPECT_TRUE(proxy.served.first().contains("Basic " + QByteArray("ann:pw:1").toBase64()));
    EXPECT_FALSE(outcome.log.contains("pw:1")) << outcome.log;
}
