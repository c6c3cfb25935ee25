#include "vux/gdal/DriverRules.h"

#include "platform/formats/SettingReferences.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cpl_conv.h>
#include <cpl_http.h>

namespace vuxgdal {
namespace {

/// The XML of a service description with each `$[NAME]` replaced by the setting's value, escaped so
/// that it fills only its own text; `$[NAME:QUERY]` stands for a value that the driver puts into a
/// request's query as it stands, and is percent-encoded first (commas, which separate names, are
/// kept).
QString expandServiceDescription(const QString &xml, const QHash<QString, QString> &settings)
{
    static const QRegularExpression reference(R"(\$\[(\w+)(:QUERY)?\])");
    QString result;
    int copied = 0;
    for (auto matches = reference.globalMatch(xml); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(xml).mid(copied, match.capturedStart() - copied);
        QString value = settings.value(match.captured(1));
        if (match.capturedLength(2) > 0)
            value = QString::fromLatin1(QUrl::toPercentEncoding(value, ","));
        result += value.toHtmlEscaped();
        copied = match.capturedEnd();
    }
    return result + xml.mid(copied);
}

/// A tile service's description names its own time for a request, 300 s unless it says; one that
/// says nothing gets the time that every other request has.
QString withRequestTimeout(QString xml)
{
    static const QString end = "</GDAL_WMS>";
    if (xml.endsWith(end) && !xml.contains("<Timeout>"))
        xml.insert(xml.size() - end.size(),
                   QString("<Timeout>%1</Timeout>").arg(DriverRules::kRequestTimeoutSeconds));
    return xml;
}

/// Set while a bounded fetch runs on this thread, so that its own call goes to GDAL's fetch.
thread_local bool boundingFetch = false;

/// Each answer that GDAL fetches for itself (capabilities, descriptions, a dataset read whole)
/// ends at kMaxAnswerBytes, unless its caller set a smaller bound.
CPLHTTPResult *boundedFetch(const char *url, CSLConstList options, GDALProgressFunc progress,
                            void *progressArgument, CPLHTTPFetchWriteFunc write,
                            void *writeArgument, void *)
{
    if (boundingFetch)
        return nullptr;
    boundingFetch = true;
    CPLStringList bounded(options);
    if (!bounded.FetchNameValue("MAX_FILE_SIZE"))
        bounded.SetNameValue("MAX_FILE_SIZE", QByteArray::number(kMaxAnswerBytes).constData());
    CPLHTTPResult *result =
        CPLHTTPFetchEx(url, bounded.List(), progress, progressArgument, write, writeArgument);
    boundingFetch = false;
    return result;
}

/// Where GDAL keeps the tiles that it fetched: the product's own cache folder, never the folder
/// that the program was started from.
QString tileCacheFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                           + "/vux/gdalwmscache";
    QDir().mkpath(folder);
    return folder;
}

} // namespace

DriverRules::DriverRules(const DatasetAccess &access)
    : access_(access)
{}

QStringList DriverRules::templates(const QString &key) const
{
    QStringList found;
    for (const QString &rule : access_.rules) {
        if (rule.section(' ', 0, 0) == key)
            found << rule.section(' ', 1).trimmed();
    }
    return found;
}

QString DriverRules::value(const QString &key) const
{
    return expandSettingReferences(templates(key).value(0), access_.settings);
}

DriverRules::Options DriverRules::options(const QString &key) const
{
    Options found;
    for (const QString &rule : templates(key)) {
        const QString value =
            expandSettingReferences(rule.section(' ', 1).trimmed(), access_.settings);
        if (!value.isEmpty())
            found.emplace_back(rule.section(' ', 0, 0), value);
    }
    return found;
}

