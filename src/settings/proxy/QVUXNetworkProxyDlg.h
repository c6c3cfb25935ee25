#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QSet>
#include <QStringList>

class QGroupBox;
class QPushButton;
class QVUXComboBox;
class QVUXLineEdit;

/// Adds one entry to the custom proxy map, or changes one. It shows the entry's fields from the
/// caller's list and, on OK, writes them back normalised: addresses get a scheme, a port at the end
/// of the proxy address moves into the port field and the password is stored encrypted.
///
///     QStringList fields = entryFields; // QVUXProxyMapFieldCount texts, empty for a new entry
///     QVUXNetworkProxyDlg dialog(&fields, usedSourceUrls, this);
///     if (dialog.exec() == QDialog::Accepted) ...
class VUXPROMPTER_EXPORT QVUXNetworkProxyDlg : public QVUXDialog
{
    Q_OBJECT

public:
    /// @p fields holds the entry's fields and must outlive the dialog. @p usedSourceURLs are those
    /// of all entries, this one's too.
    QVUXNetworkProxyDlg(QStringList *fields, const QSet<QString> &usedSourceURLs,
                        QWidget *parent = nullptr);

    /// Where the focus goes when the dialog opens to fill in the proxy's login.
    QVUXLineEdit *userNameEdit() const { return userName_; }

public slots:
    void accept() override;

private slots:
    void onProxyURLChanged(bool isValid);

private:
    void setupUi(const QSet<QString> &usedSourceURLs);
    QWidget *createSourceBox();
    QWidget *createProxyBox();
    QWidget *createAuthenticationBox();
    void setupValidation(const QSet<QString> &usedSourceURLs, QPushButton *ok);

    QStringList *fields_;
    QVUXLineEdit *sourceUrl_ = nullptr;
    QVUXLineEdit *proxyUrl_ = nullptr;
    QVUXLineEdit *port_ = nullptr;
    QVUXLineEdit *userName_ = nullptr;
    QVUXLineEdit *password_ = nullptr;
    QVUXComboBox *method_ = nullptr;
    QGroupBox *authentication_ = nullptr;
};
