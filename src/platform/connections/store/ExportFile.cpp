#include "platform/connections/store/ExportFile.h"

#include "platform/connections/WebServiceException.h"
#include "platform/core/Crypto.h"
#include "platform/core/RegularFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

using Kind = VUX_NamedConnectionType;

const QByteArray kSealedMagic = "VUX-SEALED-EXPORT-1\n";
constexpr int kSaltSize = 16;

constexpr char kRootElement[] = "vux-connections";
constexpr char kServiceElement[] = "service";
constexpr char kConnectionElement[] = "connection";

[[noreturn]] void fail(const QString &message,
                       WebServiceException::Number number = WebServiceException::InvalidDefinition)
{
    throw WebServiceException(number, message);
}

QString kindText(Kind kind)
{
    return QString::number(int(kind));
}

std::optional<Kind> kindFrom(const QStringView text, bool isService)
{
    bool number = false;
    const int value = text.toInt(&number);
    for (const Kind kind :
         {Kind::Database, Kind::HttpAuthentication, Kind::OAuthV2, Kind::Token, Kind::OAuthV1}) {
        if (number && value == int(kind) && !(isService && kind == Kind::Database))
            return kind;
    }
    return std::nullopt;
}

QByteArray readBounded(const QString &path)
{
    using qvux::RegularFileProblem;
    qvux::RegularFileContents read = qvux::readRegularFile(path, ExportFile::kMaxSize);
    switch (read.problem) {
    case RegularFileProblem::None:
        break;
    case RegularFileProblem::Unopenable:
        fail(ExportFile::tr("The file '%1' cannot be opened: %2.").arg(path, read.reason),
             WebServiceException::FileUnreadable);
    case RegularFileProblem::NotAFile:
        fail(ExportFile::tr("'%1' is not a file.").arg(path), WebServiceException::FileUnreadable);
    case RegularFileProblem::TooLarge:
        fail(ExportFile::tr("The file '%1' is too large to be an export file.").arg(path));
    }
    return *std::move(read.bytes);
}

void removeParameters(QJsonObject &fields, const QStringList &passwordParameters)
{
    if (!fields.contains("parameters"))
        return;
    QJsonArray kept;
    for (const QJsonValue &pair : fields["parameters"].toArray()) {
        const QString name = pair[0].toString();
        if (name.contains("PASSWORD", Qt::CaseInsensitive) || passwordParameters.contains(name))
            kept.append(QJsonArray{name, QString()});
        else
            kept.append(pair);
    }
    fields["parameters"] = kept;
}

void writeEntries(QXmlStreamWriter &writer, const char *element,
                  const QVector<ExportFile::Entry> &entries)
{
    for (const ExportFile::Entry &entry : entries) {
        writer.writeStartElement(QLatin1String(element));
        writer.writeAttribute("name", entry.name);
        writer.writeAttribute("kind", kindText(entry.kind));
        if (!entry.parent.isEmpty())
            writer.writeAttribute("parent", entry.parent);
        writer.writeCharacters(
            QString::fromUtf8(QJsonDocument(entry.fields).toJson(QJsonDocument::Compact)));
        writer.writeEndElement();
    }
}

ExportFile::Entry readEntry(QXmlStreamReader &reader, bool isService)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const std::optional<Kind> kind = kindFrom(attributes.value("kind"), isService);
    const QString name = attributes.value("name").toString();
    const QString parent = attributes.value("parent").toString();
    const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError())
        fail(ExportFile::tr("The file is damaged: %1").arg(reader.errorString()));

    QJsonParseError error;
    const QJsonDocument fields = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (!kind || name.trimmed().isEmpty() || error.error != QJsonParseError::NoError
        || !fields.isObject())
        fail(ExportFile::tr("The file is damaged: an entry cannot be read."));
    return {*kind, name, parent, fields.object()};
}

} // namespace

