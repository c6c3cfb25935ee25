#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class QAbstractButton;
class QVUXFormatPrompt;

/// Asks for the reader and the writer of a mapping file or workspace, and writes the parameter file
/// from which the engine generates that. It opens with the choices last accepted in this process.
class VUXPROMPTER_EXPORT QVUXGeneratePrompt : public QVUXDialog
{
    Q_OBJECT

public:
    enum class Mode {
        MappingFile = 0,
        Workspace = 1,
        EtlTool = 2, ///< A workspace that is generated before the dialog closes.
    };

    /// \a spec presets a workspace: "source datasets<source format<destination format", of which
    /// the formats may be empty or missing.
    explicit QVUXGeneratePrompt(Mode mode, const QString &spec = {}, QWidget *parent = nullptr);

    /// The chosen mapping file, or a name for the workspace in the temporary folder.
    QString outputFile() const { return outputFile_; }
    QString parameterFile() const { return parameterFile_; }
    /// Empty when the first source dataset is no file that exists.
    QString sourceDatasetFolder() const;

public slots:
    void accept() override;
    void done(int result) override;
    /// Keeps the choices for the next prompt.
    void saveSettings() override;
    void updateDestPrompt();
    /// Takes the value of a file parameter, which may be quoted.
    void updateMappingFile(const QString &newFile);

private:
    QVUXFormatPrompt *createPrompt(bool isSource);
    QWidget *createMappingFileView();
    QWidget *createWorkflowOptions();
    void preset(const QString &spec);

    // Each tells the user why it answers false.
    bool checkChoices();
    /// Asks before a file of another kind is replaced.
    bool mayWriteMappingFile();
    bool writeParameterFile();
    bool runEngine();

    const Mode mode_;
    QVUXFormatPrompt *const sourcePrompt_;
    QVUXFormatPrompt *const destPrompt_;
    QAbstractButton *const importCheckBox_;
    QAbstractButton *dynamicSchemaButton_ = nullptr;
    QString outputFile_;
    QString parameterFile_;
};
