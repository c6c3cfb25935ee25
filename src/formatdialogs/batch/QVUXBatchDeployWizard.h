#pragma once

#include "formatdialogs/batch/pages/DestinationBatchDeploy.h"
#include "platform/widgets/wizards/QVUXBaseWizard.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QStringList>

class DirStructureBatchDeploy;
class OptionsBatchDeploy;
class SourceDataBatchDeploy;
class SourceTypeBatchDeploy;
struct BatchDeployment;

/// What the last batch deploy wizard of this process was finished with.
struct WizardInfoList
{
    QString workspace = {};
    QStringList destFormats = {};
    QString sourceType = {};
    QString sourceDatasetMacro = {};
    QStringList sourceDatasets = {};
    /// By the name of the writer's dataset parameter.
    QHash<QString, DestinationBatchDeploy::Settings> destSettings = {};
    /// Empty when the batch was run at once.
    QString batchLocation = {};
    bool recreateSourceTree = false;
    bool runNow = true;
};

/// Prepares a workspace to be run over many source datasets, each with an output of its own. It
/// writes a Tcl script for the host to run now, or saves one with a batch file.
///
///     if (wizard.exec() == QDialog::Accepted && !wizard.getExecuteFileName().isEmpty())
///         QProcess::execute(enginePath, {wizard.getExecuteFileName()});
class VUXPROMPTER_EXPORT QVUXBatchDeployWizard : public QVUXBaseWizard
{
    Q_OBJECT

public:
    /// The source lists have an entry for each reader of the workspace, the others for each writer.
    /// Types and titles are what the user knows them by; a dataset macro is the published parameter
    /// that carries the dataset.
    QVUXBatchDeployWizard(const QStringList &sourceTypes, const QStringList &sourceFormats,
                          const QStringList &sourceKeywords, const QStringList &sourceDatasetMacros,
                          const QStringList &sourceDatasets, const QStringList &destTitles,
                          const QStringList &destFormats, const QStringList &destIds,
                          const QStringList &destDatasetMacros, const QStringList &destDatasets,
                          const QString &workspacePath, const QString &enginePath,
                          QWidget *parent = nullptr);

    /// The script to run, after a finish with "Run Now"; otherwise empty. The host removes it.
    QString getExecuteFileName() const { return executeFileName_; }

    static WizardInfoList *getWizardInfoList();
    /// Forgets the last finish.
    void setDefaultInfoList();

    SourceTypeBatchDeploy *getSourceTypePage() const { return sourceTypePage_; }
    SourceDataBatchDeploy *getSourceDataPage() const { return sourceDataPage_; }
    QList<DestinationBatchDeploy *> getDestPagesList() const { return destPages_; }
    DirStructureBatchDeploy *getDirStructurePage() const { return dirStructurePage_; }
    OptionsBatchDeploy *getOptionsPage() const { return optionsPage_; }

    /// Finish closes the wizard only once its scripts are written.
    void accept() override;

public slots:
    /// Writes the scripts; false after telling the user which could not be written.
    bool hasFinished();

private:
    bool infoListFits() const;
    void addSourcePages(const QStringList &datasets);
    void addDestinationPage(const QString &title, int writer, const QString &dataset);
    void addClosingPages();

    BatchDeployment deployment() const;
    bool generateBatchScript(const QString &batchPath, const QString &command);
    bool generateTclScript(const BatchDeployment &deployment);
    void rememberChoices(const BatchDeployment &deployment) const;

    const QStringList sourceTypes_;
    const QStringList sourceFormats_;
    const QStringList sourceKeywords_;
    const QStringList sourceDatasetMacros_;
    const QStringList destFormats_;
    const QStringList destDatasetMacros_;
    const QString workspacePath_;
    const QString enginePath_;
    QString executeFileName_;

    SourceTypeBatchDeploy *sourceTypePage_ = nullptr;
    SourceDataBatchDeploy *sourceDataPage_ = nullptr;
    QList<DestinationBatchDeploy *> destPages_;
    DirStructureBatchDeploy *dirStructurePage_ = nullptr;
    OptionsBatchDeploy *optionsPage_ = nullptr;
};
