#include "connections/server/QVUXServerConnectionWidget.h"

#include "connections/QVUXWebConnectionDlg.h"
#include "connections/server/ServerConnectionForms.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramwidgets/choices/QVUXParameterMessage.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/WebServiceException.h"
#include "platform/connections/objects/IVUXNamedConnection.h"
#include "platform/connections/server/QVUXServerUtil.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QGridLayout>
#include <QPointer>

using namespace serverform;

QVUXServerConnectionWidget::QVUXServerConnectionWidget(const QStringList &extraLines,
                                                       QWidget *parent)
    : QVUXQueryView(*buildServerConnectionQuery(extraLines).release(), parent)
{
    setOwnsQuery(true);
    setObjectName("ServerWizardConnectionPage");
    connectionWidget_ = parameterNamed(kConnection);
    if (connectionWidget_) {
        connect(connectionWidget_, &QVUXParameter::valueChanged, this,
                &QVUXServerConnectionWidget::onConnectionValueChanged);
    }
    editButton_ = createEditButton();
    onConnectionValueChanged(connectionName());
}

QVUXServerConnectionWidget::~QVUXServerConnectionWidget() = default;

QVUXPushButton *QVUXServerConnectionWidget::createEditButton()
{
    auto *group = qobject_cast<QVUXParameterGroup *>(parameterNamed(kGroup));
    if (!group)
        return nullptr;
    auto *button = new QVUXPushButton(tr("&Edit..."), group);
    button->setObjectName("edit");
    connect(button, &QPushButton::clicked, this, &QVUXServerConnectionWidget::onEditConnection);
    QGridLayout &grid = group->getGroupLayout();
    grid.addWidget(button, grid.rowCount(), grid.columnCount() - 1, Qt::AlignRight);
    return button;
}

QString QVUXServerConnectionWidget::connectionName() const
{
    const auto *connection = query()->parameterByName(kConnection);
    return connection ? connection->value() : QString();
}

ui::server::command::Info QVUXServerConnectionWidget::currentParameters() const
{
    return QVUXServerUtil::extractConnection(connectionName(), window());
}

void QVUXServerConnectionWidget::onConnectionValueChanged(const QString &name)
{
    if (auto *message = qobject_cast<QVUXParameterMessage *>(parameterNamed(kMessage))) {
        const ui::server::command::Info info = QVUXServerUtil::extractConnection(name, window());
        if (!info.url().isEmpty()) {
            // The address is the user's text, which the label would otherwise read as markup.
            const QString url = info.url().toHtmlEscaped();
            const QString link = QString("<a href=\"%1\">%1</a>").arg(url);
            message->updateMessage(tr("Vux Server URL: %1").arg(link), QVUXLogLevel::Message);
            if (QVUXParameter *redirect = parameterNamed(kRedirect))
                redirect->setToValue(QString("%1/vuxoauth").arg(info.url()));
        } else {
            message->clearMessage();
        }
    }
    updateFromQuery();
    if (editButton_)
        editButton_->setEnabled(!name.isEmpty());
}

void QVUXServerConnectionWidget::onEditConnection()
{
    const QString name = connectionName();
    std::unique_ptr<IVUXNamedConnection> connection;
    try {
        connection = QVUXNamedConnectionMgr::instance()->getNamedConnection(name);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(window(), tr("Unable to retrieve connection '%1'.").arg(name),
                                  QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return;
    }
    if (!connection)
        return;

    const QPointer self(this);
    QVUXWebConnectionDlg dialog(this);
    dialog.setNamedConnection(connection.get(), false);
    if (dialog.exec() != QDialog::Accepted || !self)
        return;
    connection = dialog.releaseConnection();
    if (!connection)
        return;
    try {
        QVUXNamedConnectionMgr::instance()->updateNamedConnection(*connection);
    } catch (const WebServiceException &error) {
        QVUXNamedConnectionMgr::logWebServiceError(error, QVUXLogLevel::Warning);
        QVUXMessageBox::showError(window(), tr("Updates were not made to the connection."),
                                  tr("An error occurred when trying to update the connection "
                                     "details. Refer to the Translation Log window for more "
                                     "information."));
        return;
    }
    onConnectionValueChanged(name);
}
