#pragma once

#include "platform/commands/QVUXCommand.h"
#include "vuxplatform_export.h"

#include <QStringList>

class QJsonObject;

namespace vuxworker {
struct Request;
}

/// The base of the commands that read a dataset. The reading is done by a worker process, so that
/// neither a faulty dataset nor a source that never answers can harm the host.
class VUXPLATFORM_EXPORT QVUXReaderCommand : public QVUXCommand
{
    Q_OBJECT

public:
    QString format() const { return format_; }
    void setFormat(const QString &format) { format_ = format; }

    /// One path or address, or the name of a connection.
    QString dataset() const { return dataset_; }
    void setDataset(const QString &dataset) { dataset_ = dataset; }

    /// Alternating names and values: "RUNTIME_MACROS", "METAFILE", "IDLIST" or plain settings.
    QStringList directives() const { return directives_; }
    void setDirectives(const QStringList &directives) { directives_ = directives; }

    /// Alternating setting names and values, which hold over those of the directives.
    QStringList getParameters() const { return parameters_; }
    void setParameters(const QStringList &parameters) { parameters_ = parameters; }

    void notify() override;

signals:
    /// Comes just before `finished`.
    void readFinished();

protected:
    VUX_Status executeImp() override;

    /// Says what the worker is to read; the request already says from where.
    virtual void completeRequest(vuxworker::Request &request) const = 0;

    /// Takes one record of the worker's answer, on the command's thread.
    virtual void takeRecord(const QJsonObject &record) = 0;

private:
    QString format_;
    QString dataset_;
    QStringList directives_;
    QStringList parameters_;
};
