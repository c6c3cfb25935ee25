/*
 * Builds a wizard from the library's server pages, runs it modally and prints the choices as lines
 * of tab-separated fields. The connection page supplies the account with which the host signs in
 * once the repository page is entered, and the repositories listed then fill that page. The mode
 * decides whether the parameters page takes part and which lines are printed after the repository
 * and the item. A cancelled wizard prints nothing.
 */
#include "Command.h"

#include "connections/server/ConnectionPage.h"
#include "connections/server/RepositoryBrowserPage.h"
#include "connections/server/WorkspaceParametersPage.h"
#include "platform/connections/server/QVUXServerUtil.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/wizards/QVUXWizard.h"

using namespace vuxhost;

namespace {

const std::map<QString, VUXServerWizardType> kModes = {
    {"publish", VUXServerWizardType::Publish},
    {"download", VUXServerWizardType::Download},
    {"select", VUXServerWizardType::Select},
};

/// The published parameters of an example workspace.
const QStringList kExampleParameters = {
    "GUI TEXT SOURCE_DATASET Source Dataset:",
    "GUI CHOICE COLOUR red%green%blue Colour:",
    "GUI INTEGER MAX_FEATURES Maximum Features:",
};

/// A publishing wizard as a host assembles it: the server's address and account, then a
/// repository and a workspace in it, then the workspace's published parameters.
ExitCode runServerWizard(const QStringList &arguments)
{
    // The default applies only when the argument is missing. An empty string given as MODE is
    // looked up like any other name, and refused.
    const QString modeName = arguments.value(1, "publish");
    const auto mode = kModes.find(modeName);
    if (mode == kModes.end())
        return fail("MODE is publish, download or select, not " + modeName);

    QVUXWizard wizard({});
    wizard.setWindowTitle("Publish to Vux Server");
    wizard.resize(640, 520);
    auto *connection = new ConnectionPage(nullptr, false, &wizard);
    connection->setCurrentParameters(ui::server::command::Info(arguments.first(), {}, {}, false));
    auto *repository =
        new RepositoryBrowserPage(mode->second, VUXServerItemType::Workspace, &wizard);
    repository->setBrowserFilter(VUXServerItemType::Workspace);
    repository->setHasVersionsSupport(true);
    wizard.addPage(connection);
    // Kept because currentIdChanged, handled below, reports pages by their id.
    const int repositoryId = wizard.addPage(repository);
    ui::param::model::Form parameters(kExampleParameters);
    auto *parametersPage = new WorkspaceParametersPage(&wizard);
    // The page gets a pointer to the form, and the values are read from that same form after
    // exec(), so it has to live in this function.
    parametersPage->setQuery(&parameters);
    // Outside publishing the page never joins the wizard, so it is deleted at once.
    if (mode->second == VUXServerWizardType::Publish)
        wizard.addPage(parametersPage);
    else
        delete parametersPage;

    // Entering the repository page signs in and lists what the server holds.
    QObject::connect(&wizard, &QWizard::currentIdChanged, &wizard, [&](int id) {
        // The signal also comes when the user steps back from the parameters page, so the sign-in
        // and the listing are then repeated.
        if (id != repositoryId)
            return;
        const auto names =
            QVUXServerUtil::connectToServer(connection->currentParametersUnpacked(), &wizard)
                ? QVUXServerUtil::listRepositories(&wizard)
                : std::nullopt;
        // Without names, because the sign-in or the listing failed, the user returns to the
        // connection page. That step emits the signal again, and the id test above ignores it.
        if (names)
            repository->setRepositories(*names);
        else
            wizard.back();
    });
    if (wizard.exec() != QDialog::Accepted)
        return Cancelled;

    print("repository\t" + repository->currentRepository());
    print("item\t" + repository->currentItem());
    if (mode->second == VUXServerWizardType::Publish) {
        const bool update = repository->publishingMode() == RepositoryBrowserPage::Update;
        print(update ? QString("mode\tupdate") : QString("mode\tadd"));
        if (const auto description = repository->commitMessage())
            print("version\t" + *description);
        const QStringList values = parameters.toStringList();
        // The list alternates names and values, and i points at the value. For {A, 1, B, 2} it
        // takes 1 and then 3, printing A with 1 and B with 2; a last name without a value would be
        // left out.
        for (int i = 1; i < values.size(); i += 2)
            print("parameter\t" + values[i - 1] + '\t' + values[i]);
    } else if (mode->second == VUXServerWizardType::Download) {
        print(repository->downloadResources() ? QString("data files\tyes")
                                              : QString("data files\tno"));
    }
    return Success;
}

const Registration registration("server-wizard",
                                {"URL [MODE]",
                                 "publish to, download from or select on the Vux Server at URL",
                                 runServerWizard});

} // namespace
