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

    /// Runs the custom format wizard; whether the user finished it rather than cancelled it.
    bool createCustomFormat(QWidget *parent);

    /// Opens one of the user's formats in Loomhall, or says that Loomhall is not available. Any
    /// other format is left alone.
    void editCustomFormat(const QString &shortName, const QString &fileName,
                          QWidget *parent = nullptr);

    /// Deletes the format's file, after asking. True when it is gone.
    bool removeCustomFormat(const QString &shortName, const QString &longName,
                            const QString &fileName, QWidget *parent);

    /// Copies the files that the user chooses into the formats folder. True when any was copied.
    bool importCustomFormats(QWidget *parent);

private:
    using QObject::QObject;
};
