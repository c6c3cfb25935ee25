/*
 * Edits a font as text, with a dialog as the other way in. doEditDialog() parses the present text
 * into a starting font, pickFont() runs one of two dialogs on it, and the result is turned back
 * into text under the same FontSettings. The menu action and the browse button both end in
 * doEditDialog().
 */
#include "paramwidgets/appearance/QVUXParameterFont.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/pickers/FontText.h"
#include "platform/widgets/pickers/QVUXFontDialog.h"
#include "util/Icons.h"

#include <QFontDialog>
#include <QMenu>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterFont> registration{"FONT", "FONTPICK"};

constexpr int kDefaultPointSize = 9;

std::optional<QFont> pickFont(const QFont &initial, const def::FontSettings &settings,
                              QWidget *parent)
{
    // Qt's own dialog offers size, style and effects together, so it serves only when the settings
    // include all three. With includeSize off, for example, QVUXFontDialog is used even if
    // useProductDialog is false.
    if (settings.useProductDialog
        || !(settings.includeSize && settings.includeStyle && settings.includeEffects))
        return QVUXFontDialog::getFont(initial, settings, parent);

    bool accepted = false;
    const QFont font =
        QFontDialog::getFont(&accepted, initial, parent, QVUXParameterFont::tr("Choose a font"));
    // QFontDialog returns the initial font on cancel, so the flag is the one way to tell a cancel
    // from choosing the same font again.
    return accepted ? std::optional(font) : std::nullopt;
}

} // namespace

QVUXParameterFont::QVUXParameterFont(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
}

void QVUXParameterFont::retranslateUi()
{
    const QString format = tr("Font name[,font size][,BOLD][,ITALIC][,STRIKEOUT][,UNDERLINE]");
    setLineEditTooltip(
        tr("Enter a font name in the format '%1', or pick using the ... button").arg(format),
        tr("Enter a font name, or pick one by pressing the button. The format is:\n%1")
            .arg(format));
}

void QVUXParameterFont::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    menu->addAction(getIcon(":/images/choose_font.png"), tr("Choose Font..."), this,
                    &QVUXParameterFont::showFontDialog);
}

void QVUXParameterFont::showFontDialog()
{
    doEditDialog(this);
}

bool QVUXParameterFont::doEditDialog(QWidget *parent)
{
    const def::FontSettings settings = definition().settingsOrDefault<def::FontSettings>();
    // A value that is not literal holds no font text, so the dialog then starts from an empty text
    // and the default font.
    const QString text =
        parameter()->displayValueType() == ValueType::Literal ? lineEdit()->text() : QString();
    const std::optional<QFont> font = pickFont(
        QVUXStringToFont(text, QFont(kDefaultFontFamily, kDefaultPointSize)), settings, parent);
    if (font)
        setToDisplayValue(QVUXFontToString(*font, settings));
    return font.has_value();
}
