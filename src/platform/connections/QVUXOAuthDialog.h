#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxplatform_export.h"

#include <memory>

class IVUXOAuthV1WebService;
class IVUXOAuthV2Connection;
class IVUXOAuthV2WebService;
class OAuthSignIn;
class QLabel;
class QProgressBar;
class QUrl;
struct OAuthRequestToken;

/// Waits while the user signs in to an OAuth service in the system browser, and is accepted once
/// the service has handed over its tokens. A failure is shown in the dialog.
///
///     QVUXOAuthDialog signIn(service, this);
///     if (signIn.exec() == QDialog::Accepted)
///         signIn.updateConnectionWithDlgValues(connection);
class VUXPLATFORM_EXPORT QVUXOAuthDialog : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXOAuthDialog(const IVUXOAuthV2WebService &service, QWidget *parent = nullptr);
    QVUXOAuthDialog(const IVUXOAuthV1WebService &service, const OAuthRequestToken &requestToken,
                    QWidget *parent = nullptr);
    ~QVUXOAuthDialog() override;

    /// Overrides what the service, or the request token, says.
    void setVerifySslCerts(bool verify);

    /// The authorization code, or the verifier of OAuth 1.0.
    QString code() const;
    QString token() const;
    QString tokenSecret() const;
    QString refreshToken() const;
    void updateConnectionWithDlgValues(IVUXOAuthV2Connection &connection) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVUXOAuthDialog(std::unique_ptr<OAuthSignIn> signIn, const QString &serviceName,
                    QWidget *parent);

    void openBrowser();
    void copyLink();
    QUrl beginSignIn();
    void showWaiting(const QString &text);
    void showFailure(const QString &reason);

    std::unique_ptr<OAuthSignIn> signIn_;
    QLabel *statusLabel_;
    QProgressBar *busyBar_;
};
