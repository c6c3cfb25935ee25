// The manager's tools for the shown service: the sign-in test, the descriptions and help links.

#include "connections/webservices/QVUXWebServiceMgr.h"

#include "connections/WebServiceUpload.h"
#include "connections/webservices/QVUXWebServiceDescriptionDlg.h"
#include "connections/webservices/QVUXWebServiceView.h"
#include "connections/webservices/WebServiceMgrSupport.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/QVUXOAuthDialog.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXRichEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Column numbers of the model built in onEditHelp, whose headers and rows must keep this order.
enum LinkColumn { AliasColumn, UrlColumn };

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

// Turns the table back into the label's HTML, the reverse of the parsing in onEditHelp. Rows
// without a URL are dropped, and one without an alias shows its URL. The href has no quotes, a
// form that getHTMLLinkParts accepts, and "<br>" is the separator that onEditHelp splits at.
QString helpLinksOf(const QStandardItemModel &links)
{
    QString text;
    for (int row = 0; row < links.rowCount(); ++row) {
        const QString url = links.index(row, UrlColumn).data().toString().trimmed();
        if (url.isEmpty())
            continue;
        QString alias = links.index(row, AliasColumn).data().toString();
        if (alias.isEmpty())
            alias = url;
        // Filled in one step, so that a "%2" in the address stays as it is.
        text += QString("<a href=%1>%2</a>").arg(url, alias);
        if (row != links.rowCount() - 1)
            text += "<br>";
    }
    return text;
}

} // namespace

