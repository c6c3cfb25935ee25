#pragma once

#include <optional>

#include "platform/connections/objects/IVUXNamedConnection.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QStringList>

#include <memory>

class ConnectionIdentityFields;
class IVUXBasicService;
class IVUXOAuthV1WebService;
class IVUXOAuthV2WebService;
class IVUXTokenConnection;
class IVUXTokenService;
class IVUXWebService;
class QLabel;
class QStackedWidget;
class QVUXDisclosureGroupBox;
class QVUXQueryView;

namespace ui::param::model {
class Form;
}

/// Creates or edits a named web connection. Accepting it first signs in to an OAuth service, or
/// fetches a token, and then stores the connection.
///
///     QVUXWebConnectionDlg dialog({"Vux Server"}, this);
///     if (dialog.exec() == QDialog::Accepted)
///         select(dialog.createdConnectionName());
class VUXPROMPTER_EXPORT QVUXWebConnectionDlg : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXWebConnectionDlg(QWidget *parent = nullptr);
    /// Offers `webServices`, or all when there are none, less the excluded ones. Either list also
    /// stands for the services derived from its own.
    QVUXWebConnectionDlg(const QStringList &webServices, QWidget *parent,
                         const QStringList &excludedServices = {});
    ~QVUXWebConnectionDlg() override;

    QString webServiceName() const;
    QString webServiceDisplayName() const;

    /// Loads a connection for editing. Without an editable name only its credentials show.
    void setNamedConnection(const IVUXNamedConnection *connection, bool nameEditable);
    /// Presets a new connection with everything of another but its name.
    void setDefaultValues(const IVUXNamedConnection *connection);

    // What was saved; empty until the dialog is accepted.
    QString createdConnectionName() const;
    QString createdConnectionOwner() const;
    std::unique_ptr<IVUXNamedConnection> releaseConnection();

protected slots:
    void accept() override;
    void changeSelectedService();
    void onConnectionNamedChanged();
    void onResizeTimer();

private:
    using ConnectionPtr = std::unique_ptr<IVUXNamedConnection>;

    void setupUI(const QStringList &webServices, const QStringList &excludedServices);
    void offerServices(QStringList wanted, QStringList excluded);
    void createAuthenticationGroup();
    void createDescriptionGroup();

    std::unique_ptr<IVUXWebService> fetchService(const QString &name, const QString &displayName);
    /// Null for a service whose page has not been made.
    QVUXQueryView *pageOf(const IVUXWebService &service) const;
    QVUXQueryView *addPage(const QStringList &guiLines);
    void addServicePage(const IVUXWebService &service);
    void showPage(QVUXQueryView *page);
    QString okTextFor(const IVUXWebService &service) const;
    void setValueHelper(const IVUXNamedConnection &connection);
    /// Lists the service unless it is listed, and returns its index.
    int offerService(const QString &name, const QString &displayName);
    void selectService(const IVUXWebService &service);
    static void onQueryViewCreated(const QString &serviceName, QVUXQueryView &view,
                                   QPushButton *button);

    // In WebConnectionAuthorization.cpp. Null means that nothing is to be saved.
    ConnectionPtr authorize(const IVUXWebService &service);
    ConnectionPtr createBasicConnection(const IVUXBasicService &service) const;
    ConnectionPtr createTokenConnection(const IVUXTokenService &service);
    ConnectionPtr signIn(const IVUXOAuthV2WebService &service);
    ConnectionPtr signIn(const IVUXOAuthV1WebService &service);
    template<typename Connection>
    std::unique_ptr<Connection> createConnection(const IVUXWebService &service) const;
    bool obtainTokenOrConsent(IVUXTokenConnection &connection);
    bool verifiesSslCerts(const IVUXWebService &service) const;
    static bool hasHandshake(const IVUXTokenService &service, const QString &serviceName,
                             const ui::param::model::Form &form);

    static constexpr char kUserName[] = "USER_NAME";
    static constexpr char kPassword[] = "PASSWORD";
    static constexpr char kAuthType[] = "AUTH_TYPE";
    static constexpr char kVerifySslCerts[] = "VERIFY_SSL_CERTS";

    std::unique_ptr<ConnectionIdentityFields> identity_;
    bool autoName_ = true;
    QVUXDisclosureGroupBox *authenticationGroup_ = nullptr;
    QStackedWidget *formStack_ = nullptr;
    QVUXQueryView *fixedMethodPage_ = nullptr;
    QVUXQueryView *chosenMethodPage_ = nullptr;
    QHash<QString, QVUXQueryView *> servicePages_;
    QVUXDisclosureGroupBox *descriptionGroup_ = nullptr;
    QLabel *descriptionLabel_ = nullptr;
    QPushButton *okButton_ = nullptr;
    ConnectionPtr connection_;
    /// The credentials of the connection being edited, and the servers they may go to, which
    /// stay with it while the credentials stay the same.
    QString editedUserName_;
    QString editedPassword_;
    QStringList editedOrigins_;
    /// Where the edited connection may sign in, when an import has moved its service's sign-in.
    std::optional<QStringList> editedSignInOrigins_;
};
