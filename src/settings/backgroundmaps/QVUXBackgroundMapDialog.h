#pragma once

#include "platform/commands/Status.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "settings/backgroundmaps/QVUXBackgroundMap.h"
#include "util/QVUXNaiveValidator.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>

#include <memory>

class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QVUXBackgroundMapSettings;
class QVUXComboBox;
class QVUXFormatPrompt;
class QVUXLabel;
class QVUXLineEdit;
class QVUXProgressDialog;
class QVUXReadFeatureCoordSysCommand;

namespace qvux {
class TemporaryFile;
}
namespace ui::param::model {
class Form;
class Validator;
} // namespace ui::param::model

/// Adds or edits one background map: the user picks a map format, or any reader through
/// "Others", fills in its parameters and names the map, while the dataset is read in the
/// background for its coordinate system. The dialog stores nothing; its owner saves result().
///
///     QVUXBackgroundMapDialog dialog(&store, QVUXBackgroundMap(), parent);
///     if (dialog.exec() == QDialog::Accepted)
///         store.save(dialog.result());
class VUXPROMPTER_EXPORT QVUXBackgroundMapDialog : public QVUXDialog
{
    Q_OBJECT

public:
    /// A map without an id asks for a new map. \a store must outlive the dialog.
    QVUXBackgroundMapDialog(QVUXBackgroundMapSettings *store, const QVUXBackgroundMap &map,
                            QWidget *parent = nullptr);
    ~QVUXBackgroundMapDialog() override;

    /// The map as the dialog shows it. While adding, each call gives it a new id.
    QVUXBackgroundMap result() const;

    /// Waits for a running detection first.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    using Form = ui::param::model::Form;
    using Validator = ui::param::model::Validator;

    /// What one choice of the Source combo is edited with; built on first need.
    struct FormatRecord
    {
        std::shared_ptr<Form> form; ///< None for Others.
        std::shared_ptr<Validator> validator;
        QPointer<QWidget> widget;
    };

    // The shell
    void setupUI();
    QWidget *createSourceBox();
    QLayout *createProgressRow();
    void resetToInitialValues();
    void onCurrentFormatChanged(int index);
    void onModify();
    void showWholeFormatName();
    void determineCoordSys();
    void abortDetermineCoordSysCommand();
    void onDetectionFinished(VUX_Status status, const QUuid &commandId);
    void clearCoordSys();
    void displayCoordSys();
    QVUXProgressDialog *coordSysProgressDialog();
    void showCoordSysProgressDialog();
    void showLog();
    QSet<QString> namesInUse() const;
    void updateNameLineEditFromCurrentSelection();
    void useDefaultNameIfNameIsNotSet();
    void flagNameIsEditedByUser();
    QString name() const;

    // The parameters of each format
    QWidget *parametersWidget(const QString &format);
    QWidget *createOthersWidget(FormatRecord &record);
    QWidget *createFormatView(const QString &format, FormatRecord &record);
    Validator *parametersValidator(const QString &format);
    QVUXFormatPrompt *othersFormatPrompt();
    QString format() const;
    QString dataset() const;
    QStringList directives() const;
    bool areParametersValid() const;
    QStringList extractDirectivesFromParametersQuery(const QString &format) const;
    static QHash<QString, QString> queryValues(const QVUXBackgroundMap &map);
    QString currentFormatComboBoxItemData() const;

    QSet<QString> namesInUse_;
    bool nameEditedByUser_ = false;
    QPointer<QVUXComboBox> formatCombo_;
    QPointer<QVUXLineEdit> nameField_;
    QPointer<QVUXFormatPrompt> othersFormatPrompt_;
    QPointer<QPushButton> saveButton_;
    QPointer<QVBoxLayout> parametersLayout_;
    QPointer<QVUXLabel> progressLabel_;
    QPointer<QVUXLabel> coordSysLabel_;
    QPointer<QProgressBar> activityIndicator_;
    QPointer<QVUXProgressDialog> progressDialog_;
    QVUXBackgroundMap initialMap_;
    QSharedPointer<QVUXReadFeatureCoordSysCommand> detection_;
    QHash<QString, FormatRecord> formatRecords_;
    QPointer<QWidget> currentParametersWidget_;
    QPointer<Validator> currentValidator_;
    QString coordSys_;
    QStringList coordSysParams_;
    QVUXNaiveValidator coordSysValidator_;
    QPointer<QVUXBackgroundMapSettings> store_;
    /// The log of the last finished detection, and the one that the running detection writes.
    std::unique_ptr<qvux::TemporaryFile> log_;
    std::unique_ptr<qvux::TemporaryFile> logBuffer_;
    bool initialized_ = false;
};
