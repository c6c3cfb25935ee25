/*
 * Fills a menu from DefaultManager each time it opens, so the button keeps no list of presets that
 * could go stale. Every action builds its own manager for the context that the receiver reports at
 * that moment. Users see and type names, while loading, updating and deleting work with the ids
 * behind them. Values travel between the receiver and the manager without being looked at here.
 */
#include "platform/widgets/presets/QVUXDefaultsButton.h"

#include "platform/core/Strings.h"
#include "platform/parammodel/DefaultManager.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/presets/QVUXIDefaultsReceiver.h"
#include "platform/widgets/presets/SavePresetDialog.h"

#include <QMenu>

#include <algorithm>

using ui::param::model::DefaultManager;

namespace {

QString menuText(QString name)
{
    // A single & in a menu text marks the shortcut letter and disappears, so "A&B" has to be
    // passed as "A&&B".
    return name.replace('&', "&&");
}

} // namespace

QVUXDefaultsButton::QVUXDefaultsButton(QVUXIDefaultsReceiver *receiver, QWidget *parent)
    : QPushButton(tr("Presets"), parent)
    , receiver_(receiver)
{
    setObjectName("presetsButton");
    // Inside a dialog, a push button is an auto-default one and could be triggered by Enter.
    setAutoDefault(false);
    setMenu(new QMenu(this));
    connect(menu(), &QMenu::aboutToShow, this, &QVUXDefaultsButton::fillMenu);
}

void QVUXDefaultsButton::fillMenu()
{
    menu()->clear();
    // clear() removes the actions, but the "Delete Preset" submenu is a child of the menu and
    // would otherwise pile up with every opening.
    qDeleteAll(menu()->findChildren<QMenu *>());

    const DefaultManager manager(receiver_->getContext());
    const QHash<QString, QString> presets = manager.getDefaultSets();
    QStringList names = presets.keys();
    // The keys of a hash come in no particular order.
    std::sort(names.begin(), names.end(), QVUXNaturalStringCompare);

    if (!manager.getValuesForDefaultSet(DefaultManager::kVuxDefaultSetId).isEmpty())
        menu()->addAction(tr("Reset to Defaults"), this,
                          [this] { loadPreset(DefaultManager::kVuxDefaultSetId); });
    // The id is captured by value because presets is gone by the time the user picks an action.
    for (const QString &name : std::as_const(names))
        menu()->addAction(menuText(name), this, [this, id = presets[name]] { loadPreset(id); });
    menu()->addSeparator();
    menu()->addAction(tr("Save As Preset..."), this, &QVUXDefaultsButton::savePreset);

    QMenu *deleteMenu = menu()->addMenu(tr("Delete Preset"));
    deleteMenu->setEnabled(!names.isEmpty());
    for (const QString &name : std::as_const(names))
        deleteMenu->addAction(menuText(name), this,
                              [this, name, id = presets[name]] { deletePreset(name, id); });
}

void QVUXDefaultsButton::savePreset()
{
    const ScopedDialog<SavePresetDialog> dialog(this);
    if (!dialog.accepted())
        return;

    DefaultManager manager(receiver_->getContext());
    const QString name = dialog->name();
    // An unknown name gives an empty id, which from here on means that the preset is new.
    const QString existingId = manager.getDefaultSets().value(name);
    if (!existingId.isEmpty()
        && !QVUXMessageBox::showQuestion(this, tr("Replace the preset '%1'?").arg(name), {},
                                         dialog->windowTitle()))
        return;

    // Fetched after the last chance to cancel, so that a cancelled save never asks the receiver
    // for its values.
    const DefaultManager::Values values = receiver_->getCurrentValuesForPresets();
    // The two calls report failure differently: creating answers with an empty text, updating with
    // false.
    const bool saved = existingId.isEmpty() ? !manager.createDefaultSet(name, values).isEmpty()
                                            : manager.updateDefaultSetValues(existingId, values);
    if (!saved)
        QVUXMessageBox::showError(this, tr("The preset '%1' could not be saved.").arg(name), {},
                                  dialog->windowTitle());
}

void QVUXDefaultsButton::loadPreset(const QString &id)
{
    receiver_->setCurrentValuesFromPresets(
        DefaultManager(receiver_->getContext()).getValuesForDefaultSet(id));
}

void QVUXDefaultsButton::deletePreset(const QString &name, const QString &id)
{
    const QString title = tr("Delete Preset");
    if (!QVUXMessageBox::showQuestion(this, tr("Delete the preset '%1'?").arg(name), {}, title))
        return;
    // The menu needs no update after a removal, since fillMenu() reads the presets again at the
    // next opening.
    if (!DefaultManager(receiver_->getContext()).removeDefaultSet(id))
        QVUXMessageBox::showError(this, tr("The preset '%1' could not be deleted.").arg(name), {},
                                  title);
}
