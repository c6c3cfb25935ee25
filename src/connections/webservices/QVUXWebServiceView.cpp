#include "connections/webservices/QVUXWebServiceView.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace {

/// A stored value that means "no value".
constexpr char kPlaceholder[] = "<PLACEHOLDER>";

QString noneText()
{
    return QObject::tr("<None>");
}

} // namespace

QVUXWebServiceView::QVUXWebServiceView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("WebServiceWidget");
}

QString QVUXWebServiceView::fieldValue(const QVUXLineEdit &edit)
{
    QString value = edit.isEnabled() ? edit.text() : QString();
    if (value.isEmpty()) {
        value = edit.defaultText();
        if (value == noneText())
            value.clear();
    }
    return value.trimmed();
}

bool QVUXWebServiceView::shouldStoreField(const QVUXLineEdit &edit, bool storeAlways)
{
    return storeAlways
           || (!edit.text().isEmpty() && edit.text() != edit.defaultText() && edit.isEnabled());
}

void QVUXWebServiceView::setFieldValue(QVUXLineEdit &edit, const QString &value, Origin origin,
                                       bool derived)
{
    const QString shown = value == QLatin1String(kPlaceholder) ? QString() : value;
    if (origin == Origin::Own) {
        edit.setDefaultText({});
        edit.setText(shown);
    } else {
        edit.setDefaultText(shown.isEmpty() ? noneText() : shown);
        edit.setText({});
    }
    edit.setCursorPosition(0);
    if (auto *validator =
            qobject_cast<ui::param::model::SingleStringValidator *>(edit.getVUXValidator()))
        validator->setOption(ui::param::model::SingleStringValidator::AllowEmpty, derived);
}

void QVUXWebServiceView::onModified()
{
    modified_ = true;
    emit modificationChanged(true);
}

void QVUXWebServiceView::validModification(bool valid)
{
    modified_ = true;
    emit modificationChanged(valid);
}

void QVUXWebServiceView::setUnmodified()
{
    modified_ = false;
    emit modificationChanged(false);
}

void QVUXWebServiceView::editUrl(QVUXLineEdit &edit)
{
    const QPointer self(this);
    const ScopedDialog<QVUXCodeDialog> dialog(QVUXCodeEditor::ContentsType::Default,
                                              QVUXCodeDialog::SingleLine, this);
    dialog->setHelpContext("lmh_options_web_services");
    QString url;
    if (!dialog->prompt(edit.text().isEmpty() ? edit.defaultText() : edit.text(), tr("URL"), url)
        || !self)
        return;
    edit.setText(url);
    onModified();
}

std::unique_ptr<IVUXWebService> QVUXWebServiceView::fetchBaseService(const IVUXWebService &service)
{
    QString reason;
    try {
        if (auto base =
                QVUXNamedConnectionMgr::instance()->getWebService(service.getBaseServiceName()))
            return base;
    } catch (const WebServiceException &error) {
        reason = QVUXNamedConnectionMgr::getWebServiceErrorMsg(error);
    }
    QVUXMessageBox::showWarning(
        this, tr("Unable to retrieve web service '%0'.").arg(service.getBaseServiceName()), reason);
    return nullptr;
}

void QVUXWebServiceView::createExportButton()
{
    exportButton_ = new QPushButton(tr("Export..."), this);
    exportButton_->setObjectName("export");
    exportButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QVUXWebServiceView::createTestButton()
{
    testButton_ = new QPushButton(tr("Test..."), this);
    testButton_->setObjectName("test");
    testButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QVUXWebServiceView::createUploadButton()
{
    uploadButton_ = new QVUXPushButton("upload", tr("Upload..."), this);
    uploadButton_->setIcon(QVUXResourceManager::getIcon(":/images/server_publish.png"));
    uploadButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QBoxLayout *QVUXWebServiceView::createButtonRow()
{
    auto *row = new QHBoxLayout;
    row->setAlignment(Qt::AlignRight);
    for (QPushButton *button : {testButton_, exportButton_, uploadButton_}) {
        if (button)
            row->addWidget(button, 0, Qt::AlignRight);
    }
    return row;
}
