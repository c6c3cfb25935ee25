#pragma once

#include "vuxprompter_export.h"

#include <QList>
#include <QStringList>

/// One workspace, to be run over many source datasets.
struct BatchDeployment
{
    struct Source
    {
        QStringList datasets = {}; ///< paths or patterns, unquoted
        QString datasetType = {};  ///< the format's DATASET_TYPE
        QString format = {};
        QString keyword = {};
        QString datasetMacro = {};
    };
    struct Destination
    {
        QString datasetMacro = {};
        QString datasetType = {};
        QString folder = {}; ///< quoted or not
        QString suffix = {};
        bool retainBaseName = true;
    };

    QString workspacePath = {};
    Source source = {};
    /// The writers to deploy. Those that write no files are passed over.
    QList<Destination> destinations = {};
    bool recreateSourceTree = false;
    /// The host runs the script and wants its whole log.
    bool runNow = false;
};

/// Whether datasets of this DATASET_TYPE are no files: "DATABASE", "URL" and "NONE".
VUXPROMPTER_EXPORT bool IsDatabaseOrOtherType(const QString &datasetType);

/// The Tcl script that does the runs. Save it with writeScriptFile().
VUXPROMPTER_EXPORT QString batchDeployScript(const BatchDeployment &deployment);
