#include "formatdialogs/about/QVUXAboutInfoBox.h"

#include "formatdialogs/about/AboutWidgets.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXTextEdit.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>

QVUXAboutInfoBox::QVUXAboutInfoBox(QWidget *parent)
    : QVUXDialog(parent)
{
    setSizeGripEnabled(false);
    setWindowTitle(tr("VUX Information"));

    auto *tabs = new QTabWidget(this);
    tabs->addTab(new QVUXAboutInfoBoxGeneralTab(rows_, this), tr("General"));

    QPushButton *ok = about::createButton("OkMoreInfo", tr("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

QHash<QString, QString> QVUXAboutInfoBox::supportInfo() const
{
    QHash<QString, QString> info = rows_;
    info.insert("HomeDirectory", info.take("Home Folder"));
    info.insert("OperatingSystem", info.take("Operating System"));
    return info;
}

QVUXAboutInfoBoxGeneralTab::QVUXAboutInfoBoxGeneralTab(QHash<QString, QString> &rows,
                                                       QWidget *parent)
    : QWidget(parent)
{
    QString html = "<b><big>VUX Information</big></b><hr>";
    const auto addRow = [&](const QString &key, const QString &label, const QString &value) {
        rows.insert(key, value);
        html += "<b>" + label + "</b>" + value.toHtmlEscaped() + "<br>";
    };

    const QVUXLocaleInfo locale = QVUXGetLocaleInfo();
    addRow("Edition", tr("Edition: "), QVUXBuildInfo().value("PRODUCTNAME"));
    addRow("Version", tr("Version: "), QVUXVersionText());
    addRow("Locale", tr("Locale: "), locale.locale);
    if (!locale.codePage.isEmpty())
        addRow("Codepage", tr("Codepage: "), locale.codePage);
    addRow("Home Folder", tr("Home Folder: "), QVUXVuxHome());
    addRow("Operating System", tr("Operating System: "), VUX_getOperatingSystem());
    if (QVUXSettingsMgr::GetInternalDorvaneDeveloperMode())
        html += "<b>Qt version: </b>" + QString::fromLatin1(qVersion());

    auto *text = new QVUXTextEdit("MoreInfo", this);
    text->setReadOnly(true);
    text->setHtml(html);
    text->setMinimumSize(fontMetrics().averageCharWidth() * 64, fontMetrics().lineSpacing() * 13);
    (new QVBoxLayout(this))->addWidget(text);
}
