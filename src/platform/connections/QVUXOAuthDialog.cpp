/*
 * Runs an OAuth sign-in behind a small waiting dialog. Both public constructors build an
 * OAuthSignIn and hand it to the private one, which lays out the widgets and connects the signals
 * of signIn_. Showing the dialog starts the sign-in and opens the browser; from then on those
 * signals drive it: a redirect or a failure changes the status text, and success accepts the
 * dialog. The result stays in signIn_, from which the accessors read it after exec() has returned.
 */
#include "platform/connections/QVUXOAuthDialog.h"

#include "platform/connections/WebServiceException.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/web/OAuthSignIn.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr int kStatusColumns = 60;
constexpr int kStatusLines = 4;
} // namespace

QVUXOAuthDialog::QVUXOAuthDialog(const IVUXOAuthV2WebService &service, QWidget *parent)
    : QVUXOAuthDialog(OAuthSignIn::create(service), service.getDisplayName(), parent)
{}

QVUXOAuthDialog::QVUXOAuthDialog(const IVUXOAuthV1WebService &service,
                                 const OAuthRequestToken &requestToken, QWidget *parent)
    : QVUXOAuthDialog(OAuthSignIn::create(service, requestToken), service.getDisplayName(), parent)
{}

QVUXOAuthDialog::QVUXOAuthDialog(std::unique_ptr<OAuthSignIn> signIn, const QString &serviceName,
                                 QWidget *parent)
    : QVUXDialog(parent)
    , signIn_(std::move(signIn))
    , statusLabel_(new QLabel(this))
    , busyBar_(new QProgressBar(this))
{
    setWindowTitle(tr("Sign In to %1").arg(serviceName));

    statusLabel_->setObjectName("status");
    // Host names and failure reasons come from outside, and plain text keeps markup in them from
    // being interpreted.
    statusLabel_->setTextFormat(Qt::PlainText);
    statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusLabel_->setWordWrap(true);
    statusLabel_->setMinimumSize(fontMetrics().averageCharWidth() * kStatusColumns,
                                 fontMetrics().lineSpacing() * kStatusLines);
    // An empty range makes the bar show activity without a percentage, since nobody knows how long
    // the user will take.
    busyBar_->setRange(0, 0);
    busyBar_->setTextVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(statusLabel_, 1);
    layout->addWidget(busyBar_);
    QDialogButtonBox *buttons = addButtonRow(layout, QDialogButtonBox::Cancel);
    // A button with ActionRole does not close the dialog, so the user can press it again after a
    // failure.
    connect(buttons->addButton(tr("Open &Browser"), QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, &QVUXOAuthDialog::openBrowser);
    connect(buttons->addButton(tr("Copy &Link"), QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, &QVUXOAuthDialog::copyLink);

    connect(signIn_.get(), &OAuthSignIn::redirected, this,
            [this] { showWaiting(tr("Completing the sign-in...")); });
    connect(signIn_.get(), &OAuthSignIn::failed, this, &QVUXOAuthDialog::showFailure);
    connect(signIn_.get(), &OAuthSignIn::succeeded, this, &QVUXOAuthDialog::accept);
}

// Defined here because unique_ptr needs the complete OAuthSignIn to delete it, and the header only
// declares that class.
QVUXOAuthDialog::~QVUXOAuthDialog() = default;

void QVUXOAuthDialog::setVerifySslCerts(bool verify)
{
    signIn_->setVerifySslCerts(verify);
}

QString QVUXOAuthDialog::code() const
{
    return signIn_->code();
}

QString QVUXOAuthDialog::token() const
{
    return signIn_->tokens().token;
}

QString QVUXOAuthDialog::tokenSecret() const
{
    return signIn_->tokens().secret;
}

QString QVUXOAuthDialog::refreshToken() const
{
    return signIn_->tokens().refreshToken;
}

void QVUXOAuthDialog::updateConnectionWithDlgValues(IVUXOAuthV2Connection &connection) const
{
    connection.setAccessToken(token(), signIn_->tokens().expiry);
    connection.setRefreshToken(refreshToken());
    connection.applyTokens();
}

// Accepting, rejecting and closing a QDialog all end here, so this one override cancels the
// sign-in however the dialog goes away.
void QVUXOAuthDialog::done(int result)
{
    signIn_->cancel();
    QVUXDialog::done(result);
}

void QVUXOAuthDialog::showEvent(QShowEvent *event)
{
    QVUXDialog::showEvent(event);
    // The window system sends spontaneous show events, for instance when a minimized window is
    // restored; these must not open another browser page.
    if (!event->spontaneous())
        openBrowser();
}

void QVUXOAuthDialog::openBrowser()
{
    const QUrl page = beginSignIn();
    // An invalid page means that beginSignIn() has already shown the failure, which the text about
    // the browser must not replace.
    if (page.isValid() && !QDesktopServices::openUrl(page))
        showWaiting(tr("No browser could be started. Copy the link and open it in a browser on "
                       "this computer."));
}

void QVUXOAuthDialog::copyLink()
{
    if (const QUrl page = beginSignIn(); page.isValid())
        QGuiApplication::clipboard()->setText(page.toString(QUrl::FullyEncoded));
}

// Turns a WebServiceException into a status text and an invalid QUrl, which both callers test
// before they use the page. On success the waiting text replaces an earlier failure and the busy
// bar comes back.
QUrl QVUXOAuthDialog::beginSignIn()
{
    try {
        const QUrl page = signIn_->begin();
        showWaiting(tr("Sign in at %1 in your browser. This window closes when you have finished.")
                        .arg(page.host()));
        return page;
    } catch (const WebServiceException &error) {
        showFailure(error.message());
        return {};
    }
}

void QVUXOAuthDialog::showWaiting(const QString &text)
{
    statusLabel_->setText(text);
    busyBar_->show();
}

void QVUXOAuthDialog::showFailure(const QString &reason)
{
    statusLabel_->setText(tr("The sign-in failed.\n%1").arg(reason));
    busyBar_->hide();
}
