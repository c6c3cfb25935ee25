#include "formatdialogs/about/QVUXUpdateChecker.h"

#include "formatdialogs/about/AboutWidgets.h"
#include "platform/connections/network/BoundedReply.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/LinkOpener.h"
#include "platform/widgets/controls/QVUXLabel.h"

#include <QGridLayout>
#include <QSysInfo>
#include <QUrlQuery>

using WebAddress = QVUXSettingsMgr::WebAddress;

namespace {

/// A build number, or a proxy's page about why there is none.
constexpr qint64 kMaxAnswerSize = 64 * 1024;
constexpr int kTimeoutMs = 30'000;
constexpr int kFirstRedirectStatus = 300;
constexpr int kFirstFailingStatus = 400;

/// The platform that the product runs on, as the version service names platforms: WIN64, LINUX64
/// and so on.
QString platformName()
{
    const QString kernel = QSysInfo::kernelType();
    const QString system = kernel == "winnt"    ? QString("WIN")
                           : kernel == "darwin" ? QString("MAC")
                                                : kernel.toUpper();
    return system + QString::number(QT_POINTER_SIZE * 8);
}

QUrl pageOf(WebAddress site, const QString &path)
{
    QUrl url = QVUXSettingsMgr::webAddress(site);
    url.setPath(path);
    return url;
}

QString invalidNumberMessage(const QString &body)
{
    // The body may be a whole web page, such as a proxy's.
    constexpr int kLongestQuote = 200;
    const QUrl support = QVUXSettingsMgr::webAddress(WebAddress::Support);
    return QString("<b>Latest build number %1 returned from server seems to be invalid. Please "
                   "contact Dorvane Software at ")
               .arg(body.left(kLongestQuote).toHtmlEscaped())
           + about::link(support, support.toString()) + " to resolve this issue.</b>";
}

} // namespace

QVUXUpdateChecker::QVUXUpdateChecker(QWidget *parent)
    : QVUXDialog(parent)
{
    setupUi();
    sendRequest();
    setResizable(false);
}

void QVUXUpdateChecker::setupUi()
{
    setWindowTitle(tr("Software Update"));

    latestBuild_ = new QVUXLabel("LatestBuild", {}, this);
    status_ = new QVUXLabel("Status", tr("Contacting Dorvane Software..."), this);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status_->setMinimumSize(300, 35);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QVUXRouteLinks(status_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setFocus();
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    constexpr int kGap = 10;
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Installed Build:")), 0, 0);
    grid->addWidget(new QLabel(QString::number(kBuildNumber)), 0, 1);
    grid->addWidget(new QLabel(tr("Latest Build:")), 1, 0);
    grid->addWidget(latestBuild_, 1, 1);
    grid->setRowMinimumHeight(2, kGap);
    grid->addWidget(status_, 3, 0, 1, 2);
    grid->setRowMinimumHeight(4, kGap);
    grid->addWidget(buttons, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}

void QVUXUpdateChecker::sendRequest()
{
    QUrl url = pageOf(WebAddress::UpdateCheck, "/version/index.php");
    url.setQuery(QUrlQuery{{"version_name", kVersionBanner},
                           {"platform", platformName()},
                           {"product_type", "desktop"},
                           {"client_product_name", kVersionBanner},
                           {"client_build_number", QString::number(kBuildNumber)}});
    auto *reply = new BoundedReply({.url = url},
                                   {.maxBytes = kMaxAnswerSize, .timeoutMs = kTimeoutMs}, {}, this);
    connect(reply, &BoundedReply::finished, this, [this, reply] { replyFinished(reply); });
}

void QVUXUpdateChecker::replyFinished(BoundedReply *reply)
{
    const QString host = reply->url().host();
    QString failure;
    switch (reply->end()) {
    case BoundedReply::End::TooLarge:
        failure = tr("The answer of %1 is larger than %2 KB.").arg(host).arg(kMaxAnswerSize / 1024);
        break;
    case BoundedReply::End::TimedOut:
        failure = tr("%1 did not answer within %2 seconds.").arg(host).arg(kTimeoutMs / 1000);
        break;
    case BoundedReply::End::Done:
    case BoundedReply::End::Failed:
        if (reply->httpStatus() >= kFirstRedirectStatus
            && reply->httpStatus() < kFirstFailingStatus) {
            // Followed, a redirect could lead anywhere; the answer is not where it was asked for.
            failure = tr("%1 sent the request on to another address instead of answering: %2")
                          .arg(host, QString::fromUtf8(reply->rawHeader("Location")).left(200));
        } else if (reply->end() == BoundedReply::End::Failed) {
            failure = reply->errorString();
        }
        break;
    default:
        failure = reply->errorString();
        break;
    }
    if (!failure.isEmpty()) {
        status_->setText(
            tr("<b>Failed to retrieve latest build information.<br />Error was:</b> %1")
                .arg(failure.toHtmlEscaped()));
        return;
    }

    const QString body = QString::fromUtf8(reply->body());
    bool isNumber = false;
    const int latest = body.toInt(&isNumber);
    if (!isNumber) {
        status_->setText(invalidNumberMessage(body));
        return;
    }

    latestBuild_->setNum(latest);
    updateAvailable_ = latest > kBuildNumber;
    status_->setText(updateAvailable_
                         ? newBuildMessage()
                         : tr("<b>You are already running the most recent build of %1.</b>")
                               .arg(QString(kVersionBanner)));
}

QString QVUXUpdateChecker::newBuildMessage()
{
    const QString product = QString(kVersionBanner).section('.', 0, 0);
    const QString pageName = QString(product).remove(' ').toLower();
    const QUrl download = pageOf(WebAddress::Downloads, "/support/downloads/" + pageName + ".php");
    return tr("<b>A new build of %1 is available.<br><br>%2 to download the most recent build from "
              "%3.</b>")
        .arg(product, about::link(download, tr("Click here")), about::homePageLink());
}
