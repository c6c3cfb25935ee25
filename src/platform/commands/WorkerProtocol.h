#pragma once

#include "platform/commands/DatasetAccess.h"

#include <QDataStream>

#include <optional>
#include <tuple>

/// What the reader commands and the worker say to each other. The worker takes one request from its
/// standard input, answers with one JSON record a line on its standard output, logs to its standard
/// error, and exits with 0 when the answer is complete.
///
/// All of it is inline, because the worker starts faster without the platform library.
///
/// Started with kSessionArgument, the worker stays and keeps what it opened: it takes one request
/// after another, each as its length in 4 bytes (big-endian) followed by the request, and ends each
/// answer with a record that holds kEnd, true when the answer is complete. It ends when its
/// standard input closes.
namespace vuxworker {

inline constexpr char kSessionArgument[] = "--session";
inline constexpr char kEnd[] = "end";
/// The longest request that a session takes.
inline constexpr quint32 kMaxSessionRequest = 64 << 20;

struct Request
{
    /// IdentifyDriver names GDAL's driver that opens the first dataset, whatever the format.
    /// ReadCoordSys names the coordinate system of the first dataset, raster or vector; of a
    /// raster it reads one tile too, so that a service that serves nothing fails.
    enum class Operation : qint32 {
        ListSchemas,
        Search,
        ReadFeatures,
        ExecuteSql,
        IdentifyDriver,
        ReadCoordSys,
    };

    Operation operation = Operation::ListSchemas;
    DatasetAccess source;

    bool withAttributes = false;    ///< ListSchemas
    QStringList valueMarkers;       ///< ListSchemas
    QStringList listAttributeNames; ///< ListSchemas
    QString searchName;             ///< Search
    QStringList attributeNames;     ///< Search and ReadFeatures; ListSchemas: given by a reader
    qint32 featureLimit = 0;        ///< ReadFeatures; 0 for none
    bool distinct = false;          ///< ReadFeatures
    /// ExecuteSql: run in order against the dataset opened for update; the first failure ends it.
    QStringList statements;
};

// The keys of a record. A schema may have them all. Of features, a record with the attribute names
// comes first, then one with the values of each feature.
inline constexpr char kName[] = "name";
inline constexpr char kAttributes[] = "attributes";
inline constexpr char kTypes[] = "types";
inline constexpr char kValues[] = "values";
inline constexpr char kLists[] = "lists";
/// Of a schema: the generic geometry type that holds all its features ("vux_multipolygon"),
/// "vux_collection" when they may be of several kinds, "vux_no_geom" when they have none.
inline constexpr char kGeometry[] = "geometry";
/// Of a schema with geometry: 3 when its coordinates have heights, else 2.
inline constexpr char kDimension[] = "dimension";
inline constexpr char kDriver[] = "driver";
/// "EPSG:n" where the system matches one, else its WKT; empty when the dataset has none.
inline constexpr char kCoordSys[] = "coordsys";

template<class A>
auto accessFields(A &s)
{
    return std::tie(s.format, s.datasets, s.isFileBased, s.extensions, s.featureTypes, s.rules,
                    s.settings, s.secrets, s.httpAuthMethod, s.httpCredentials, s.httpHeader,
                    s.httpProxy, s.httpProxyCredentials, s.logsDebugLines);
}

template<class R>
auto requestFields(R &r)
{
    return std::tuple_cat(std::tie(r.operation), accessFields(r.source),
                          std::tie(r.withAttributes, r.valueMarkers, r.listAttributeNames,
                                   r.searchName, r.attributeNames, r.featureLimit, r.distinct,
                                   r.statements));
}

inline QByteArray encodeRequest(const Request &request)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    std::apply([&](const auto &...field) { (stream << ... << field); }, requestFields(request));
    return bytes;
}

inline std::optional<Request> decodeRequest(const QByteArray &bytes)
{
    Request request;
    QDataStream stream(bytes);
    std::apply([&](auto &...field) { (stream >> ... >> field); }, requestFields(request));
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return request;
}

/// A reader that a setting names, such as the one that holds a table to read, travels in the
/// setting's value in this form.
inline QString encodeAccess(const DatasetAccess &access)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    std::apply([&](const auto &...field) { (stream << ... << field); }, accessFields(access));
    return QString::fromLatin1(bytes.toBase64());
}

inline std::optional<DatasetAccess> decodeAccess(const QString &text)
{
    DatasetAccess access;
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QDataStream stream(bytes);
    std::apply([&](auto &...field) { (stream >> ... >> field); }, accessFields(access));
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return access;
}

} // namespace vuxworker