QString DriverRules::address(const QString &dataset) const
{
    DatasetAccess access = access_;
    access.settings.insert("DATASET", dataset);
    const DriverRules rules(access);

    // Each value fills its own text: none can add an element of the service description.
    if (const QString xml = templates("XML_ADDRESS").value(0); !xml.isEmpty())
        return withRequestTimeout(expandServiceDescription(xml, access.settings));

    QString address = templates("ADDRESS").isEmpty() ? dataset : rules.value("ADDRESS");
    for (const auto &[name, value] : rules.options("QUERY")) {
        if (!address.endsWith('?') && !address.endsWith('&'))
            address += address.contains('?') ? '&' : '?';
        address += name + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return address;
}

CPLStringList DriverRules::openOptions() const
{
    CPLStringList list;
    for (const auto &[name, value] : options("OPEN_OPTION"))
        list.SetNameValue(qUtf8Printable(name), qUtf8Printable(value));
    return list;
}

DriverRules::Options DriverRules::configOptions() const
{
    Options config = options("CONFIG_OPTION");
    if (!access_.httpAuthMethod.isEmpty()) {
        // GDAL has no name for Digest, but picks it as the safe method that a server offers.
        const bool isDigest = access_.httpAuthMethod == "DIGEST";
        config.emplace_back("GDAL_HTTP_AUTH",
                            isDigest ? QString("ANYSAFE") : access_.httpAuthMethod);
        // With single sign-on the credentials are empty, yet curl wants some to be set.
        config.emplace_back("GDAL_HTTP_USERPWD", access_.httpCredentials.isEmpty()
                                                     ? QString(":")
                                                     : access_.httpCredentials);
    }
    if (!access_.httpHeader.isEmpty()) {
        // GDAL splits this option at commas, unless it finds HTTP's own line ends in it.
        config.emplace_back("GDAL_HTTP_HEADERS", access_.httpHeader + "\r\n");
    }
    if (!access_.httpProxy.isEmpty()) {
        config.emplace_back("GDAL_HTTP_PROXY", access_.httpProxy);
        if (!access_.httpProxyCredentials.isEmpty()) {
            config.emplace_back("GDAL_HTTP_PROXYUSERPWD", access_.httpProxyCredentials);
            config.emplace_back("GDAL_PROXY_AUTH", "ANY");
        }
    }
    if (access_.logsDebugLines)
        config.emplace_back("CPL_DEBUG", "ON");
    // No server may hold a read, or fill the memory with an answer: GDAL asks for no compression
    // (which it would inflate unbounded), gives up on a silent server, and ends every request in
    // time. A format's own CONFIG_OPTION rules come first and win.
    const auto byDefault = [&config](const char *name, const QString &value) {
        const bool given = std::any_of(config.begin(), config.end(), [name](const Option &option) {
            return option.first == QLatin1String(name);
        });
        if (!given)
            config.emplace_back(QString::fromLatin1(name), value);
    };
    byDefault("CPL_CURL_GZIP", "NO");
    byDefault("GDAL_HTTP_CONNECTTIMEOUT", QString::number(kConnectTimeoutSeconds));
    byDefault("GDAL_HTTP_TIMEOUT", QString::number(kRequestTimeoutSeconds));
    byDefault("GDAL_DEFAULT_WMS_CACHE_PATH", tileCacheFolder());
    return config;
}

bool DriverRules::updatesExistingDataset() const
{
    return value("UPDATE_DATASET") == "YES";
}

QStringList DriverRules::writerArguments(bool update) const
{
    QStringList arguments{"-f", driver()};
    const auto add = [&](const QString &flag, const QString &key) {
        for (const auto &[name, value] : options(key))
            arguments << flag << name + '=' + value;
    };
    if (update)
        arguments << (value("EXISTING_LAYER") == "APPEND" ? QString("-append")
                                                          : QString("-overwrite"));
    else
        add("-dsco", "DATASET_OPTION");
    add("-lco", "LAYER_OPTION");
    return arguments;
}

ScopedConfig::ScopedConfig(const DriverRules::Options &options)
    : previous_(CPLGetConfigOptions())
{
    for (const auto &[name, value] : options)
        CPLSetConfigOption(qUtf8Printable(name), qUtf8Printable(value));
    pushed_ = CPLHTTPPushFetchCallback(boundedFetch, nullptr) != 0;
}

ScopedConfig::~ScopedConfig()
{
    // The bound belongs to the thread that set it.
    if (pushed_ && std::this_thread::get_id() == thread_)
        CPLHTTPPopFetchCallback();
    CPLSetConfigOptions(previous_.List());
}

} // namespace vuxgdal
