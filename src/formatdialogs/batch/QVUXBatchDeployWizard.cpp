#include "formatdialogs/batch/QVUXBatchDeployWizard.h"

#include "formatdialogs/batch/BatchDeployScript.h"
#include "formatdialogs/batch/ScriptFiles.h"
#include "formatdialogs/batch/pages/ConclusionBatchDeploy.h"
#include "formatdialogs/batch/pages/DirStructureBatchDeploy.h"
#include "formatdialogs/batch/pages/IntroBatchDeploy.h"
#include "formatdialogs/batch/pages/OptionsBatchDeploy.h"
#include "formatdialogs/batch/pages/SourceDataBatchDeploy.h"
#include "formatdialogs/batch/pages/SourceTypeBatchDeploy.h"
#include "formatdialogs/translate/PromptChoices.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/formats/FormatProperties.h"

QVUXBatchDeployWizard::QVUXBatchDeployWizard(
    const QStringList &sourceTypes, const QStringList &sourceFormats,
    const QStringList &sourceKeywords, const QStringList &sourceDatasetMacros,
    const QStringList &sourceDatasets, const QStringList &destTitles,
    const QStringList &destFormats, const QStringList &destIds,
    const QStringList &destDatasetMacros, const QStringList &destDatasets,
    const QString &workspacePath, const QString &enginePath, QWidget *parent)
    : QVUXBaseWizard("lmh_batch_deploy", parent)
    , sourceTypes_(sourceTypes)
    , sourceFormats_(sourceFormats)
    , sourceKeywords_(sourceKeywords)
    , sourceDatasetMacros_(sourceDatasetMacros)
    , destFormats_(destFormats)
    , destDatasetMacros_(destDatasetMacros)
    , workspacePath_(workspacePath)
    , enginePath_(enginePath)
{
    setWindowTitle(tr("Create Batch Translation Wizard"));
    if (!infoListFits())
        setDefaultInfoList();

    addNewPage(new IntroBatchDeploy);
    addSourcePages(sourceDatasets);
    for (int writer = 0; writer < destIds.size(); ++writer)
        addDestinationPage(destTitles.value(writer), writer, destDatasets.value(writer));
    addClosingPages();
}

void QVUXBatchDeployWizard::accept()
{
    // Scripts that could not be written leave the wizard open, to choose another place or Cancel.
    if (hasFinished())
        QVUXBaseWizard::accept();
}

WizardInfoList *QVUXBatchDeployWizard::getWizardInfoList()
{
    static WizardInfoList info;
    return &info;
}

void QVUXBatchDeployWizard::setDefaultInfoList()
{
    *getWizardInfoList() = {.workspace = workspacePath_, .destFormats = destFormats_};
}

bool QVUXBatchDeployWizard::infoListFits() const
{
    const WizardInfoList &info = *getWizardInfoList();
    const int source = sourceTypes_.indexOf(info.sourceType);
    return info.workspace == workspacePath_ && info.destFormats == destFormats_ && source >= 0
           && source == sourceDatasetMacros_.indexOf(info.sourceDatasetMacro);
}

void QVUXBatchDeployWizard::addSourcePages(const QStringList &datasets)
{
    const WizardInfoList &info = *getWizardInfoList();
    addNewPage(sourceTypePage_ = new SourceTypeBatchDeploy(sourceTypes_, info.sourceType));

    const int source = sourceTypePage_->chosenSource();
    sourceDataPage_ = new SourceDataBatchDeploy(sourceFormats_.value(source),
                                                info.sourceDatasets.isEmpty()
                                                    ? datasets.value(source)
                                                    : QVUXPathJoiner(info.sourceDatasets));
    addNewPage(sourceDataPage_);
    connect(sourceDataPage_, &SourceDataBatchDeploy::datasetsChanged, this,
            &QVUXBaseWizard::allPagesAvailability);
}

void QVUXBatchDeployWizard::addDestinationPage(const QString &title, int writer,
                                               const QString &dataset)
{
    const QString format = destFormats_.value(writer);
    const auto settings = getWizardInfoList()->destSettings.value(
        destDatasetMacros_.value(writer), DestinationBatchDeploy::defaultSettings(format, dataset));
    destPages_ << new DestinationBatchDeploy(title, format, settings);
    addNewPage(destPages_.last());
}

