#include "formatdialogs/import/QVUXSelectSourceDataWizardPage.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "platform/core/Directives.h"
#include "platform/parammodel/validators/ValidateFields.h"

#include <QVBoxLayout>

QVUXSelectSourceDataWizardPage::QVUXSelectSourceDataWizardPage(ui::param::def::IUIContext *context,
                                                               QWidget *parent, bool anyDataset)
    : QVUXWizardPage(parent)
    , prompt_(new QVUXFormatPrompt({}, {}, anyDataset ? QString("^") : QString(), true, {}, this,
                                   nullptr, false,
                                   QVUXFormatPrompt::DatasetValidationType::Optional, context))
{
    setTitle(tr("Select Source Dataset"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addStretch(1);
    validatedFields()->add(prompt_->validator());
}

bool QVUXSelectSourceDataWizardPage::currentDataset(QString &format, QString &dataset,
                                                    QStringList &directives, bool resolve) const
{
    format = prompt_->format();
    if (resolve)
        return prompt_->resolveDirectives(dataset, directives, window());
    dataset = prompt_->dataset();
    directives = prompt_->directives();
    return true;
}

void QVUXSelectSourceDataWizardPage::currentDataset(QString &format, QString &dataset,
                                                    QStringList &directives, QString &idList,
                                                    QString &coordSys) const
{
    currentDataset(format, dataset, directives, false);
    idList = prompt_->idList();
    coordSys = prompt_->coordSys();
}

const ui::param::model::Form *QVUXSelectSourceDataWizardPage::currentSettingsBoxQuery() const
{
    return prompt_->settingsBoxQuery();
}

QString QVUXSelectSourceDataWizardPage::datasets() const
{
    return prompt_->datasets();
}

bool QVUXSelectSourceDataWizardPage::isValid(QString &error) const
{
    return prompt_->isValid(error);
}

void QVUXSelectSourceDataWizardPage::setFormatFilter(const QString &formatType)
{
    prompt_->setFilterByFormatType(formatType);
}

void QVUXSelectSourceDataWizardPage::setCurrentDataset(const QString &format,
                                                       const QString &dataset,
                                                       const QStringList &directives,
                                                       const QString &coordSys)
{
    prompt_->setFormat(format);
    // The settings first: they hold the further datasets, and say whether a connection is embedded.
    prompt_->setDirectives(QVUXFlattenDirectives(directives));
    prompt_->setDatasetWithMacros(dataset);
    prompt_->setCoordSys(coordSys);
}
