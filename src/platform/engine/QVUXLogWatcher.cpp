/*
 * Cuts the output of a process into lines and logs each at the level that its text shows. The
 * handlers run on the process's thread and pass the bytes to the watcher's own, where the
 * unfinished line is kept.
 */
#include "platform/engine/QVUXLogWatcher.h"

#include "platform/core/QVUXLogManager.h"

#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

void logLine(const QByteArray &bytes)
{
    // An optional prefix up to "| " may come first: "12:00| ERROR: x" is an error. The group
    // captures for ERROR alone, so a match without it is a warning.
    static const QRegularExpression marker(R"(^(?:[^|]*\| )?(?:(ERROR)|WARNING): )");
    const QString line = QString::fromUtf8(bytes);
    if (line.isEmpty())
        return;

    QVUXLogLevel level = QVUXLogLevel::Message;
    if (const auto match = marker.match(line); match.hasMatch())
        level = match.capturedLength(1) > 0 ? QVUXLogLevel::Error : QVUXLogLevel::Warning;
    QVUXLogManager::instance()->log(level, line);
}

} // namespace

QVUXLogWatcher::QVUXLogWatcher(QProcess &process)
{
    process.setProcessChannelMode(QProcess::MergedChannels);

    // A process may only be read on its own thread, so these two run there.
    const QPointer self(this);
    connect(&process, &QProcess::readyRead, &process, [self, &process] {
        const QByteArray output = process.readAll();
        if (self)
            QMetaObject::invokeMethod(self, [self, output] { self->append(output); });
    });
    connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &process, [self] {
        if (!self)
            return;
        // A blocking call to the same thread would deadlock. Across threads it waits until the
        // chunks queued earlier and the last line are logged, so the watcher's thread must be
        // running its event loop.
        const bool isHere = self->thread() == QThread::currentThread();
        QMetaObject::invokeMethod(self.data(), &QVUXLogWatcher::flush,
                                  isHere ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    });
}

void QVUXLogWatcher::append(const QByteArray &output)
{
    QByteArrayList lines = (unfinishedLine_ + output).split('\n');
    // "ab\ncd" logs "ab" and keeps "cd" for the next chunk.
    unfinishedLine_ = lines.takeLast();
    for (const QByteArray &line : qAsConst(lines))
        logLine(line);
}

void QVUXLogWatcher::flush()
{
    // With nothing pending this makes an empty line, which logLine drops.
    append("\n");
}
