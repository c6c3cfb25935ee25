/*
 * Converts colour text into a swatch and a usual spelling, and a colour picked in a dialog back
 * into text. Text is parsed by read() according to the colour space and value type of the
 * definition's settings, and a picked colour is spelled by pickedText(). changeColor() ties this
 * together: it runs on valueChanged and after a literal value is loaded, renews swatch_ and may
 * write the usual spelling back to the parameter. currentIcon() shows that same swatch_, so it
 * depends on changeColor() having run for the present value.
 */
#include "paramwidgets/appearance/QVUXParameterColor.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/core/ColourText.h"
#include "platform/parammodel/ColorValueRange.h"
#include "platform/parammodel/validators/Validator.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/pickers/QVUXColorDialog.h"
#include "util/Colours.h"
#include "util/Icons.h"

#include <QMenu>

#include <algorithm>

using namespace ui::param;
using QVUXColourSettings::ColorSpace;
using QVUXColourSettings::ComponentValueType;

namespace {

const QVUXParameterRegistration<QVUXParameterColor> registration{"COLOR", "COLOR_PICK",
                                                                 "COLOR_PICK_8BIT"};

constexpr QSize kSwatchSize(16, 16);

struct Reading
{
    QColor color;
    QString usualSpelling;
};

// Text that does not parse gives an invalid color, so callers test isValid() before they use
// usualSpelling. For Float settings the spelling is made from the fractional components, and the
// rounding to whole numbers affects the swatch colour alone.
Reading read(const QString &text, const def::ColorSettings &settings)
{
    const QVUXColourStyle style{settings.alpha, settings.valueFormat};
    if (settings.componentValueType == ComponentValueType::Float) {
        const QVUXColourF colour = QVUXStringToQVUXColorF(text, settings.colorSpace);
        return {QVUXColorIToQColor(QVUXColorFToColorI(colour)), QVUXColorFToQString(colour, style)};
    }
    const QVUXColourI colour = QVUXStringToQVUXColorI(text, settings.colorSpace);
    return {QVUXColorIToQColor(colour),
            QVUXColorIToQString(colour, ComponentValueType::Integer, style)};
}

QColor::Spec specOf(ColorSpace space)
{
    switch (space) {
    case ColorSpace::RGB:
        return QColor::Rgb;
    case ColorSpace::HSV:
        return QColor::Hsv;
    case ColorSpace::CMYK:
        return QColor::Cmyk;
    case ColorSpace::HSL:
        return QColor::Hsl;
    }
    // The switch has no default label, so that a compiler can warn when an enumerator is added to
    // ColorSpace but not here.
    return QColor::Invalid;
}

QString pickedText(const QColor &color, const def::ColorSettings &settings)
{
    QVUXColourI colour = QVUXQColorToColorI(color.convertTo(specOf(settings.colorSpace)));
    // Qt gives a grey the hue -1.
    colour.first = std::max(colour.first, 0);

    // Whole numbers are written unless they could be taken for fractions.
    const bool ambiguous = std::max({color.red(), color.green(), color.blue()}) <= 1;
    // For 255,0,0 the largest channel is 255, so whole numbers are written even under Float
    // settings. For 1,0,1 it is 1, which could also mean full intensity, so the configured value
    // type decides.
    return QVUXColorIToQString(
        colour, ambiguous ? settings.componentValueType : ComponentValueType::Integer,
        {settings.alpha, settings.valueFormat});
}

} // namespace

QVUXParameterColor::QVUXParameterColor(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
    connect(this, &QVUXParameter::valueChanged, this, &QVUXParameterColor::changeColor);
    // When editing ends the widget is refreshed from the parameter, where changeColor() may have
    // stored another spelling than the one typed.
    connect(lineEdit(), &QLineEdit::editingFinished, this, &QVUXParameter::updateFromParameter);
}

const def::ColorSettings &QVUXParameterColor::settings() const
{
    return definition().settingsOrDefault<def::ColorSettings>();
}

void QVUXParameterColor::retranslateUi()
{
    const model::ColorValueRange words = model::generateColorValueRange(settings());
    const QString hint =
        tr("Enter a color as %1 where each %2 is between %3 or click the button to pick a color")
            .arg(words.layout, words.component, words.range);
    setLineEditTooltip(hint, hint);
}

void QVUXParameterColor::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    menu->addAction(getIcon(":/images/select_color.png"), tr("Select Color..."), this,
                    &QVUXParameterColor::promptForColor);
}

void QVUXParameterColor::changeColor(const QString &text)
{
    const auto [color, usualSpelling] = read(text, settings());
    // An empty text or a disabled parameter drops the swatch. Text that is no colour renews a
    // swatch that is already there but does not create one, so the icon first appears with a valid
    // colour and then keeps its place during typing.
    if (text.isEmpty() || !parameter()->enabled()) {
        swatch_ = {};
    } else if (color.isValid() || !swatch_.isNull()) {
        swatch_ = QPixmap(kSwatchSize);
        swatch_.fill(color);
    }

    // The text of other value types is no spelling of a colour, so it gets neither an icon in the
    // line edit nor a rewrite.
    if (parameter()->displayValueType() != ValueType::Literal)
        return;
    lineEdit()->setIcon(QIcon(swatch_));
    // Both tests are needed: a text can parse as a colour and still fail the validator, and then
    // it stays as typed.
    if (color.isValid() && getValidator()->isValid())
        parameter()->setDisplayValue(usualSpelling);
}

void QVUXParameterColor::updateFromLiteralParameterValue()
{
    QVUXParameter::updateFromLiteralParameterValue();
    // The explicit QString is a copy. changeColor() keeps a reference to its argument while it
    // calls setDisplayValue(), which changes the value the text came from.
    if (isEnabled())
        changeColor(QString(parameter()->displayValueString()));
}

void QVUXParameterColor::updateFromParameterConfig()
{
    updateFromParameter();
    QVUXParameter::updateFromParameterConfig();
}

QIcon QVUXParameterColor::currentIcon(ValueTypes types) const
{
    const auto &[text, type] = parameter()->displayValue();
    if (types.testFlag(ValueType::Literal) && type == ValueType::Literal && !text.isEmpty()
        && getValidator()->isValid())
        return swatch_;
    return QVUXParameter::currentIcon(types);
}

void QVUXParameterColor::promptForColor()
{
    doEditDialog(this);
}

bool QVUXParameterColor::doEditDialog(QWidget *parent)
{
    const bool isLiteral = parameter()->displayValueType() == ValueType::Literal;
    const QColor current =
        isLiteral ? read(parameter()->displayValueString(), settings()).color : QColor();

    const ScopedDialog<QVUXColorDialog> dialog(parent);
    dialog->setWindowTitle(tr("Choose %0").arg(parameter()->captionNoColon()));
    dialog->setOption(QColorDialog::ShowAlphaChannel, settings().alpha);
    dialog->setCurrentColor(current.isValid() ? current : QColor(Qt::white));
    // Cancelling leaves the parameter untouched, and false tells the caller that nothing was
    // entered.
    if (!dialog.accepted() || !dialog->selectedColor().isValid())
        return false;

    enterText(pickedText(dialog->selectedColor(), settings()));
    return true;
}
