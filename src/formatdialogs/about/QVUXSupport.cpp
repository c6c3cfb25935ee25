#include "formatdialogs/about/QVUXSupport.h"

#include "formatdialogs/about/AboutWidgets.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXTextEdit.h"

#include <QBoxLayout>
#include <QPushButton>

const char *const QVUXSupport::kContactMsg =
    QT_TR_NOOP("We could not locate an e-mail client on your machine.To contact Dorvane Software, "
               "please copy the information below and e-mail it to %1.");

QVUXSupport::QVUXSupport(QWidget *parent, const QString &body, const QString &subject,
                         const QString &instructions, const QString &address, const QString &title)
    : QVUXDialog(parent)
    , contactText_(QString("<b>%1</b>: %2<br><br><b>%3</b>: %4<br><br><b>%5</b>:<br>%6")
                       .arg(tr("E-mail"), address, tr("Subject"), subject, tr("Body"), body))
    , instructions_(instructions)
{
    setWindowTitle(title);
    setMainFrame();
}

void QVUXSupport::setMainFrame()
{
    auto *instructions = new QVUXLabel("ContactInstructions", instructions_, this);
    instructions->setWordWrap(true);

    auto *contact = new QVUXTextEdit("ContactInfo", this);
    contact->setReadOnly(true);
    contact->setWordWrapMode(QTextOption::WordWrap);
    contact->setHtml(contactText_);

    QPushButton *ok = about::createButton("OkSupport", tr("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addWidget(contact);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setMinimumWidth(425);
}
