#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxplatform_export.h"

#include <QMessageBox>

class QLabel;
class QPlainTextEdit;

/// Shows the outcome of a run above its log file.
class VUXPLATFORM_EXPORT QVUXLogDialog : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXLogDialog(const QString &logFileName, QWidget *parent = nullptr);

    /// A @p success text that is not empty shows in place of @p failure. @p detail may be rich
    /// text.
    void setErrorMessage(const QString &failure, const QString &success = {},
                         const QString &detail = {});
    /// Replaces the icon that follows from the message.
    void setIcon(QMessageBox::Icon icon);

    /// The headline that the user sees.
    QString message() const;
    QString logText() const;

private:
    void showIcon(QMessageBox::Icon icon);

    QLabel *icon_;
    QLabel *message_;
    QLabel *detail_;
    QPlainTextEdit *log_;
    bool hasOwnIcon_ = false;
};
