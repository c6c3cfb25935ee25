#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QVUXLineEdit;

/// "Create New Repository": a name and a description. OK asks the server to create it and closes
/// only once it has.
class QVUXNewRepositoryDlg : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXNewRepositoryDlg(QWidget *parent);

    QString repositoryName() const;

public slots:
    void accept() override;

private:
    void setupUi();

    QLabel *nameLabel_;
    QLabel *descriptionLabel_;
    QVUXLineEdit *nameEdit_;
    QPlainTextEdit *descriptionEdit_;
    QDialogButtonBox *buttons_;
};
