#pragma once

#include "formatdialogs/prompt/logic/PromptKeywords.h"
#include "platform/paramdef/ValueTypes.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVUXNaiveValidator;
class QVUXParameter;
class QVUXParameterFormatPick;
class QVUXParameterMultiPath;
class QVUXParameterNamedConnection;
class QVUXQueryView;
class QVUXStackedParameter;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
class Parameter;
class ValidateFields;
} // namespace ui::param::model

/// Asks for a reader or a writer: its format, datasets, coordinate system and the format's own
/// settings. The choice leaves as directives, and a prompt that is given those shows it again.
///
///     auto *prompt = new QVUXFormatPrompt("CSV2", {}, {}, true, {}, &dialog, okButton);
///     connect(okButton, &QPushButton::clicked, prompt, &QVUXFormatPrompt::acceptIfValid);
///     if (dialog.exec() == QDialog::Accepted)
///         read(prompt->format(), prompt->dataset(), prompt->directives());
///
/// Each section below has a source file of its own.
class VUXPROMPTER_EXPORT QVUXFormatPrompt : public QWidget
{
    Q_OBJECT

public:
    using Form = ui::param::model::Form;
    using Parameter = ui::param::model::Parameter;
    using Values = QHash<QString, QString>;

    /// Whether an empty dataset field already makes validator() invalid.
    enum class DatasetValidationType { Optional = 0, Required = 1 };

    /// \a directives are alternating names and values: settings, and the keywords of
    /// PromptKeywords. \a okButton is enabled only while validator() is valid. A writer with
    /// \a optionalDestinationDataset may go without a dataset.
    QVUXFormatPrompt(const QString &format, const QStringList &directives,
                     const QString &forceFormat, bool isSource, const QString &title = {},
                     QWidget *parent = nullptr, QAbstractButton *okButton = nullptr,
                     bool optionalDestinationDataset = false,
                     DatasetValidationType datasetValidationType = DatasetValidationType::Optional,
                     ui::param::def::IUIContext *context = nullptr,
                     ui::param::def::SupportedValueTypes supportedValueTypes = {});
    ~QVUXFormatPrompt() override;

    // Layout
    bool isSource() const { return isSource_; }
    QVUXParameterFormatPick *formatPicker() const { return formatPicker_; }
    QVUXStackedParameter *datasetStack() const { return datasetStack_; }
    QPushButton *settingsButton() const { return settingsButton_; }
    QGridLayout *groupBoxLayout() const { return groupBoxLayout_; }
    void setGroupBoxVisible(bool visible);
    QString coordSys() const;
    void setCoordSys(const QString &coordSys);
    /// Shares user parameters and attributes with \a form from now on.
    void connectQuery(Form *form);
    /// These two are kept for the dialog around the prompt.
    bool parameterMode() const { return parameterMode_; }
    void setParameterMode(bool on) { parameterMode_ = on; }
    bool showSettingsBoxOnly() const { return showSettingsBoxOnly_; }

    // Format
    QString format() const;
    /// The name of the dataset page that the format uses: "file", "dir", "url" and so on.
    QString formatType() const { return formatType_; }
    /// Takes the formats to offer, separated by "|". Among the first three characters, "$" makes
    /// them the ones to leave out, "@" sets showSettingsBoxOnly() and "^" hides spatial settings.
    virtual void setForceFormat(const QString &forceFormat);
    void forceFormats(const QStringList &formats);
    void excludeFormats(const QStringList &formats);
    void setFilterByFormatType(const QString &type);
    void setFormatGalleryTitle(const QString &title);
    /// Pairs of help topic and title.
    QList<QPair<QString, QString>> helpContexts() const;

    // Datasets
    const Parameter *datasetParameter() const;
    /// Paths separated by blanks and quoted where needed, or the name of a connection.
    QString datasets() const;
    /// The first of datasets().
    QString dataset() const;
    void setDatasetHint(const QString &hint);
    bool mergeSchema() const;

    // Settings
    /// Null for a format without settings.
    const Form *settingsBoxQuery();
    bool hasSettingsBoxQuery() const { return settingsForm_ != nullptr; }
    bool hasEditableSettings() const;
    bool isSettingsBoxValid();
    QString settingsBoxInvalidMessage();
    /// Which settings the format's form keeps. Each list empties the other.
    void setDirectivesToInclude(const QStringList &names);
    void setDirectivesToExclude(const QStringList &names);
    /// While set, a format starts with the settings that it last had in this process.
    bool useSessionDefaults() const { return useSessionDefaults_; }
    void setUseSessionDefaults(bool use) { useSessionDefaults_ = use; }

