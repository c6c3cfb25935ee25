#include "connections/webservices/QVUXBasicServiceView.h"

#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/widgets/controls/QVUXComboBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Method = HttpAuthenticationMethod;

/// In the order of the method box's entries.
const Method kMethods[] = {Method::Basic, Method::Digest, Method::Ntlm, Method::Deferred};

} // namespace

QVUXBasicServiceView::QVUXBasicServiceView(QWidget *parent)
    : QVUXWebServiceView(parent)
    , method_(new QVUXComboBox(this))
{
    method_->setObjectName("auth");
    method_->addItems({tr("Basic"), tr("Digest"), tr("NTLM"), tr("Dynamic")});
    connect(method_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXWebServiceView::onModified);

    auto *group = new QGroupBox(tr("Authentication"), this);
    auto *grid = new QGridLayout(group);
    auto *label = new QLabel(tr("Authentication Method:"), group);
    label->setBuddy(method_);
    grid->addWidget(label, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(method_, 0, 1);
    grid->setColumnStretch(1, 1);

    createExportButton();
    createUploadButton();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    layout->addLayout(createButtonRow());
    layout->addStretch();
}

void QVUXBasicServiceView::load(IVUXWebService *service, bool readOnly)
{
    const auto *basic = dynamic_cast<IVUXBasicService *>(service);
    if (!basic)
        return;
    const auto found =
        std::find(std::begin(kMethods), std::end(kMethods), basic->getAuthenticationMethod());
    // A method the box does not know leaves the entry as it was.
    if (found != std::end(kMethods))
        method_->setCurrentIndex(int(found - std::begin(kMethods)));
    method_->setEnabled(!readOnly && !basic->isReadOnly());
    setUnmodified();
}

void QVUXBasicServiceView::store(IVUXWebService *service)
{
    auto *basic = dynamic_cast<IVUXBasicService *>(service);
    const int index = method_->currentIndex();
    if (basic && index >= 0 && index < int(std::size(kMethods)))
        basic->setAuthenticationMethod(kMethods[index]);
}

QVUXHubServiceView::QVUXHubServiceView(QWidget *parent)
    : QVUXWebServiceView(parent)
{
    new QVBoxLayout(this);
}
