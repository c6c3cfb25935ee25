#include "platform/commands/QVUXCommand.h"

#include "platform/core/Passwords.h"
#include "platform/core/QVUXLogManager.h"

#include <QDataStream>
#include <QFile>

QVUXCommand::QVUXCommand()
{
    qRegisterMetaType<VUX_Status>("VUX_Status");
}

void QVUXCommand::saveConfiguration(QDataStream &stream) const
{
    stream << logFileName_;
}

void QVUXCommand::loadConfiguration(QDataStream &stream)
{
    stream >> logFileName_;
}

void QVUXCommand::saveStateImp(QDataStream &stream) const
{
    stream << quint64(status_);
}

void QVUXCommand::loadStateImp(QDataStream &stream)
{
    quint64 status = kStatusFailure;
    stream >> status;
    status_ = stream.status() == QDataStream::Ok ? status : kStatusFailure;
}

VUX_Status QVUXCommand::execute()
{
    try {
        status_ = aborted_ ? kStatusAborted : executeImp();
    } catch (const std::exception &error) {
        status_ = aborted_ ? kStatusAborted : kStatusFailure;
        if (status_ == kStatusFailure)
            log("ERROR: " + QString::fromUtf8(error.what()));
    }
    return status_;
}

void QVUXCommand::notify()
{
    emit finished(status_, id_);
}

void QVUXCommand::abort()
{
    aborted_ = true;
    emit abortRequested();
}

void QVUXCommand::log(const QString &line) const
{
    static const QString errorMark = "ERROR: ";
    if (const qsizetype mark = line.indexOf(errorMark); firstError_.isEmpty() && mark >= 0)
        firstError_ = QVUXHideVUXDecrypt(line.mid(mark + errorMark.size()).trimmed());
    if (logFileName_.isEmpty())
        return QVUXLogManager::instance()->logMessage(line);

    // A temporary log file may be gone with its dialog by now, and must stay gone.
    QFile file(logFileName_);
    const QIODevice::OpenMode mayCreate = aborted_ ? QIODevice::ExistingOnly : QIODevice::NotOpen;
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | mayCreate))
        file.write(QVUXHideVUXDecrypt(line).toUtf8() + '\n');
}
