#pragma once

#include "formatdialogs/translate/TranslationModes.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QStringList>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QVUXFormatPrompt;

/// Asks for the reader and the writer of a translation, and writes the engine's parameter file when
/// it is accepted. It opens with the choices of the last one that closed in this process.
///
/// QVUXTranslator::translateWithPrompt() shows it and runs the translation.
class VUXPROMPTER_EXPORT TranslatePrompt : public QVUXDialog
{
    Q_OBJECT

public:
    /// \a sourceDataset is a comma list. Without \a sourceFormat, its extension tells the format.
    /// Both kinds of options go to the engine as they are.
    explicit TranslatePrompt(TranslationPromptMode mode, const QString &sourceDataset = {},
                             const QString &sourceFormat = {}, QWidget *parent = nullptr,
                             const QStringList &directives = {}, const QString &forceFormat = {},
                             const QString &title = {},
                             const QHash<QString, QStringList> &listOptions = {},
                             const QHash<QString, QString> &options = {});
    ~TranslatePrompt() override;

    TranslationPromptMode mode() const { return mode_; }
    TranslationMode translationMode() const { return translationMode_; }
    QVUXFormatPrompt *sourcePrompt() const { return sourcePrompt_; }
    QVUXFormatPrompt *destPrompt() const { return destPrompt_; }
    QString batchScriptFile() const { return batchScriptFile_; }

    QString parameterFile() const { return parameterFile_; }
    /// The mapping file that the parameter file asks the engine to write.
    QString controlFile() const { return controlFile_; }

    /// Appends alternating names and values.
    void getRuntimeMacros(QStringList &macros) const;
    /// Appends the lines for the control file of the run.
    void getExtraLines(QStringList &lines) const;

    void setSourceVisible(bool visible);
    /// Goes back to the translation mode of the last prompt.
    void setTranslationMode();

public slots:
    void accept() override;
    /// Takes the value of a file parameter, which may be quoted.
    void updateBatchScriptFile(const QString &newFile);

private:
    QWidget *createOptionsGroup();
    QWidget *createBatchView();
    void createButtons(QBoxLayout *layout);
    void preset(const QString &sourceDataset, const QString &sourceFormat);
    void fitHeight();

    void enableMultiSourceDatasetOptions();
    void updateMultiSourceDatasetOptions(bool need3Buttons);
    void updateTranslationMode(QAbstractButton *button);

    void recordChoices() const;
    void writeParameterFile();

    const TranslationPromptMode mode_;
    TranslationMode translationMode_ = TranslationMode::Merge;
    QVUXFormatPrompt *const sourcePrompt_;
    QVUXFormatPrompt *const destPrompt_;

    // A plain prompt has none of these.
    QGroupBox *optionsGroup_ = nullptr;
    QButtonGroup *offeredButtons_ = nullptr;
    QAbstractButton *mergeButton_ = nullptr;
    QAbstractButton *datasetButton_ = nullptr;
    QAbstractButton *folderButton_ = nullptr;

    QString batchScriptFile_;
    QString parameterFile_;
    QString controlFile_;
    const QHash<QString, QStringList> listOptions_;
    const QHash<QString, QString> options_;
};
