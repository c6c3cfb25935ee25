#include "connections/server/QVUXNewRepositoryDlg.h"

#include "platform/connections/server/QVUXServerUtil.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QVUXNewRepositoryDlg::QVUXNewRepositoryDlg(QWidget *parent)
    : QVUXDialog(parent)
    , nameLabel_(new QLabel(tr("Repository &Name:"), this))
    , descriptionLabel_(new QLabel(tr("Repository &Description:"), this))
    , nameEdit_(new QVUXLineEdit("RepositoryName", this))
    , descriptionEdit_(new QPlainTextEdit(this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setupUi();
    connect(buttons_, &QDialogButtonBox::accepted, this, &QVUXNewRepositoryDlg::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *validator = new ui::param::model::SingleStringValidator(this);
    nameEdit_->setVUXValidator(validator);
    validatedFields()->add(validator);
    QVUXEnableWhenValid(buttons_->button(QDialogButtonBox::Ok), validatedFields());
}

void QVUXNewRepositoryDlg::setupUi()
{
    setWindowTitle(tr("Create New Repository"));
    descriptionEdit_->setObjectName("RepositoryDescription");
    descriptionEdit_->setTabChangesFocus(true);
    nameLabel_->setBuddy(nameEdit_);
    descriptionLabel_->setBuddy(descriptionEdit_);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel_);
    nameRow->addWidget(nameEdit_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(descriptionLabel_);
    layout->addWidget(descriptionEdit_);
    layout->addWidget(buttons_);
}

QString QVUXNewRepositoryDlg::repositoryName() const
{
    return nameEdit_->text();
}

void QVUXNewRepositoryDlg::accept()
{
    if (QVUXServerUtil::createNewRepository(nameEdit_->text(), descriptionEdit_->toPlainText(),
                                            this)) {
        QVUXDialog::accept();
    }
}
