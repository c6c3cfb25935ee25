#pragma once

#include "platform/widgets/wizards/QVUXBaseWizard.h"
#include "vuxprompter_export.h"

#include <QHash>

class AttributesCustomFormat;
class NameCustomFormat;
class QVUXFormatPrompt;
class SourceDataCustomFormat;
class SourceFormatCustomFormat;

/// Starts a custom format: a reader under a name of its own, with some of its settings fixed and
/// the others exposed. The definition opens in Loomhall or, where that is not installed, goes
/// straight into the user's formats folder.
///
/// Call cleanupFiles() when it was not accepted, as QVUXCustomFormatManager does.
class VUXPROMPTER_EXPORT QVUXCustomFormatWizard : public QVUXBaseWizard
{
    Q_OBJECT

public:
    explicit QVUXCustomFormatWizard(QWidget *parent = nullptr);
    ~QVUXCustomFormatWizard() override;

    void cleanupFiles();

    /// Sets \a captions to the comma list of a workspace's parameters that could be exposed, and
    /// returns their number, at least 1 for a form with a controller. -1 for an unreadable file.
    int parameterCaptionsFromFile(const QString &fileName, QString &captions,
                                  bool dropSourceDatasetParameters);

    /// Never shown itself: the pages show its parts.
    QVUXFormatPrompt *getSourcePrompt() const { return sourcePrompt_; }
    SourceFormatCustomFormat *getSourceFormatPage() const { return sourceFormatPage_; }
    SourceDataCustomFormat *getSourceDataPage() const { return sourceDataPage_; }
    AttributesCustomFormat *getAttributesPage() const { return attributesPage_; }
    NameCustomFormat *getNamePage() const { return namePage_; }

    /// Finish closes the wizard only once the definition is in Loomhall or saved.
    void accept() override;

public slots:
    /// Hands the definition on; false after telling the user why it could not be.
    bool hasFinished();

private:
    QStringList customFormatLines() const;
    bool appendCustomFormatLines();
    bool installWithoutLoomhall(bool definitionIsComplete);

    QVUXFormatPrompt *const sourcePrompt_;
    SourceFormatCustomFormat *const sourceFormatPage_;
    SourceDataCustomFormat *const sourceDataPage_;
    AttributesCustomFormat *const attributesPage_;
    NameCustomFormat *const namePage_;
    QHash<QString, QString> namesByCaption_;
    QString appendedTo_;
    qint64 appendedAt_ = 0;
};
