#pragma once

#include "platform/commands/QVUXCommand.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

class QJsonObject;
struct DatasetAccess;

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

    /// What the read is limited to, in the generic words of every reader: "vux_search_type" (the
    /// format's search of that name; "vux_all_schemas" and "vux_all_features" read as usual),
    /// "vux_feature_type" in \a lists (the feature types to read); all others reach the format's
    /// rules as settings of their name, which hold over every other setting.
    void setConstraints(const QHash<QString, QString> &constraints,
                        const QHash<QString, QStringList> &lists = {});
    QHash<QString, QString> constraints() const { return constraints_; }

    /// After a read that succeeded the reader stays open, for later commands that name readerId().
    void setKeepsReaderOpen(bool keeps) { keepsReaderOpen_ = keeps; }
    /// Reads from the reader that an earlier command left open, with the settings it was opened
    /// with; format, dataset, directives and parameters are then not used.
    void setReaderId(const QUuid &id) { readerId_ = id; }
    /// The open reader that the command used or opened; null when there is none. Valid once the
    /// command has finished.
    QUuid readerId() const { return readerId_; }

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
    void applyConstraints(DatasetAccess &access) const;

    QString format_;
    QString dataset_;
    QStringList directives_;
    QStringList parameters_;
    QHash<QString, QString> constraints_;
    QHash<QString, QStringList> listConstraints_;
    bool keepsReaderOpen_ = false;
    QUuid readerId_;
};