void QVUXBatchDeployWizard::addClosingPages()
{
    const WizardInfoList &info = *getWizardInfoList();
    dirStructurePage_ = new DirStructureBatchDeploy(sourceDataPage_, info.recreateSourceTree);
    optionsPage_ = new OptionsBatchDeploy(workspacePath_, info.batchLocation);
    addNewPage(dirStructurePage_);
    addNewPage(optionsPage_);
    addNewPage(new ConclusionBatchDeploy(optionsPage_));
}

bool QVUXBatchDeployWizard::hasFinished()
{
    const BatchDeployment chosen = deployment();
    // The script first: a batch file without it would run nothing.
    if (!generateTclScript(chosen))
        return false;
    if (!chosen.runNow
        && !generateBatchScript(optionsPage_->batchLocation(),
                                optionsPage_->usesCurrentEnvironment() ? enginePath_
                                                                       : QString("vux")))
        return false;
    rememberChoices(chosen);
    return true;
}

BatchDeployment QVUXBatchDeployWizard::deployment() const
{
    const int source = sourceTypePage_->chosenSource();
    BatchDeployment chosen{
        .workspacePath = workspacePath_,
        .source = {.datasets = sourceDataPage_->datasets(),
                   .datasetType = QVUXFormatDatasetType(sourceFormats_.value(source)),
                   .format = sourceFormats_.value(source),
                   .keyword = sourceKeywords_.value(source),
                   .datasetMacro = sourceDatasetMacros_.value(source)},
        .recreateSourceTree = dirStructurePage_->recreateSourceTree(),
        .runNow = optionsPage_->runNow()};
    if (!IsDatabaseOrOtherType(chosen.source.datasetType))
        chosen.source.datasets = absoluteDatasets(chosen.source.datasets);

    for (int writer = 0; writer < destPages_.size(); ++writer) {
        const DestinationBatchDeploy::Settings settings = destPages_[writer]->settings();
        if (!settings.deploy)
            continue;
        chosen.destinations.append(
            {.datasetMacro = destDatasetMacros_.value(writer),
             .datasetType = QVUXFormatDatasetType(destFormats_.value(writer)),
             .folder = absoluteDatasets({settings.folder}).first(),
             .suffix = settings.suffix,
             .retainBaseName = settings.retainBaseName});
    }
    return chosen;
}

bool QVUXBatchDeployWizard::generateBatchScript(const QString &batchPath, const QString &command)
{
    if (writeBatchFile(batchPath, command))
        return true;
    optionsPage_->warnCannotWrite(batchPath);
    return false;
}

bool QVUXBatchDeployWizard::generateTclScript(const BatchDeployment &deployment)
{
    const QString script = batchDeployScript(deployment);
    if (!deployment.runNow) {
        const QString path = scriptPathForBatchFile(optionsPage_->batchLocation());
        if (writeScriptFile(path, script))
            return true;
        optionsPage_->warnCannotWrite(path);
        return false;
    }

    qvux::TemporaryFile file("vux-batch-deploy-XXXXXX.tcl");
    if (file.open() && writeScriptFile(file.fileName(), script)) {
        file.setAutoRemove(false);
        executeFileName_ = file.fileName();
        return true;
    }
    optionsPage_->warnCannotWrite(file.fileName().isEmpty() ? file.fileTemplate()
                                                            : file.fileName());
    return false;
}

void QVUXBatchDeployWizard::rememberChoices(const BatchDeployment &deployment) const
{
    WizardInfoList &info = *getWizardInfoList();
    info.sourceType = sourceTypes_.value(sourceTypePage_->chosenSource());
    info.sourceDatasetMacro = deployment.source.datasetMacro;
    info.sourceDatasets = deployment.source.datasets;
    for (int writer = 0; writer < destPages_.size(); ++writer)
        info.destSettings.insert(destDatasetMacros_.value(writer), destPages_[writer]->settings());
    info.batchLocation = deployment.runNow ? QString() : optionsPage_->batchLocation();
    info.recreateSourceTree = deployment.recreateSourceTree;
    info.runNow = deployment.runNow;
}