    // Validation
    /// Follows every edit; isValid() is the thorough check before accepting.
    ui::param::model::ValidateFields *validator() const { return validator_; }
    /// Without \a validateDestination a writer needs nothing but a format.
    bool isValid(QString &message, bool validateDestination = true, bool skipSettingsBox = false);

    // Directives
    /// "RUNTIME_MACROS", "META_MACROS", "METAFILE", "COORDSYS" and "IDLIST", each with its value.
    QStringList directives();
    /// Takes settings and prompt keywords, as the split runtimeMacros() are.
    void setDirectives(const QStringList &directives);
    QString runtimeMacros();
    /// Also stores the settings as the format's session defaults.
    QString metaMacros();
    QString metafile() const;
    QString idList() const;
    /// What it takes to list the tables of the database. \a unpack replaces references.
    QStringList databaseConnectionDirectives(bool unpack);
    QStringList databaseConnectionMacros(bool unpack);

    // Resolving. Both ask the user for the values that refer to user parameters, and answer false
    // when that is cancelled.
    bool resolveDirectives(QString &dataset, QStringList &directives, QWidget *parent);
    /// Both lists are taken from the prompt when \a runtimeMacros comes in empty.
    bool resolveDirectives(QString &dataset, QStringList &runtimeMacros, QStringList &metaMacros,
                           const QString &message, const QString &title, QWidget *parent);

public slots:
    void setFormat(const QString &shortName);
    /// Both leave a chosen format alone.
    void guessFormat(const QString &datasets);
    void guessFormat();
    void setAllowNewFormatCreation(bool allow);

    /// Takes the paths joined by QVUXPathJoiner, in which a path with blanks is quoted.
    void setDatasets(const QString &path);
    /// Takes a comma list, and adds the datasets of the last "_EXTRA_DATASETS" keyword.
    void setDatasetWithMacros(const QString &dataset);
    void setIdList(const QStringList &idList) { idList_ = idList; }
    void setSeparateDestination(bool separate);
    void setShowRecreateSourceTree(bool show);

    /// Embeds the connection's parameters in the settings form, or takes them out again.
    void onNamedConnectionChanged(const QString &value);
    /// Whether a path may stand in place of the format's connection.
    bool namedConnectionIsFileBased() const { return namedConnectionFileBased_; }
    /// Whether the connection's parameters stand in for a saved connection.
    bool isConnectionExposed() const;
    QString namedConnectionDatasetStackParameterName() const;
    QVUXParameterNamedConnection *namedConnectionDatasetParameter() const;

    /// Runs the dialog of the format's settings and answers whether it was accepted.
    bool showSettingsBox(QWidget *parent = nullptr);
    void setShowSpatialSettings(bool show) { showSpatialSettings_ = show; }
    void setShowSettingsBoxOnly(bool only) { showSettingsBoxOnly_ = only; }
    void setShowConnectionSettingsOnly(bool only);
    bool isShowConnectionSettingsOnly() const { return showConnectionSettingsOnly_; }
    void setSettingsBoxParametersToHide(const QStringList &names) { settingsToHide_ = names; }

    void enableCoordSysPicker(bool enable);
    bool isCoordSysPickerEnabled() const;
    void setCoordSysPickerVisible(bool visible);

    /// Accepts the dialog around the prompt, or says what is wrong.
    void acceptIfValid();

signals:
    void formatIsFileDir(bool newValue);
    void datasetChanged(const QString &datasets);
    void formatTypeChanged();
    void coordSysChanged();
    void recursingSubDir(bool recursing);
    void settingBoxAccepted();
    void settingsBoxInvalidated();

protected:
    void showEvent(QShowEvent *event) override;

    /// With \a lenient, a format that does not rule them out has them too.
    bool formatSupportsNetworkAuthenticationSettings(bool lenient) const;

    /// \a page is the name of the format's dataset page.
    bool isSourceDatasetValid(const QString &page, QString &message) const;
    bool isDestinationDatasetValid(const QString &page, QString &message) const;
    /// Whether the reader's web connection, if it signs in with a user name and password, may
    /// go to the servers of the dataset; asks the user about each it has not gone to.
    bool allowsSignIn();

    /// Fills \a values for \a names or, when the user has to be asked, with the answers.
    bool resolveParameters(const QStringList &names, Values &values, bool datasetFromSettings,
                           const QString &message, const QString &title, QWidget *parent);
    void getUnresolvableParameters(const Parameter *&datasetParameter,
                                   QList<const Parameter *> &parameters) const;

private slots:
    void onFilebasedNamedConnetionPicked(const QString &value, ui::param::def::ValueType type);

private:
    // Layout
    void createDatasetForm(DatasetValidationType validationType);
    void setupUI();
    QLayout *createSettingsRow();
    void connectDatasetPages();
    void createValidators();
    QString groupBoxTitle() const;
    bool isCorvaleHost() const;

