/*
 * Lets the user choose, for one writer, whether it is deployed, into which folder, and whether the
 * source's base name and a suffix form the destination. defaultSettings() derives a first proposal
 * from an existing dataset, the constructor shows settings, and settings() reads them back from
 * the controls. The two check boxes drive updatePage(), which enables the controls that depend on
 * them.
 */
#include "formatdialogs/batch/pages/DestinationBatchDeploy.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/SingleParameterView.h"
#include "platform/core/Lists.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

DestinationBatchDeploy::Settings DestinationBatchDeploy::defaultSettings(const QString &format,
                                                                         const QString &dataset)
{
    const QString path = QVUXDeQuotifyString(dataset);
    const QString type = QVUXFormatDatasetType(format);
    // Only a format that writes files has a name to take apart. For other types the whole path is
    // the folder, and there is no suffix.
    if (path.isEmpty() || (type != "FILE" && type != "FILE_OR_URL"))
        return {.folder = path};

    const QFileInfo file(path);
    // The complete suffix counts from the first dot of the file name: "/data/roads.tar.gz" gives
    // the folder "/data/" and the suffix ".tar.gz". A name without a suffix gets no lone dot.
    return {.folder = QDir::toNativeSeparators(file.absolutePath() + '/'),
            .suffix = file.completeSuffix().isEmpty() ? QString() : '.' + file.completeSuffix()};
}

DestinationBatchDeploy::DestinationBatchDeploy(const QString &writerTitle, const QString &format,
                                               const Settings &settings)
    : ColumnWizardPage(tr("Set Destination Location For:"), writerTitle)
    , deployBox_(new QVUXCheckBox("BatchDeploy", tr("Batch &deploy this writer"), this))
    , folderView_(new SingleParameterView(
          {.type = "DIRNAME",
           .name = "DESTINATION_PCK",
           .config = ui::param::model::getFormatProperty(format, "FILE_EXTENSIONS")},
          this))
    , retainBox_(new QVUXCheckBox("RetainSource",
                                  tr("&Retain source dataset basename in destination path"), this))
    , suffixEdit_(new QVUXLineEdit("Suffix", this))
{
    addWidget(deployBox_);
    folderLabel_ = addText(
        tr("Enter the location for the destination data, or browse your computer by clicking "
           "<B>(...)</B>. If you are recursing subfolders, you can choose to write your data using "
           "the folder as the common root."));
    folderLabel_->setBuddy(folderView_->field());
    // The field may come without a line edit, and then there is nothing to name.
    if (QLineEdit *edit = folderView_->field()->lineEdit())
        edit->setAccessibleName(tr("Destination folder"));
    addWidget(folderView_);
    column()->addSpacing(10);
    addWidget(retainBox_);
    suffixLabel_ = addText(tr("Type the optional suffix to append to your destination dataset."));
    suffixLabel_->setBuddy(suffixEdit_);
    addWidget(suffixEdit_);
    addText(tr("When you are finished, click <B>Next</B>."));

    // Filled in before the boxes are connected, so these changes do not reach updatePage(); the
    // call at the end brings the page in line with them once.
    deployBox_->setChecked(settings.deploy);
    folderView_->setPath(settings.folder);
    retainBox_->setChecked(settings.retainBaseName);
    suffixEdit_->setText(settings.suffix);

    validatedFields()->add(folderView_->field()->getValidator());
    for (const QCheckBox *box : {deployBox_, retainBox_})
        connect(box, &QCheckBox::toggled, this, &DestinationBatchDeploy::updatePage);
    updatePage();
}

DestinationBatchDeploy::Settings DestinationBatchDeploy::settings() const
{
    // The values stand in the order of the fields in Settings. Folder and suffix are both strings,
    // so swapping them there would still compile and mix them up. Disabled controls are read too:
    // whether folder and suffix count is for the caller to tell from deploy and retainBaseName.
    return {deployBox_->isChecked(), folderView_->path(), retainBox_->isChecked(),
            suffixEdit_->text()};
}

void DestinationBatchDeploy::updatePage()
{
    folderLabel_->setEnabled(deployBox_->isChecked());
    folderView_->setEnabled(deployBox_->isChecked());
    // The folder's validator goes with the deploy box, as the folder itself does. The suffix
    // depends on the retain box alone, whether or not the writer is deployed.
    validatedFields()->setEnabled(deployBox_->isChecked());
    suffixLabel_->setEnabled(retainBox_->isChecked());
    suffixEdit_->setEnabled(retainBox_->isChecked());
}
