#pragma once

#include "connections/webservices/QVUXWebServiceView.h"

#include <memory>

class QLabel;
class QVUXCheckBox;
class QVUXComboBox;
class QVUXHttpHeaderTable;
class QVUXParameter;
class QVUXToolButton;

namespace ui::param::model {
class Form;
}

/// The manager's pane for an OAuth 2.0 service: the client's credentials and earlier clients, the
/// authorization, token and refresh requests with previews of each, the user agent, and where API
/// calls carry the token. It is the one pane that can be tested.
class VUXPROMPTER_EXPORT QVUXOAuth2ServiceView : public QVUXWebServiceView
{
    Q_OBJECT

public:
    explicit QVUXOAuth2ServiceView(QWidget *parent = nullptr);
    ~QVUXOAuth2ServiceView() override;

    void load(IVUXWebService *service, bool readOnly) override;
    void store(IVUXWebService *service) override;

    QString authorizationPreview() const;
    QString tokenRequestPreview() const;
    QString refreshRequestPreview() const;

private slots:
    void doEditAuthURL();
    /// Edits the refresh URL.
    void doEditAccessURL();
    void doEditAuthCodeForRefreshURL();
    void accessTokenPlacementChanged();
    void onUrlsChanged();
    void onUserAgentChange(int index);

private:
    QWidget *createClientGroup();
    QWidget *createAuthorizationGroup();
    QWidget *createTokenGroup();
    QWidget *createRefreshGroup();
    QWidget *createApiCallGroup();
    void createPriorClientsTable();
    void connectFields();
    void onSecretEdited();
    void onOptionalChanged(int state);
    void loadUserAgent(const QString &agent);

    std::unique_ptr<ui::param::model::Form> priorClientsForm_;
    // The box makes its line edit, so that goes first.
    QVUXLineEdit *placementEdit_ = nullptr;
    QVUXComboBox *placement_;
    QVUXLineEdit *clientId_;
    QVUXLineEdit *clientSecret_;
    QVUXCheckBox *optional_;
    QVUXLineEdit *redirectUri_;
    QVUXParameter *priorClients_ = nullptr;
    QVUXLineEdit *authorizationUrl_;
    QVUXComboBox *userAgent_;
    QVUXLineEdit *tokenUrl_;
    QVUXLineEdit *refreshUrl_;
    QVUXLineEdit *refreshFormat_;
    QVUXLineEdit *tokenItemKey_;
    QVUXHttpHeaderTable *tokenHeaders_;
    QVUXHttpHeaderTable *refreshHeaders_;
    QLabel *authorizationPreview_;
    QLabel *tokenPreview_;
    QLabel *refreshPreview_;
    QVUXToolButton *editAuthorizationUrl_;
    QVUXToolButton *editRefreshUrl_;
    QVUXToolButton *editTokenUrl_;
    QString lastTokenUrl_;
};
