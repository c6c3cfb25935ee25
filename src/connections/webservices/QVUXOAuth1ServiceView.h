#pragma once

#include "connections/webservices/QVUXWebServiceView.h"

/// The manager's pane for an OAuth 1.0 service: the consumer's credentials and the three URLs of
/// the flow.
class VUXPROMPTER_EXPORT QVUXOAuth1ServiceView : public QVUXWebServiceView
{
    Q_OBJECT

public:
    explicit QVUXOAuth1ServiceView(QWidget *parent = nullptr);

    void load(IVUXWebService *service, bool readOnly) override;
    void store(IVUXWebService *service) override;

private slots:
    void doEditAuthURL();
    void doEditAccessURL();
    void doEditRequestTokenURL();

private:
    QVUXLineEdit *consumerKey_;
    QVUXLineEdit *consumerSecret_;
    QVUXLineEdit *callbackUrl_;
    QVUXLineEdit *authorizationUrl_;
    QVUXLineEdit *accessTokenUrl_;
    QVUXLineEdit *requestTokenUrl_;
    QList<QWidget *> urlButtons_;
};
