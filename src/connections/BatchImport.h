#pragma once

#include "platform/connections/WebServiceException.h"

#include <QString>
#include <QVector>

#include <functional>

class IVUXNamedConnectionImportData;
class QWidget;

/// Stores the entries that an import has settled on, in one batch of the import data, on a
/// thread of its own while a progress dialog counts them and offers Cancel. A cancelled run, or
/// one whose batch cannot be stored, leaves the store as it was.
///
///     const batchimport::Result result = batchimport::run(
///         *data, steps, [&](const batchimport::Step &step) { data->importWebService(...); },
///         tr("Importing Web Services"), parent);
namespace batchimport {

struct Step
{
    QString name;
    /// Which of the entries of that name, for connections.
    QString key = {};
    bool overwrite = false;
};

struct Failure
{
    int step;
    WebServiceException error;
};

struct Result
{
    /// The steps that were stored, in their order.
    QVector<int> stored;
    QVector<Failure> failures;
    bool cancelled = false;
    /// Why nothing could be stored at all, such as a store that cannot be written.
    QString problem;
};

/// @p store runs on the worker thread and throws WebServiceException for a step that fails.
Result run(IVUXNamedConnectionImportData &data, const QVector<Step> &steps,
           const std::function<void(const Step &)> &store, const QString &title, QWidget *parent);

} // namespace batchimport
