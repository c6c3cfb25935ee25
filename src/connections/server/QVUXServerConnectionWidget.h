#pragma once

#include "paramform/view/QVUXQueryView.h"
#include "platform/connections/server/ServerTypes.h"

class QVUXPushButton;

/// Picks a saved connection of a Vux Server, shows its address and edits it. Extra form lines
/// follow the connection; a REDIRECT parameter among them gets the server's OAuth redirect
/// address.
///
///     QVUXServerConnectionWidget widget({}, this);
///     QVUXServerUtil::connectToServer(widget.currentParameters(), this);
class QVUXServerConnectionWidget : public QVUXQueryView
{
    Q_OBJECT

public:
    /// The widget owns the form that it builds.
    QVUXServerConnectionWidget(const QStringList &extraLines, QWidget *parent);
    ~QVUXServerConnectionWidget() override;

    /// The chosen connection's address and account; an empty address without a usable one.
    ui::server::command::Info currentParameters() const;
    QString connectionName() const;

private slots:
    void onConnectionValueChanged(const QString &name);
    void onEditConnection();

private:
    QVUXPushButton *createEditButton();

    QVUXParameter *connectionWidget_ = nullptr;
    QVUXPushButton *editButton_ = nullptr;
};
