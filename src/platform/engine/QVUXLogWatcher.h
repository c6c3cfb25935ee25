#pragma once

#include "vuxplatform_export.h"

#include <QObject>

class QProcess;

/// Passes what an engine process prints on to the log manager, line by line as it comes.
///
/// Make it on the thread of the process, before that starts; it may then move to another. The last
/// line is logged before anyone who connects later hears that the process has finished.
class VUXPLATFORM_EXPORT QVUXLogWatcher : public QObject
{
    Q_OBJECT

public:
    explicit QVUXLogWatcher(QProcess &process);

private:
    void append(const QByteArray &output);
    void flush();

    QByteArray unfinishedLine_;
};
