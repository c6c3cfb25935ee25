/*
 * Writes the engine's log to the standard output, a log file or both, as the current settings
 * decide. Lines from the GDAL base class and warnings from the platform's log manager end in the
 * same write method as the engine's own. The log file is opened anew for each line, so a command
 * can switch to another file through its settings.
 */
#include "vux/engine/EngineLog.h"

#include "platform/core/Passwords.h"
#include "platform/core/QVUXLogManager.h"
#include "vux/engine/EngineError.h"
#include "vux/engine/Options.h"

#include <QDateTime>
#include <QFile>

namespace vuxengine {
namespace {

bool appendTo(const QString &fileName, const QString &text)
{
    QFile file(fileName);
    return file.open(QIODevice::Append) && file.write(text.toUtf8()) >= 0;
}

} // namespace

EngineLog::Settings EngineLog::Settings::with(const Options &options) const
{
    Settings result = *this;
    if (options.replaced.contains("LOG_STANDARDOUT"))
        result.toStandardOutput = options.isOn("LOG_STANDARDOUT");
    if (options.replaced.contains("LOG_TIMINGS"))
        result.withTimings = options.isOn("LOG_TIMINGS");
    // Without LOG_FILENAME the current file stays in use.
    result.fileName = options.replaced.value("LOG_FILENAME", fileName);
    // Appending an empty text creates the file if need be and shows before the command starts
    // whether it can be written.
    if (!result.fileName.isEmpty() && !appendTo(result.fileName, {}))
        throw EngineError(QString("Unable to write the log file '%1'.").arg(result.fileName));
    return result;
}

EngineLog::EngineLog()
    : GdalLog([this](const QString &text) { write(text); })
{
    clock_.start();
    const auto passOn = [this](QVUXLogLevel level, const QString &text) {
        // Platform messages below a warning are dropped.
        if (level >= QVUXLogLevel::Warning)
            warning(text);
    };
    QObject::connect(QVUXLogManager::instance(), &QVUXLogManager::lineLogged, &connectionContext_,
                     passOn);
}

void EngineLog::print(const QString &text)
{
    std::fputs(qUtf8Printable(text), stdout);
    std::fflush(stdout);
}

void EngineLog::progress(const QString &text, bool isFinal) const
{
    // Interim progress never reaches the log file; without a watching host only the final line is
    // logged.
    if (settings_.isWatched)
        write(text, isFinal ? Output::Everywhere : Output::StandardOutputOnly);
    else if (isFinal)
        info(text);
}

void EngineLog::write(const QString &text, Output output) const
{
    QString line = QVUXHideVUXDecrypt(text) + '\n';
    if (settings_.withTimings) {
        line.prepend(QString("%1 %2s| ")
                         .arg(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"))
                         .arg(double(clock_.elapsed()) / 1000, 7, 'f', 1));
    }
    // The test reads the text as given, since a time may already stand before it in the line.
    if (output != Output::AsSet || settings_.toStandardOutput || text.startsWith("ERROR: ")
        || text.startsWith("WARNING: "))
        print(line);
    if (output != Output::StandardOutputOnly && !settings_.fileName.isEmpty())
        appendTo(settings_.fileName, line);
}

} // namespace vuxengine
