#include "formatdialogs/about/QVUXUpdateChecker.h"

#include "formatdialogs/about/AboutWidgets.h"
#include "platform/connections/network/WebReply.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXLabel.h"

#include <QGridLayout>
#include <QUrlQuery>

using WebAddress = QVUXSettingsMgr::WebAddress;

namespace {

/// The version service knows the product under this platform name only.
constexpr char kPlatformName[] = "WIN64";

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
    status_->setOpenExternalLinks(true);
    status_->setTextInteractionFlags(Qt::TextBrowserInteraction);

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
                           {"platform", kPlatformName},
                           {"product_type", "desktop"},
                           {"client_product_name", kVersionBanner},
                           {"client_build_number", QString::number(kBuildNumber)}});
    auto *reply = new WebReply({.url = url}, this);
    connect(reply, &WebReply::finished, this, [this, reply] { replyFinished(reply); });
}

void QVUXUpdateChecker::replyFinished(WebReply *reply)
{
    if (reply->failure() != network::Failure::None) {
        status_->setText(
            tr("<b>Failed to retrieve latest build information.<br />Error was:</b> %1")
                .arg(reply->errorString().toHtmlEscaped()));
        return;
    }

    const QString body = QString::fromUtf8(reply->readAll());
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
