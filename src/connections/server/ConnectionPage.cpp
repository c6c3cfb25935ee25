#include "connections/server/ConnectionPage.h"

#include "connections/server/QVUXServerConnectionWidget.h"
#include "connections/server/ServerConnectionForms.h"
#include "paramwidgets/connections/QVUXParameterNamedConnection.h"
#include "platform/connections/server/QVUXServerUtil.h"
#include "platform/core/Passwords.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXPushButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWizard>

using namespace serverform;
using ui::param::def::guitype::Flag;
using ui::param::model::Form;
using Info = ui::server::command::Info;

ConnectionPage::ConnectionPage(ui::param::def::IUIContext *context, bool useNamedConnection,
                               QWidget *parent)
    : QVUXWizardPage(parent)
    , context_(context)
{
    if (useNamedConnection) {
        view_ = new QVUXServerConnectionWidget({}, this);
    } else {
        form_ = buildQuery();
        view_ = new QVUXQueryView(*form_, nullptr);
    }
    setupUi();
    validatedFields()->add(view_->validator());

    if (testButton_) {
        connect(testButton_, &QPushButton::clicked, this, &ConnectionPage::testConnection);
        // Passwords go in clear over http, so the address starts out encrypted.
        url_->setValue("https://");
        view_->updateFromQuery();
    }
}

ConnectionPage::~ConnectionPage()
{
    delete view_;
    delete form_;
}

Form *ConnectionPage::buildQuery()
{
    using ui::param::def::ValueType;
    const ui::param::def::ValueTypes valueTypes =
        context_ ? context_->getSupportedValueTypes() : ValueType::Literal;

    auto *form = new Form(context_, this);
    form->addParameter("NAMEDGROUP", kGroup, tr("Connection Parameters"),
                       QStringList{kUrl, kUser, kPassword}.join('%'), {}, valueTypes);
    url_ = form->addParameter("STRING", kUrl, tr("Vux Server URL:"), {}, {}, valueTypes);
    user_ = form->addParameter("STRING", kUser, tr("Username:"), {}, Flag::Optional, valueTypes);
    password_ =
        form->addParameter("PASSWORD", kPassword, tr("Password:"), {}, Flag::Optional, valueTypes);
    return form;
}

void ConnectionPage::setupUi()
{
    setTitle(tr("Connect to an Vux Server"));
    QVUXParameter *connection = view_->parameterNamed(kConnection);
    if (auto *named = qobject_cast<QVUXParameterNamedConnection *>(connection)) {
        setSubTitle(tr("Please select the Vux Server you would like to connect to. To enter a new "
                       "connection, select %1 in the Connection drop-down menu.")
                        .arg(QString("<b>%1</b>").arg(named->addConnectionText().toHtmlEscaped())));
    } else {
        setSubTitle(tr("Please enter the connection information for the Vux Server you would "
                       "like to connect to."));
    }
    if (!connection) {
        testButton_ = new QVUXPushButton(tr("&Test..."), this);
        testButton_->setObjectName("test");
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (testButton_)
        buttons->addWidget(testButton_);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

QString ConnectionPage::connectionName() const
{
    const auto *widget = qobject_cast<const QVUXServerConnectionWidget *>(view_);
    return widget ? widget->connectionName() : QString();
}

Info ConnectionPage::currentParameters() const
{
    if (const auto *widget = qobject_cast<const QVUXServerConnectionWidget *>(view_))
        return widget->currentParameters();
    return Info(url_->value(), user_->value(), password_ ? password_->value() : QString(), false);
}

Info ConnectionPage::currentParametersUnpacked() const
{
    Info info = currentParameters();
    if (context_) {
        info.setUrl(context_->resolveValue(info.url()));
        info.setUser(context_->resolveValue(info.user()));
        info.setPassword(context_->resolveValue(info.password()));
    }
    info.setUrl(ui::server::cleanUpHost(info.url()));
    info.setPassword(QVUXRSADecrypt(info.password()));
    return info;
}

void ConnectionPage::setCurrentParameters(const Info &info)
{
    if (info.isEmpty())
        return;
    const std::pair<ui::param::model::Parameter *, QString> fields[] = {
        {url_, info.url()}, {user_, info.user()}, {password_, info.password()}};
    bool any = false;
    for (const auto &[parameter, value] : fields) {
        if (parameter) {
            parameter->setValue(value);
            any = true;
        }
    }
    if (any)
        view_->updateFromQuery();
}

void ConnectionPage::setCurrentParameters(const QString &connectionName)
{
    QVUXParameter *connection = view_->parameterNamed(kConnection);
    if (!connection)
        return;
    connection->parameter()->setValue(connectionName);
    connection->updateFromParameter();
}

void ConnectionPage::testConnection()
{
    QVUXServerUtil::testConnection(currentParametersUnpacked(),
                                   wizard() ? static_cast<QWidget *>(wizard()) : this);
}
