#pragma once

#include "settings/packages/PackageHub.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QUrl>

class QWidget;

/// What one request to the hub brought.
struct HubTransferResult
{
    enum class Outcome { Done, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    QString error;
    /// The body, when it was kept in memory.
    QByteArray body;
    /// The file that holds the body, when one was asked for; the caller removes it.
    QString file;
    qint64 size = 0;
    /// Lower-case hexadecimal SHA-256 of the body.
    QByteArray sha256;
};

Q_DECLARE_METATYPE(HubTransferResult)

struct HubTransferRequest
{
    QUrl url;
    /// Anything longer fails the request.
    qint64 maxSize = 0;
    /// Into a new file of the private temporary folder instead of memory.
    bool toFile = false;
};

/// Runs @p request on a thread of its own through the proxy settings, behind a progress dialog
/// whose Cancel returns at once. A hub that sends nothing for hubTimeoutMs() fails the request.
VUXPROMPTER_EXPORT HubTransferResult runHubTransfer(const HubTransferRequest &request,
                                                    const QString &label, QWidget *parent);

/// The packages of the hub's signed index, read behind a progress dialog that shows @p label.
struct HubIndexResult
{
    HubTransferResult::Outcome outcome = HubTransferResult::Outcome::Failed;
    QString error;
    QList<HubPackage> packages;
};
VUXPROMPTER_EXPORT HubIndexResult fetchHubIndex(const QString &label, QWidget *parent);
