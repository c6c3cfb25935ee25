#pragma once

#include "formatdialogs/readerwriter/WriterSchemaChoices.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QVUXDisclosureGroupBox;
class QVUXFormatPrompt;
class QVUXNaiveValidator;

/// Adds or updates a reader or a writer: a format prompt and, on request, the options that tell the
/// host which feature types to make for it.
///
/// Opened with neither format nor dataset, it starts with what showFormatsDialog() last returned.
class VUXPROMPTER_EXPORT QVUXFormatDialog : public QVUXDialog
{
    Q_OBJECT

public:
    static constexpr char kSchemaChoiceNone[] = "none";
    static constexpr char kSchemaChoiceAutomatic[] = "automatic";
    static constexpr char kSchemaChoiceManual[] = "manual";
    static constexpr char kSchemaChoiceCopyFromReader[] = "copy_from_reader";
    static constexpr char kSchemaChoiceImport[] = "import";
    static constexpr char kSchemaChoiceDynamic[] = "dynamic";
    static constexpr char kSchemaChoiceWriterProvidesSchema[] = "read_as_source";
    /// The directive whose value is one of the above.
    static constexpr char kSchemaChoiceParameter[] = "ADD_WRITER_NEXT_ACTION";
    static constexpr char kSchemaChoiceIgnoreCannedSchema[] = "ADD_WRITER_IGNORE_CANNED_SCHEMA";

    /// Wide enough to read a path in a format prompt.
    static constexpr int kStartWidth = 600;

    /// \a dataset and \a directives are quoted comma lists. What \a title has before a "|" is not
    /// shown. These directives are for the dialog, all others for its prompt:
    ///
    ///     SHOW_DYNAMIC_CHECKBOX       yes or no; overwrites showFeatureTypeOptions
    ///     READER_FEATURE_TYPES        yes: there is a reader whose schema a writer can copy
    ///     _VUX_UPDATE_DATASET_        yes: the reader or writer exists already
    ///     _VUX_UPDATE_FEATURE_TYPES_  no: its feature types have to stay as they are
    ///     HELP                        the help context
    QVUXFormatDialog(bool isSource, const QString &format, const QString &dataset,
                     const QString &title, const QString &coordSys, const QString &directives,
                     const char *forceFormat, bool &showFeatureTypeOptions,
                     QWidget *parent = nullptr);

    QVUXFormatPrompt *formatPrompt() const { return prompt_; }

    WriterSchemaChoice addFeatureTypeOption() const;
    bool copyFeatureTypeFromReader() const;
    bool importFeatureType() const;
    bool dynamicSchema() const;
    bool updateDatasetMode() const { return updateDatasetMode_; }
    bool updateFeatureTypes() const;

public slots:
    /// Follows the prompt's format.
    void updateGuiPrompts();
    /// Says whether one of the two ways to update a reader is chosen.
    void validChanged(bool valid);

private:
    void takeKeywords(QStringList &directives, bool isSource, bool &showFeatureTypeOptions);
    void layOut(QDialogButtonBox *buttons, bool showFeatureTypeOptions);
    QWidget *createUpdateOptions();
    QWidget *createWorkflowOptions();
    QWidget *createWriterOptions();

    void guessFormat(const QString &dataset);
    void restoreLastChoice();

    void updateSchemaLabel(const QStringList &parameters);
    void updateWriterSchemaList(const QStringList &parameters);
    void lockWriterSchemaList(const QString &text, const QString &reason);
    void updateHelpContexts();
    static QString helpTitle(const QString &context, bool isSource);

    bool readerFeatureTypes_ = false;
    bool updateDatasetMode_ = false;
    bool allowFeatureTypeUpdates_ = true;
    QString helpContext_;

    QVUXFormatPrompt *prompt_ = nullptr;
    // Each of these exists only with the options that it belongs to.
    QVUXDisclosureGroupBox *updateOptions_ = nullptr;
    QVUXNaiveValidator *updateValidator_ = nullptr;
    QRadioButton *updateFeatureTypes_ = nullptr;
    QRadioButton *dynamicSchema_ = nullptr;
    QLabel *schemaLabel_ = nullptr;
    QComboBox *writerSchema_ = nullptr;
};
