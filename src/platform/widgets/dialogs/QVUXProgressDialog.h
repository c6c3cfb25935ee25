#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxplatform_export.h"

class QLabel;

/// A modal busy indicator. Connect the end of the work to accept() and canceled() to its abort,
/// then exec().
class VUXPLATFORM_EXPORT QVUXProgressDialog : public QVUXDialog
{
    Q_OBJECT

public:
    QVUXProgressDialog(const QString &title, const QString &label, QWidget *parent = nullptr);

    void setLabelText(const QString &text);
    void setCancelButtonVisible(bool visible);

public slots:
    /// Returns at once when the work has ended before the call.
    int exec() override;
    void done(int result) override;
    void reject() override;

signals:
    void canceled();

private:
    QLabel *label_;
    QDialogButtonBox *buttons_;
    bool endedEarly_ = false;
};
