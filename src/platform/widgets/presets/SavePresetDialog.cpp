/*
 * Builds a dialog with one text field and ties its Save button to name(), so that a blank name
 * cannot be confirmed with it.
 */
#include "platform/widgets/presets/SavePresetDialog.h"

#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QFormLayout>
#include <QPushButton>

SavePresetDialog::SavePresetDialog(QWidget *parent)
    : QVUXDialog(parent)
    , name_(new QVUXLineEdit("presetName", this))
{
    setWindowTitle(tr("Save Preset"));
    auto *form = new QFormLayout;
    form->addRow(tr("&Name:"), name_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    QPushButton *save = addButtonRow(layout, QDialogButtonBox::Save | QDialogButtonBox::Cancel)
                            ->button(QDialogButtonBox::Save);
    // textChanged reports only later edits, so the initial state is set by hand.
    save->setEnabled(false);
    connect(name_, &QLineEdit::textChanged, save,
            [this, save] { save->setEnabled(!name().isEmpty()); });
}

QString SavePresetDialog::name() const
{
    // Spaces alone count as no name and keep Save disabled.
    return name_->text().trimmed();
}
