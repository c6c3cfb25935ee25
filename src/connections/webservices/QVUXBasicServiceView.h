#pragma once

#include "connections/webservices/QVUXWebServiceView.h"

class QVUXComboBox;

/// The manager's pane for a service of HTTP authentication: its authentication method.
class VUXPROMPTER_EXPORT QVUXBasicServiceView : public QVUXWebServiceView
{
    Q_OBJECT

public:
    explicit QVUXBasicServiceView(QWidget *parent = nullptr);

    void load(IVUXWebService *service, bool readOnly) override;
    void store(IVUXWebService *service) override;

private:
    QVUXComboBox *method_;
};

/// The empty pane shown for a service that the hub offers.
class VUXPROMPTER_EXPORT QVUXHubServiceView : public QVUXWebServiceView
{
    Q_OBJECT

public:
    explicit QVUXHubServiceView(QWidget *parent = nullptr);

    void load(IVUXWebService *, bool) override {}
    void store(IVUXWebService *) override {}
};
