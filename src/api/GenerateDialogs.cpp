/*
 * Asks what to generate from, and hands back the parameter file, the generated file and the source
 * folder. The functions with a fixed mode forward to showGenerateDialog(), which reads
 * parameterFile before the prompt and overwrites it after acceptance.
 */
#include "api/GenerateDialogs.h"

#include "formatdialogs/translate/QVUXGeneratePrompt.h"
#include "platform/core/QVUXNativeWidget.h"
#include "platform/core/QVUXString.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

using Mode = QVUXGeneratePrompt::Mode;

int showGenerateDialog(int mode, IVUXString &parameterFile, IVUXString &generatedFile,
                       IVUXString &sourceFolder, quint64 parent)
{
    const QString spec = QVUXString(parameterFile).toQString();
    // The marker overrides the mode argument. The text is then no preset, so the prompt is given
    // an empty one.
    const bool isTool = spec.startsWith("@VORN");

    const QVUXNativeWidget owner(parent);
    const ScopedDialog<QVUXGeneratePrompt> prompt(isTool ? Mode::EtlTool : Mode(mode),
                                                  isTool ? QString() : spec, owner.widget());
    prompt->setFixedHeight(prompt->minimumSizeHint().height());
    if (!prompt.accepted())
        return 0;

    QVUXString(prompt->outputFile()).toIVUXString(generatedFile);
    QVUXString(prompt->parameterFile()).toIVUXString(parameterFile);
    QVUXString(prompt->sourceDatasetFolder()).toIVUXString(sourceFolder);
    return 1;
}

int generateMappingFile(IVUXString &parameterFile, IVUXString &generatedFile,
                        IVUXString &sourceFolder, quint64 parent)
{
    return showGenerateDialog(int(Mode::MappingFile), parameterFile, generatedFile, sourceFolder,
                              parent);
}

int generateWorkspaceFile(IVUXString &parameterFile, IVUXString &generatedFile, quint64 parent)
{
    // The caller has no use for the folder, but showGenerateDialog() needs a string to write it
    // to.
    QVUXString sourceFolder;
    return showGenerateDialog(int(Mode::Workspace), parameterFile, generatedFile, sourceFolder,
                              parent);
}
