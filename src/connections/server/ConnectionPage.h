#pragma once

#include "platform/connections/server/ServerTypes.h"
#include "platform/widgets/wizards/QVUXWizardPage.h"
#include "vuxprompter_export.h"

class QVUXPushButton;
class QVUXQueryView;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

/// The publishing wizard's page that says which Vux Server to talk to: a saved connection of the
/// server's web service, or an address, user name and password typed in and checked by "Test".
///
///     auto *page = new ConnectionPage(context, true, &wizard);
///     wizard.addPage(page);
///     ...
///     QVUXServerUtil::connectToServer(page->currentParametersUnpacked(), &wizard);
class VUXPROMPTER_EXPORT ConnectionPage : public QVUXWizardPage
{
    Q_OBJECT

public:
    ConnectionPage(ui::param::def::IUIContext *context, bool useNamedConnection,
                   QWidget *parent = nullptr);
    ~ConnectionPage() override;

    /// The chosen saved connection; empty when the page takes an address.
    QString connectionName() const;
    /// The values as the form holds them.
    ui::server::command::Info currentParameters() const;
    /// The values resolved through the context, the address cleaned up and the password in clear:
    /// what the requests take.
    ui::server::command::Info currentParametersUnpacked() const;
    /// Fills the address form; an empty record, and a page of saved connections, ignore it.
    void setCurrentParameters(const ui::server::command::Info &info);
    /// Chooses a saved connection; a page that takes an address ignores it.
    void setCurrentParameters(const QString &connectionName);

private slots:
    void testConnection();

private:
    ui::param::model::Form *buildQuery();
    void setupUi();

    ui::param::def::IUIContext *context_;
    ui::param::model::Parameter *url_ = nullptr;
    ui::param::model::Parameter *user_ = nullptr;
    ui::param::model::Parameter *password_ = nullptr;
    ui::param::model::Form *form_ = nullptr;
    QVUXQueryView *view_ = nullptr;
    QVUXPushButton *testButton_ = nullptr;
};
