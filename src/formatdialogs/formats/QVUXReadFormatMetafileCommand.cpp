/*
 * Reads a format's metafile as a command and turns its attribute declarations into a table of
 * generic types. executeImp() builds the parameters from the directives, fetches the metafile,
 * fills result_ and emits it; notify() emits result_ again. Configuration streams carry the input
 * and state streams carry the result, so a command can receive either without the other.
 */
#include "formatdialogs/formats/QVUXReadFormatMetafileCommand.h"

#include "platform/commands/QVUXCommandTypeRegistry.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/schema/VUXObjFormat.h"

#include <QDataStream>

namespace {

// Nothing refers to this object by name; it is there for what its constructor does at static
// initialization.
const QVUXCommandRegistration<QVUXReadFormatMetafileCommand> registration;

void logAttributes(const VUXObjFormat &format)
{
    // Logs each type as the format declares it, before formatAttributeType() makes it generic. The
    // early return saves building these texts when debug logging is off.
    QVUXLogManager *log = QVUXLogManager::instance();
    if (!log->isDebugEnabled())
        return;
    log->log(QVUXLogLevel::Debug, "Format Attributes:");
    for (const QString &name : format.formatAttrs())
        log->log(QVUXLogLevel::Debug,
                 QString("    %1 = %2").arg(name, format.formatAttrType(name)));
}

} // namespace

QVUXReadFormatMetafileCommand::QVUXReadFormatMetafileCommand(const QString &formatName,
                                                             const QStringList &directives)
    : formatName_(formatName)
    , directives_(directives)
{
    // A queued connection needs the type registered at run time, under the unqualified name that
    // the signal's signature uses.
    qRegisterMetaType<FormatMetaFile>("FormatMetaFile");
}

QString QVUXReadFormatMetafileCommand::name() const
{
    return tr("Read Format Metafile Command");
}

void QVUXReadFormatMetafileCommand::saveConfiguration(QDataStream &stream) const
{
    QVUXCommand::saveConfiguration(stream);
    // loadConfiguration() must read these in the same order, after the base class's part.
    stream << formatName_ << directives_;
}

void QVUXReadFormatMetafileCommand::loadConfiguration(QDataStream &stream)
{
    QVUXCommand::loadConfiguration(stream);
    stream >> formatName_ >> directives_;
}

void QVUXReadFormatMetafileCommand::saveStateImp(QDataStream &stream) const
{
    QVUXCommand::saveStateImp(stream);
    // A new field in FormatMetaFile has to be added here and in loadStateImp() alike.
    stream << result_.attributeTypes;
}

void QVUXReadFormatMetafileCommand::loadStateImp(QDataStream &stream)
{
    QVUXCommand::loadStateImp(stream);
    stream >> result_.attributeTypes;
}

VUX_Status QVUXReadFormatMetafileCommand::executeImp()
{
    QStringList parameters;
    // The test is for null, so a value that is empty but not null still goes to the parameter
    // builder.
    const QString macros = QVUXGetDirectiveValue(directives_, "RUNTIME_MACROS");
    if (!macros.isNull())
        parameters = QVUXBuildParametersListForGetProperties(formatName_,
                                                             QVUXStringToList(macros, ","), true);

    auto info = QVUXFormatMetafile::instance(formatName_, parameters).formatMetafileInfo();
    // Goes into a local copy, and has to be there before the format is constructed from it.
    info.insert(VUXObjFormat::kSourceKey, "yes");
    const VUXObjFormat format(info);
    logAttributes(format);

    // Stored before the signal, because notify() and saveStateImp() read the member later.
    result_.attributeTypes = formatAttributesAndTypes(format);
    emit resultReady(result_);
    return kStatusSuccess;
}

void QVUXReadFormatMetafileCommand::notify()
{
    // Needs only result_, so it also serves a command whose result came from loadStateImp().
    emit resultReady(result_);
    QVUXCommand::notify();
}

QString QVUXReadFormatMetafileCommand::formatAttributeType(const VUXObjFormat &format,
                                                           const QString &name)
{
    // Either step may yield nothing: the text may give no type, or the type no generic one. Both
    // cases end in an empty string.
    const VUXDataTypeMgr &types = format.getDataTypeMgr();
    const auto type = types.createAttributeTypeFromString(format.formatAttrType(name));
    const auto generic = type ? types.makeGeneric(*type) : std::nullopt;
    return generic ? generic->getAsString() : QString();
}

QHash<QString, QString>
QVUXReadFormatMetafileCommand::formatAttributesAndTypes(const VUXObjFormat &format)
{
    QHash<QString, QString> types;
    // An attribute without a generic type keeps its entry, with empty text, so its name is not
    // lost.
    for (const QString &name : format.formatAttrs())
        types.insert(name, formatAttributeType(format, name));
    return types;
}
