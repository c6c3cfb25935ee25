#pragma once

#include "platform/engine/ControlFiles.h"

#include <QStringList>

class QVUXFormatPrompt;
class QWidget;

/// \file
/// What the dialogs that have the engine generate something do with their format prompts.

/// Wide enough for a format's long name and an ordinary path.
inline constexpr int kPromptCharacters = 80;

/// What one prompt showed, to preset the next with.
struct PromptChoice
{
    QString format;
    QStringList datasets;
    QString coordSys;

    static PromptChoice of(const QVUXFormatPrompt &prompt);
    void applyTo(QVUXFormatPrompt &prompt) const;
};

/// The prompt's datasets, unquoted.
QStringList datasetList(const QVUXFormatPrompt &prompt);

/// \a datasets as they are found from any folder. Web addresses and paths that begin with a macro
/// stay as they are.
QStringList absoluteDatasets(QStringList datasets);
/// The prompt's datasets for the engine, which does not run in the host's current folder.
QStringList engineDatasets(const QVUXFormatPrompt &prompt);

/// The reader for the extension of \a dataset; empty when there is none.
QString guessReaderFor(const QString &dataset);

/// The reader or writer of a request, without its coordinate system.
QVUXGenerateRequest::Side generateSide(QVUXFormatPrompt &prompt);
/// A request for all that the reader prompt names, apart from its coordinate system.
QVUXGenerateRequest generateRequestFor(QVUXFormatPrompt &reader);

void addRecentFormats(const QVUXFormatPrompt &reader, const QVUXFormatPrompt &writer);

/// A path in the temporary folder that no file has; empty when files cannot be made there.
QString reserveTemporaryName(const QString &nameTemplate);