void ExportFile::save(const QString &path, const QString &password) const
{
    QByteArray contents = toXml();
    if (!password.isEmpty()) {
        const QByteArray salt = qvux::crypto::randomBytes(kSaltSize);
        contents =
            kSealedMagic + salt + qvux::crypto::Key::fromPassword(password, salt).seal(contents);
    }

    QSaveFile file(path);
    // The file is made owner-only before anything is written into it.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(contents) != contents.size() || !file.flush() || !file.commit())
        fail(tr("The file '%1' cannot be written: %2").arg(path, file.errorString()));
}

ExportFile ExportFile::load(const QString &path, const QString &password)
{
    const QByteArray contents = readBounded(path);
    if (!contents.isEmpty() && kSealedMagic.startsWith(contents))
        fail(tr("The file '%1' is damaged: it ends within its first line.").arg(path));
    if (!contents.startsWith(kSealedMagic))
        return fromXml(contents);

    if (password.isEmpty())
        fail(tr("The file '%1' is protected by a password.").arg(path));
    const QByteArray salt = contents.mid(kSealedMagic.size(), kSaltSize);
    const std::optional<QByteArray> xml =
        salt.size() == kSaltSize ? qvux::crypto::Key::fromPassword(password, salt)
                                       .open(contents.mid(kSealedMagic.size() + kSaltSize))
                                 : std::nullopt;
    if (!xml)
        fail(tr("The password is wrong, or the file '%1' was changed.").arg(path));
    return fromXml(*xml);
}

QByteArray ExportFile::toXml() const
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QLatin1String(kRootElement));
    writer.writeAttribute("version", QString::number(kVersion));
    writer.writeAttribute("credentials", QLatin1String(includesCredentials ? "yes" : "no"));
    writeEntries(writer, kServiceElement, services);
    writeEntries(writer, kConnectionElement, connections);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

ExportFile ExportFile::fromXml(const QByteArray &xml)
{
    ExportFile file;
    QXmlStreamReader reader(xml);
    bool rootSeen = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Entities could make a small file enormous, and an export file never needs one.
            fail(tr("The file is not an export file: it declares a document type."));
        case QXmlStreamReader::StartElement:
            if (!rootSeen) {
                if (reader.name() != QLatin1String(kRootElement))
                    fail(tr("The file is not an export file."));
                if (reader.attributes().value("version") != QString::number(kVersion))
                    fail(tr("The file was written by another version of the product (format %1).")
                             .arg(reader.attributes().value("version")));
                file.includesCredentials = reader.attributes().value("credentials") == "yes";
                rootSeen = true;
            } else if (reader.name() == QLatin1String(kServiceElement)) {
                file.services.append(readEntry(reader, true));
            } else if (reader.name() == QLatin1String(kConnectionElement)) {
                file.connections.append(readEntry(reader, false));
            } else {
                fail(tr("The file is damaged: it holds an unknown element '%1'.")
                         .arg(reader.name()));
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !rootSeen)
        fail(tr("The file is not an export file, or it is damaged: %1")
                 .arg(rootSeen                  ? reader.errorString()
                      : xml.trimmed().isEmpty() ? tr("it is empty")
                                                : tr("it holds no export")));
    return file;
}

QJsonObject ExportFile::withoutCredentials(Kind kind, bool isService, const QJsonObject &fields,
                                           const QStringList &passwordParameters)
{
    QJsonObject kept = fields;
    if (isService) {
        kept.remove("clientSecret");
        kept.remove("consumerSecret");
        if (kept.contains("priorClients")) {
            QJsonArray clients;
            for (const QJsonValue &client : kept["priorClients"].toArray()) {
                QJsonObject withoutSecret = client.toObject();
                withoutSecret.remove("secret");
                clients.append(withoutSecret);
            }
            kept["priorClients"] = clients;
        }
        return kept;
    }

    for (const char *secret :
         {"password", "accessToken", "refreshToken", "token", "tokenSecret", "expiry"})
        kept.remove(QLatin1String(secret));
    if (kind == Kind::Database || kind == Kind::Token)
        removeParameters(kept, passwordParameters);
    return kept;
}
