#pragma once

#include "platform/widgets/dialogs/QVUXProgressDialog.h"

/// A progress dialog for work that cannot be abandoned: only its end closes the dialog.
class QVUXWebServiceProgressDlg : public QVUXProgressDialog
{
public:
    QVUXWebServiceProgressDlg(const QString &title, const QString &label, QWidget *parent)
        : QVUXProgressDialog(title, label, parent)
    {
        setCancelButtonVisible(false);
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    }

    void reject() override {}
};
