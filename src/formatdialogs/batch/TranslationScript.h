#pragma once

#include "formatdialogs/translate/TranslationModes.h"

#include <QStringList>

/// A translation as the translate prompt describes it, to be done by a script.
struct BatchTranslation
{
    /// The words of the parameter file's command; there are at least five.
    QStringList generateCommand;
    QStringList runtimeMacros;
    QStringList extraLines;
    QStringList sourceDatasets;
    QString destDataset;
    TranslationMode mode;
    bool newMappingFilePerSource;
    QString logFile;
    bool logsTimings;
    bool logsDebugLines;
};

/// The Tcl script that writes a command file with a run for each destination, and runs it.
QString translationScript(const BatchTranslation &translation);
