/*
 * Wraps the feature type editor in a modal window and decides when its edits may be committed. The
 * editor's field validator drives both OK and the apply button, and that wiring is renewed
 * whenever the editor reports another format. OK checks validity, applies the changes and only
 * then accepts, so the change list is filled when the caller reads it; Cancel rejects without
 * applying. The window's width follows the layout's needs within the room its screen offers.
 */
#include "featuretypes/properties/FeatureTypePropertiesDlg.h"

#include "featuretypes/properties/FeatureTypeProperties.h"
#include "featuretypes/properties/GeneralTabNames.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMinimumWidth = 550;
constexpr int kApplyToSpacing = 15;

} // namespace

FeatureTypePropertiesDlg::FeatureTypePropertiesDlg(IVUXSession *session, VUXSchema *schema,
                                                   const QList<VUXSchema *> &otherSchemas,
                                                   const QList<VUXFormat *> &formats,
                                                   const QList<VUXFormat *> &readers, bool isReader,
                                                   ui::param::def::IUIContext *context,
                                                   QWidget *parent)
    : QVUXDialog(QVUXStringPairList{{isReader ? "lmh_reader_ftprops" : "lmh_writer_ftprops", {}}},
                 parent)
    , props_(new FeatureTypeProperties(schema, otherSchemas, formats, readers, isReader, context,
                                       session, this))
    , buttonBox_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                      Qt::Horizontal, this))
    , applyToButton_(new QVUXPushButton("ApplyTo", tr("Apply to..."), this))
    , isReader_(isReader)
    , schema_(schema)
    , otherSchemas_(otherSchemas)
{
    okButton()->setDefault(true);
    props_->setContentsMargins(0, 0, 0, 0);
    props_->editParameter(ftpnames::kName);

    auto *buttons = new QHBoxLayout;
    addHelpButton(buttons);
    buttons->addWidget(applyToButton_);
    buttons->addSpacing(kApplyToSpacing);
    buttons->addStretch();
    buttons->addWidget(buttonBox_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(props_);
    layout->addLayout(buttons);

    setWindowTitle(tr("Feature Type"));
    // The room on the screen is applied last and so wins over the minimum: a hint of 700 with room
    // for 600 gives 600, and a hint of 400 with room for 1000 gives 550.
    setMinimumWidth(std::min(std::max(kMinimumWidth, props_->sizeHint().width()), roomWidth()));

    setupValidatedFields();
    connect(props_, &FeatureTypeProperties::formatChanged, this,
            &FeatureTypePropertiesDlg::setupValidatedFields);
    connect(props_, &FeatureTypeProperties::helpContextChanged, this, &QVUXDialog::setHelpContexts);
    connect(buttonBox_, &QDialogButtonBox::accepted, this, &FeatureTypePropertiesDlg::onOk);
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(applyToButton_, &QPushButton::clicked, this, &FeatureTypePropertiesDlg::onApplyTo);
    // setupValidatedFields() returns early when the editor has no validator, so the button's first
    // state is set here; a missing validator counts as valid.
    const ui::param::model::ValidateFields *fields = props_->validatedFields();
    applyToButton_->setEnabled(!otherSchemas_.isEmpty() && (!fields || fields->isValid()));
}

bool FeatureTypePropertiesDlg::event(QEvent *event)
{
    const bool handled = QVUXDialog::event(event);
    // A page may need more width once its widgets are polished, or after a change of writer;
    // the dialog grows with it, never below its own minimum.
    if (event->type() == QEvent::LayoutRequest && layout()) {
        const int needed =
            std::min(std::max(kMinimumWidth, layout()->totalMinimumSize().width()), roomWidth());
        // Raising the minimum can cause another layout request. The strict comparison ends that
        // cycle, since the next pass finds the same width already set.
        if (needed > minimumWidth())
            setMinimumWidth(needed);
    }
    return handled;
}

int FeatureTypePropertiesDlg::roomWidth() const
{
    // The constructor calls this before the dialog is placed, so the parent's window, where there
    // is one, tells which screen counts.
    const QWidget *anchor = parentWidget() ? parentWidget()->window() : this;
    return maximumVuxDialogSize(anchor->geometry().center()).width();
}

FeatureTypeChangeList &FeatureTypePropertiesDlg::getChanges()
{
    return props_->getChanges();
}

QPushButton *FeatureTypePropertiesDlg::okButton() const
{
    return buttonBox_->button(QDialogButtonBox::Ok);
}

void FeatureTypePropertiesDlg::editAttribute(const QString &name, bool formatAttribute)
{
    props_->editAttribute(name, formatAttribute);
}

void FeatureTypePropertiesDlg::editParameter(const QString &name)
{
    props_->editParameter(name);
}

void FeatureTypePropertiesDlg::setupValidatedFields()
{
    ui::param::model::ValidateFields *fields = props_->validatedFields();
    if (!fields)
        return;
    QVUXEnableWhenValid(okButton(), fields);
    // The same validator may come back after a format change; without this, a second connection
    // would run validationChanged() twice for each signal.
    disconnect(fields, &ui::param::model::Validator::validChanged, this, nullptr);
    connect(fields, &ui::param::model::Validator::validChanged, this,
            &FeatureTypePropertiesDlg::validationChanged);
    // The signal reports only later changes, so the present state is passed on by hand.
    validationChanged(fields->isValid());
}

void FeatureTypePropertiesDlg::validationChanged(bool valid)
{
    applyToButton_->setEnabled(valid && !otherSchemas_.isEmpty());
}

void FeatureTypePropertiesDlg::onOk()
{
    // Invalid input leaves the dialog open with nothing applied.
    if (!props_->valid())
        return;
    props_->applyChanges();
    accept();
}

void FeatureTypePropertiesDlg::onApplyTo()
{
    if (props_->valid() && !otherSchemas_.isEmpty())
        props_->applyToAll();
}

QString FeatureTypePropertiesDlg::dialogSizeContext() const
{
    // The format is looked up from the schema's keyword at each call. With none found the key is
    // the suffix alone; a reader whose format() is POSTGIS gives
    // POSTGISReaderFeatureTypePropertiesDialog.
    const VUXFormat *format = schema_ ? props_->format(schema_->getKeyword()) : nullptr;
    return (format ? format->format() : QString())
           + (isReader_ ? "ReaderFeatureTypePropertiesDialog"
                        : "WriterFeatureTypePropertiesDialog");
}

void FeatureTypePropertiesDlg::loadSettings()
{
    loadSizeSettings(dialogSizeContext());
}

void FeatureTypePropertiesDlg::saveSettings()
{
    saveSizeSettings(dialogSizeContext());
}
