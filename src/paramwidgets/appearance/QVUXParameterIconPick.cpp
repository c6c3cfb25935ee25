/*
 * Edits an icon name that stands for a .bmp file below iconsFolder_, and shows that file as a
 * swatch. The constructor settles the folder, and onTextEdit() then builds a path from the line
 * edit's text whenever the value changes or a literal is loaded. The dialog starts from the same
 * folder and text, and its choice comes back through enterText(), as a name rather than a path.
 */
#include "paramwidgets/appearance/QVUXParameterIconPick.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramwidgets/appearance/QVUXIconDialog.h"
#include "platform/core/RegularFile.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "util/Icons.h"

#include <QMenu>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterIconPick> registration{"ICONPICK"};

constexpr int kSwatchSize = 16;
constexpr qint64 kMaxIconFileSize = 16 * 1024 * 1024;

/// The picture of an icon file, small; empty unless it is a regular file of an icon's size, so
/// that a name typed into the box never waits on a pipe nor reads a device.
QPixmap swatchOf(const QString &file)
{
    // The limit is 16 * 1024 * 1024 = 16777216 bytes. A file that is refused leaves bytes empty,
    // and data that Qt cannot decode makes loadFromData() fail; both end in a null pixmap.
    const qvux::RegularFileContents read = qvux::readRegularFile(file, kMaxIconFileSize);
    QPixmap picture;
    if (!read.bytes || !picture.loadFromData(*read.bytes))
        return {};
    // Going through QIcon shrinks a large picture to fit but does not enlarge a small one: 32x32
    // becomes 16x16, while 8x8 stays 8x8.
    return QIcon(picture).pixmap(kSwatchSize);
}

} // namespace

QVUXParameterIconPick::QVUXParameterIconPick(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , iconsFolder_(def::getBaseDir(parameter.query()->uiContext()))
{
    const QString &folder = definition().settingsOrDefault<def::IconSettings>().folder;
    // When cd() fails it leaves the QDir as it was, so names are then looked up directly in the
    // base folder. An empty setting means the subfolder "icons".
    if (!iconsFolder_.cd(folder.isEmpty() ? QString("icons") : folder))
        qWarning("QVUXParameterIconPick::setupUi(): icons folder not found.");

    setupUi();
    connect(this, &QVUXParameter::valueChanged, this, &QVUXParameterIconPick::onTextEdit);
}

void QVUXParameterIconPick::retranslateUi()
{
    setLineEditTooltip(tr("Select an icon"), {});
}

void QVUXParameterIconPick::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    menu->addAction(getIcon(":/images/select.png"),
                    tr("Select %1...").arg(withoutMnemonics(parameter()->captionNoColon())), this,
                    &QVUXParameterIconPick::showIconDialog);
}

void QVUXParameterIconPick::updateFromLiteralParameterValue()
{
    QVUXParameter::updateFromLiteralParameterValue();
    if (isEnabled())
        onTextEdit();
}

void QVUXParameterIconPick::onTextEdit()
{
    const bool isLiteral = parameter()->displayValueType() == ValueType::Literal;
    // With the folder /base/icons, the text "arrow" gives /base/icons/arrow.bmp. The extension is
    // added here and is not part of the value.
    const QString file = iconsFolder_.absolutePath() + '/' + lineEdit()->text() + ".bmp";

    if (lineEdit()->text().isEmpty())
        swatch_ = {};
    else if (const QPixmap picture = isLiteral ? swatchOf(file) : QPixmap(); !picture.isNull())
        swatch_ = picture;
    else if (!swatch_.isNull())
        swatch_.fill(Qt::transparent); // The text keeps its place while a name is being typed.

    if (isLiteral)
        lineEdit()->setIcon(QIcon(swatch_));
}

void QVUXParameterIconPick::showIconDialog()
{
    doEditDialog(this);
}

bool QVUXParameterIconPick::doEditDialog(QWidget *parent)
{
    const ScopedDialog<QVUXIconDialog> dialog(iconsFolder_.absolutePath(), lineEdit()->text(),
                                              false, parent);
    dialog->setWindowTitle(parameter()->caption());
    if (!dialog.accepted())
        return false;
    enterText(dialog->selectedIcon());
    return true;
}

void QVUXParameterIconPick::getDialogResults()
{
    // findChild() searches below this widget, so a dialog that was given another parent is not
    // found and the value stays as it is.
    if (const auto *dialog = findChild<QVUXIconDialog *>())
        enterText(dialog->selectedIcon());
}