    // Format
    void connectFormatPicker();
    void updateWidgets();
    void updateCoordSysForFormat();
    void applyFormatDefaults();
    void focusNextField();
    void updatePathMenus();
    void setCorvaleQTFormatFilters(const QString &format);

    // Datasets
    Parameter *currentDatasetParameter() const;
    QVUXParameterMultiPath *pathPage(const QString &name) const;
    QStringList splitDatasets(const QString &datasets) const;
    void updateFormatType();
    void updateDatasetStack();
    void carryDataset(const QVUXParameter &from, QVUXParameter &to);
    void updateDatasetLabel();
    void updateDatasetInQuery();
    void updateDatasetFromSettingBox();
    void checkForRecurseSubDir(const QString &path);

    // Named connections
    Parameter *connectionSetting() const;
    bool isOnConnectionPage() const;
    bool isOnSavedConnection() const;
    void prepareConnectionPage(const Parameter &setting);
    void showConnection(const QString &name);
    void selectEmbeddedConnection();
    void followConnectionDirective(const Values &directives);
    void updateNamedConnectionDatasetStack();

    // Settings
    Parameter *setting(const QString &name) const;
    void setupSettingsBox();
    void updateParametersInQuery();
    void updateTableListRequirement();
    void invalidateSettingsBox();
    void instantiateSettingsBox();
    void instantiateAndValidateSettingsBox();
    void adoptSettingsView(QVUXQueryView &view);
    void updateSettingsBoxValidator(const QVUXQueryView &view);
    void updateSettingsButton();
    bool updateSettingsNetworkAuthentication();

    // Settings dialog
    struct SettingsDialog;
    SettingsDialog createControllerDialog(const QString &helpContext);
    SettingsDialog createStandardDialog(const QString &helpContext, QWidget *parent);
    SettingsDialog createSettingsDialog(QWidget *parent);

    // Directives
    void parseOutDirectives(const QString &format, QStringList directives);
    QStringList getMacros() const;
    QString metaMacroPrefix() const;
    void nameSavedConnection(QStringList &macros, const QString &prefix) const;
    QStringList withCommonDirectives(const QString &runtimeMacros);

    const bool isSource_;
    const bool optionalDestinationDataset_;
    const QString title_;
    const ui::param::def::ValueTypes valueTypes_;
    PromptKeywords keywords_;
    bool parameterMode_ = false;
    bool useSessionDefaults_ = true;

    const std::unique_ptr<Form> promptForm_;  ///< the format and the coordinate system
    const std::unique_ptr<Form> datasetForm_; ///< a parameter for each dataset page
    std::unique_ptr<Form> settingsForm_;

    QGroupBox *groupBox_ = nullptr;
    QGridLayout *groupBoxLayout_ = nullptr;
    QVUXParameterFormatPick *formatPicker_ = nullptr;
    QLabel *datasetLabel_ = nullptr;
    QVUXStackedParameter *datasetStack_ = nullptr;
    QPushButton *settingsButton_ = nullptr;
    QLabel *coordSysLabel_ = nullptr;
    QVUXParameter *coordSysPicker_ = nullptr;
    ui::param::model::ValidateFields *validator_ = nullptr;
    QVUXNaiveValidator *settingsValidator_ = nullptr;

    QString lastFormat_;
    QString formatType_;
    QString connectionName_; ///< of the format's setting that names a connection
    bool namedConnectionFileBased_ = false;
    bool separateDestination_ = false;
    bool switchingPages_ = false; ///< What the pages report meanwhile is no edit.

    /// Building a view may change the form, so after every change the form is stale until one was
    /// built on it.
    enum class SettingsState { Stale, Instantiated, Validated };
    SettingsState settingsState_ = SettingsState::Instantiated;
    bool settingsDialogOpen_ = false;
    bool showSpatialSettings_ = true;
    bool showSettingsBoxOnly_ = false;
    bool showConnectionSettingsOnly_ = false;
    bool tableListMadeOptional_ = false;
    QStringList settingsToHide_;
    QStringList directivesToInclude_;
    QStringList directivesToExclude_;

    Values pendingSettings_; ///< from the last directive list, for the next setFormat()
    QStringList idList_;
    Values resolvedValues_; ///< the user's last answers
};
