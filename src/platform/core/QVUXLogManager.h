#pragma once

#include "vuxplatform_export.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

enum class QVUXLogLevel {
    Debug = 1,
    Status = 2,
    Result = 3,
    Message = 4,
    Notice = 5,
    Warning = 6,
    Error = 7,
    Fatal = 8,
};
Q_DECLARE_METATYPE(QVUXLogLevel)

/// The session's log, usable from any thread. Stored passwords are masked in every line.
///
/// A host shows the log by connecting to lineLogged(). While nothing is connected, warnings and
/// errors go to Qt's message handler in the category "vux".
class VUXPLATFORM_EXPORT QVUXLogManager : public QObject
{
    Q_OBJECT

public:
    static QVUXLogManager *instance();

    void log(QVUXLogLevel level, const QString &text);
    void logMessage(const QString &text) { log(QVUXLogLevel::Message, text); }
    void logWarning(const QString &text) { log(QVUXLogLevel::Warning, text); }
    void logError(const QString &text) { log(QVUXLogLevel::Error, text); }

    /// Whether debug lines are wanted; they are dropped otherwise.
    bool isDebugEnabled() const;
    /// The text that sets a detail line off from its heading.
    QString indentation() const;

    /// The latest lines, oldest first.
    QStringList recentLines() const;
    /// Starts recentLines() afresh, as for a new session in the same process.
    void forgetRecentLines();

signals:
    void lineLogged(QVUXLogLevel level, const QString &text);

private:
    QVUXLogManager();

    mutable QMutex mutex_;
    QStringList recentLines_;
};
