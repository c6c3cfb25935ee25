#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"

#include <memory>
#include <optional>

/// "Version Options": whether a published item goes into the server's version history, and with
/// which description.
///
///     QVUXServerWizardCommitDialog dialog(this);
///     dialog.setVersionDescription(previous);
///     if (dialog.exec() == QDialog::Accepted)
///         previous = dialog.versionDescription();
class QVUXServerWizardCommitDialog : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXServerWizardCommitDialog(QWidget *parent);
    ~QVUXServerWizardCommitDialog() override;

    void setPlaceholderText(const QString &text);
    /// With a value the history option is ticked and the value shown; without one it is cleared
    /// and the text typed before stays.
    void setVersionDescription(const std::optional<QString> &description);
    /// The description while the history option is ticked, empty text included; else none.
    std::optional<QString> versionDescription() const;

private:
    struct Widgets;

    void setupUi();

    std::unique_ptr<Widgets> widgets_;
};
