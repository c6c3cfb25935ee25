/*
 * Builds message boxes from an Options value and runs them modally. The convenience functions fill
 * in Options and go through showMessageBox(), which answers at once for a box the user has
 * suppressed, and otherwise runs it, reads its check box and returns the button pressed.
 * Suppressions are kept in the settings under the box's suppressionKey, where isSuppressed() looks
 * them up. A caller's own check box text replaces the offer to suppress, and the key then has no
 * effect.
 */
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/dialogs/QVUXHelpAssistant.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>

namespace {

/// Where the boxes that the user asked not to see again are remembered.
constexpr char kSuppressedGroup[] = "Saved Contexts/";

} // namespace

QVUXMessageBox::QVUXMessageBox(const Options &options, QWidget *parent)
    : QMessageBox(options.icon,
                  options.title.isEmpty() ? QGuiApplication::applicationDisplayName()
                                          : options.title,
                  options.text, options.buttons, parent)
{
    setInformativeText(options.informativeText);
    setDetailedText(options.detailedText);
    setDefaultButton(options.defaultButton);
    // A box has room for one check box. showMessageBox() tests the same two options to tell
    // whether a tick means suppression, so the two places must agree.
    if (!options.checkBoxText.isEmpty())
        setCheckBox(new QCheckBox(options.checkBoxText));
    else if (!options.suppressionKey.isEmpty())
        setCheckBox(new QCheckBox(tr("Do not show this again")));

    // Further buttons keep Qt from working out that Escape means the only real one.
    if (options.buttons == Ok)
        setEscapeButton(Ok);

    if (!options.helpContext.isEmpty()) {
        QPushButton *help = addButton(Help);
        // Asking for help must not close the box.
        disconnect(help, &QPushButton::clicked, nullptr, nullptr);
        // Connected after the disconnect, which would otherwise remove this handler too.
        connect(help, &QPushButton::clicked, this, [this, context = options.helpContext] {
            QVUXHelpAssistant::showHelp(context, this);
        });
    }
}

QMessageBox::StandardButton QVUXMessageBox::showMessageBox(QWidget *parent, const Options &options,
                                                           bool *checked)
{
    const bool offersSuppression =
        !options.suppressionKey.isEmpty() && options.checkBoxText.isEmpty();
    // A suppressed box answers as if its default button had been pressed: No if that is the
    // default, Ok if none is set. The caller's checked value stays as it was.
    if (offersSuppression && isSuppressed(options.suppressionKey))
        return options.defaultButton == NoButton ? Ok : options.defaultButton;
    // exec() runs an event loop in which the parent may be destroyed, and the box with it. The
    // QPointer is then null, and the answer is NoButton. For the same reason the box is made on
    // the heap and deleted by hand below.
    const QPointer<QVUXMessageBox> box = new QVUXMessageBox(options, parent);
    if (checked && box->checkBox())
        box->checkBox()->setChecked(*checked);

    box->exec();
    if (!box)
        return NoButton;

    if (checked && box->checkBox())
        *checked = box->checkBox()->isChecked();
    const StandardButton pressed = box->standardButton(box->clickedButton());
    // The constructor made the check box whenever suppression is offered, so it can't be null
    // here. A tick counts with Yes or No but not with Cancel, so backing out does not silence the
    // box for good.
    if (offersSuppression && box->checkBox()->isChecked() && pressed != Cancel)
        QVUXSettingsMgr::setValue(kSuppressedGroup + options.suppressionKey, true);
    delete box;
    return pressed;
}

void QVUXMessageBox::showError(QWidget *parent, const QString &text, const QString &informativeText,
                               const QString &title, const QString &detailedText)
{
    // Designated initializers must follow the order in which Options declares its members; those
    // left out keep their defaults.
    showMessageBox(parent, {.icon = Critical,
                            .title = title,
                            .text = text,
                            .informativeText = informativeText,
                            .detailedText = detailedText});
}

void QVUXMessageBox::showWarning(QWidget *parent, const QString &text,
                                 const QString &informativeText, const QString &title)
{
    showMessageBox(
        parent,
        {.icon = Warning, .title = title, .text = text, .informativeText = informativeText});
}

void QVUXMessageBox::showWarning(QWidget *parent, const QString &text,
                                 const QString &informativeText, const QString &title,
                                 const QString &suppressionKey)
{
    showMessageBox(parent, {.icon = Warning,
                            .title = title,
                            .text = text,
                            .informativeText = informativeText,
                            .suppressionKey = suppressionKey});
}

bool QVUXMessageBox::isSuppressed(const QString &suppressionKey)
{
    return QVUXSettingsMgr::GetSettingBool(kSuppressedGroup + suppressionKey, false);
}

void QVUXMessageBox::showInformation(QWidget *parent, const QString &text,
                                     const QString &informativeText, const QString &title)
{
    showMessageBox(
        parent,
        {.icon = Information, .title = title, .text = text, .informativeText = informativeText});
}

bool QVUXMessageBox::showQuestion(QWidget *parent, const QString &text,
                                  const QString &informativeText, const QString &title)
{
    // Only a pressed Yes gives true. No is the default button, and a box destroyed while open
    // returns NoButton, which also reads as false.
    return showMessageBox(parent, {.icon = Question,
                                   .title = title,
                                   .text = text,
                                   .informativeText = informativeText,
                                   .buttons = Yes | No,
                                   .defaultButton = No})
           == Yes;
}
