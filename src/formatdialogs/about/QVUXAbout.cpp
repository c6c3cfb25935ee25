#include "formatdialogs/about/QVUXAbout.h"

#include "formatdialogs/about/AboutWidgets.h"
#include "formatdialogs/about/QVUXAboutInfoBox.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/LinkOpener.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXMoreInformationDialog.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QBoxLayout>
#include <QFile>
#include <QPushButton>

QVUXAbout::QVUXAbout(const char *applicationName, QWidget *parent, bool useProductName)
    : QVUXDialog(parent)
    , applicationName_(QString::fromLocal8Bit(applicationName))
    , useProductName_(useProductName)
{
    // Reads applicationName_ and, through createProductLabel, useProductName_, so both must be set
    // before.
    setPageDisplay();
    setResizable(false);
}

void QVUXAbout::setPageDisplay()
{
    setWindowTitle(tr("About %1", "Window title").arg(applicationName_));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(createMakerRow());
    layout->addWidget(createProductLabel());
    layout->addWidget(createSplashImage());
    layout->addWidget(createNotice());
    layout->addLayout(createButtonRow());
}

QLayout *QVUXAbout::createMakerRow()
{
    auto *logo = new QVUXLabel("Icon", {}, this);
    logo->setPixmap(QVUXResourceManager::getResource(":/images/dorvanelogo.png"));

    auto *link = new QVUXLabel("DorvaneWeb", about::homePageLink(), this);
    QVUXRouteLinks(link);

    // Has no parent yet: addLayout in setPageDisplay hands it to the dialog's layout, which then
    // owns it.
    auto *row = new QGridLayout;
    row->addWidget(logo, 0, 0, Qt::AlignLeft);
    row->addWidget(link, 0, 1, Qt::AlignRight);
    return row;
}

QLabel *QVUXAbout::createProductLabel()
{
    // Escaping comes before the replacement, or the line breaks would be escaped as well. "A, B"
    // is shown as A above B.
    const QString name =
        useProductName_ ? QVUXBuildInfo().value("PRODUCTNAME").toHtmlEscaped().replace(", ", "<br>")
                        : applicationName_.toHtmlEscaped();
    const QString text = QString("<b>%1</b><p>%2").arg(name, QVUXVersionText().toHtmlEscaped());
    auto *label = new QVUXLabel("ProductName", text, this);
    // Lets the user select and copy the name and version.
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return label;
}

QLabel *QVUXAbout::createSplashImage()
{
    // A picture on disk takes precedence over the resource manager's. The path is joined without a
    // separator, so the home path must end in one.
    QString path = QVUXVuxHome() + "res/about.png";
    if (!QFile::exists(path))
        path = QVUXResourceManager::getResource(":images/splashscreens/about.png");

    auto *image = new QVUXLabel("Image", {}, this);
    image->setPixmap(path);
    return image;
}

QLabel *QVUXAbout::createNotice()
{
    auto *notice = new QVUXLabel("Warning",
                                 tr("Attention: this program is protected by copyright law, and it "
                                    "contains software of others under their own terms. See Legal "
                                    "Notices."),
                                 this);
    // Without wrapping, the notice would stretch the dialog to the length of its text.
    notice->setWordWrap(true);
    return notice;
}

QLayout *QVUXAbout::createButtonRow()
{
    QPushButton *moreInfo = about::createButton("MoreInfo", tr("More Info..."), this);
    QPushButton *legalInfo = about::createButton("LegalInfo", tr("Legal Notices"), this);
    QPushButton *ok = about::createButton("OkAbout", tr("OK"), this);
    ok->setDefault(true);
    ok->setFocus();
    connect(moreInfo, &QPushButton::clicked, this, &QVUXAbout::moreInfoClick);
    connect(legalInfo, &QPushButton::clicked, this, &QVUXAbout::legalNoticeClick);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto *row = new QHBoxLayout;
    row->addWidget(moreInfo);
    // The two stretches keep the outer buttons at the edges and the legal one between them.
    row->addStretch();
    row->addWidget(legalInfo);
    row->addStretch();
    row->addWidget(ok);
    return row;
}

void QVUXAbout::moreInfoClick()
{
    ScopedDialog<QVUXAboutInfoBox>(this)->exec();
}

void QVUXAbout::legalNoticeClick()
{
    QFile file(QVUXVuxHome() + "res/jural_dec.nfo");
    // The file is opened anew on each click; if that fails, the user gets its path in a warning
    // and no empty notices dialog.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QVUXMessageBox::showWarning(this, tr("Unable to open \"%1\".").arg(file.fileName()), {},
                                    tr("Warning"));
        return;
    }
    const ScopedDialog<QVUXMoreInformationDialog> notices(this);
    notices->setWindowTitle(tr("Legal Notices"));
    notices->setContent(QString::fromUtf8(file.readAll()));
    notices->exec();
}
