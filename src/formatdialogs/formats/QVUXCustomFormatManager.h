#pragma once

#include "vuxprompter_export.h"

#include <QObject>

class QWidget;

/// Looks after the user's custom format files, on behalf of the format gallery. A caller that is
/// told of a change reloads the formats with QVUXFormatModel::updateFormats().
class VUXPROMPTER_EXPORT QVUXCustomFormatManager : public QObject
{
    Q_OBJECT

public:
    static QVUXCustomFormatManager *instance();

    /// Deletes the format's file, after asking. True when it is gone.
    bool removeCustomFormat(const QString &shortName, const QString &longName,
                            const QString &fileName, QWidget *parent);

    /// Copies the files that the user chooses into the formats folder. True when any was copied.
    bool importCustomFormats(QWidget *parent);

private:
    using QObject::QObject;
};