// Tests the service as it stands in the pane, edits included. The user signs in first; then, if
// possible, the refresh is tried too. Only after success does the method offer to save pending
// edits.
void QVUXWebServiceMgr::onTest()
{
    const QPointer self(this);
    std::unique_ptr<IVUXWebService> built = getWebServiceFromPane();
    // narrowTo takes over the service and gives null for one that is not OAuth 2, which ends the
    // test with a message.
    const auto service = narrowTo<IVUXOAuthV2WebService>(std::move(built));
    if (!service) {
        QVUXMessageBox::showError(this, tr("Error: Only Web Services using OAuth can be tested."));
        return;
    }

    QString refreshToken;
    {
        const ScopedDialog<QVUXOAuthDialog> signIn(*service, this);
        if (!signIn.accepted() || !self)
            return;
        // An accepted dialog without any token proves nothing, so the test ends without reporting
        // success or failure.
        if (signIn->token().isEmpty() && signIn->refreshToken().isEmpty())
            return;
        refreshToken = signIn->refreshToken();
    }

    // The refresh needs both a refresh token and a refresh URL. If either is missing, the sign-in
    // alone counts as success.
    if (!refreshToken.isEmpty() && !service->getRefreshUrl().isEmpty()) {
        // A connection that is never stored. It carries no client of its own, so the refresh
        // uses the client of the service as edited, which may not be stored yet.
        const std::unique_ptr<IVUXNamedConnection> created =
            manager().createNamedConnection(VUX_NamedConnectionType::OAuthV2, nameEdit_->text());
        // Only a view of the object that created owns, so it must not be kept beyond this block.
        auto *connection = dynamic_cast<IVUXOAuthV2Connection *>(created.get());
        try {
            const QVUXSetCursor waitCursor;
            connection->setRefreshToken(refreshToken);
            manager().getNewAccessToken(*service, *connection);
        } catch (const WebServiceException &error) {
            QVUXMessageBox::showError(this,
                                      tr("Test Failed: Authorization and token retrieval was "
                                         "successful but refreshing the token using 'Refresh "
                                         "Token Parameters' failed. "),
                                      QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
            return;
        }
    }

    // Without pending edits there is nothing to decide, so the message offers just an OK button.
    if (!currentPane_->isModified() && stored_) {
        QMessageBox::question(this, tr("Test Succeeded"),
                              tr("Test of '%0' was successful.").arg(service->getDisplayName()),
                              QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    const auto answer = QMessageBox::question(
        this, tr("Test Succeeded"),
        tr("Do you want to save the modifications made to '%0'?").arg(service->getDisplayName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton);
    if (!self)
        return;
    // Fetched after the message box, since the current item may have changed while it was open.
    QListWidgetItem *item = list_->currentItem();
    if (answer == QMessageBox::Save && item) {
        saveCurrentWebService(item);
    } else if (answer == QMessageBox::Discard) {
        // The edits are marked as gone before the item is destroyed or the pane reloaded, so
        // neither step starts with changes pending. A service that was never stored has no earlier
        // state to return to, so its item is removed. Cancel falls through both branches and
        // leaves the edits in the pane.
        saveButton_->setEnabled(false);
        currentPane_->setUnmodified();
        if (!stored_ && item)
            destroyItem(item);
        loadCurrentOrHint();
    }
}

void QVUXWebServiceMgr::onEditSetupInstructions()
{
    editDescription(*setupLabel_, setupMarkdown_, tr("Web Service Setup Instructions"));
}

void QVUXWebServiceMgr::onEditConnectionDescription()
{
    editDescription(*connectionLabel_, connectionMarkdown_, tr("Connection Description"));
}

// Edits one of the two descriptions in place. The label holds the HTML shown, and markdown holds
// its source, or is empty if the text was edited as rich text. Both refer to members of the
// manager, so they may be written only after the check of self.
void QVUXWebServiceMgr::editDescription(QLabel &label, QString &markdown, const QString &groupTitle)
{
    const std::unique_ptr<IVUXWebService> service = getWebServiceFromPane();
    if (!service)
        return;
    const QPointer self(this);
    const ScopedDialog<QVUXWebServiceDescriptionDlg> dialog(this);
    dialog->setService(*service);
    dialog->setupUi(label.text(), markdown, groupTitle);
    if (!dialog.accepted() || !self)
        return;

    const QString plain = dialog->richEdit()->toPlainText();
    const bool useMarkdown = dialog->isMarkdown();
    const QString rich =
        useMarkdown ? QVUXRichEdit::markdownToHtml(plain) : dialog->richEdit()->toHtml();
    // Text typed as "**Hi**" in Markdown mode is kept as such here while the label gets its HTML.
    // In rich mode the source is cleared, so that no outdated Markdown stays beside the new text.
    markdown = useMarkdown ? plain : QString();
    if (rich != label.text()) {
        label.setText(rich);
        markEditorModified();
    }
}

// Splits the label's HTML into a table of links and writes it back if the user's changes alter the
// text.
void QVUXWebServiceMgr::onEditHelp()
{
    const std::unique_ptr<IVUXWebService> service = getWebServiceFromPane();
    if (!service)
        return;
    const QPointer self(this);
    const ScopedDialog<QVUXDialog> dialog("lmh_options_web_services", this);
    dialog->setWindowTitle(tr("%1 Help Links").arg(service->getDisplayName()));
    auto *links = new QStandardItemModel(0, 2, dialog.get());
    links->setHorizontalHeaderLabels({tr("Alias"), tr("URL")});
    // A label of "<a href=u>t</a><br><a href=v>w</a>" gives the rows (t, u) and (w, v). The parts
    // arrive as target and text but go in as alias and URL. A piece that is no anchor becomes an
    // empty row, which helpLinksOf drops again.
    for (const QString &part : helpLabel_->text().split("<br>", Qt::SkipEmptyParts)) {
        const auto [target, text] = getHTMLLinkParts(part);
        links->appendRow({new QStandardItem(text), new QStandardItem(target)});
    }
    auto *withBlank = new QVUXBlankRowModel(dialog.get());
    withBlank->setSourceModel(links);
    auto *table = new QVUXTableWidget("HelpLinks", dialog.get());
    table->setModel(links, withBlank);
    table->tableView()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(table);
    dialog->addButtonRow(layout);
    dialog->resize(dialog->sizeHint().expandedTo({480, 300}));
    if (!dialog.accepted() || !self)
        return;

    // Reads the source model, not the proxy with the blank row. The dialog owns that model and is
    // still alive here, as it lasts until the method returns.
    const QString text = helpLinksOf(*links);
    if (text != helpLabel_->text()) {
        helpLabel_->setText(text);
        markEditorModified();
    }
}

void QVUXWebServiceMgr::onUploadWebService()
{
    // Uploads what the pane shows, including edits not yet saved; without a service from the pane
    // nothing happens.
    if (const std::unique_ptr<IVUXWebService> service = getWebServiceFromPane())
        uploadWebServiceToServer(*service, this);
}
