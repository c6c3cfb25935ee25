/*
 * Edits a working copy of the initial font through a form whose rows depend on the settings. Each
 * control writes its one aspect into font_ and then calls updateSample(), so the sample shows the
 * current choice. getFont() runs the dialog and returns the working copy if it was accepted.
 */
#include "platform/widgets/pickers/QVUXFontDialog.h"

#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

// Upper end of the size box, in points.
constexpr int kLargestSize = 999;
// Height of the sample, in text lines of the dialog's own font.
constexpr int kSampleLines = 4;

QLayout *row(QWidget *first, QWidget *second)
{
    auto *layout = new QHBoxLayout;
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return layout;
}

} // namespace

std::optional<QFont> QVUXFontDialog::getFont(const QFont &initial,
                                             const ui::param::def::FontSettings &settings,
                                             QWidget *parent)
{
    const ScopedDialog<QVUXFontDialog> dialog(initial, settings, parent);
    // Cancelling discards the working copy with all its changes.
    return dialog.accepted() ? std::optional(dialog->font_) : std::nullopt;
}

QVUXFontDialog::QVUXFontDialog(const QFont &initial, const ui::param::def::FontSettings &settings,
                               QWidget *parent)
    : QVUXDialog(parent)
    , font_(initial)
    , sample_(new QLineEdit(tr("AaBbYyZz"), this))
{
    setWindowTitle(tr("Choose a font"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFixedHeight(kSampleLines * fontMetrics().height());
    // With a fixed height and an ignored width hint, a large sample font does not resize the
    // dialog.
    sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    updateSample();

    auto *form = new QFormLayout;
    form->addRow(tr("&Font:"), createFamilyBox());
    // An aspect without a row keeps the value it had in the initial font.
    if (settings.includeSize)
        form->addRow(tr("&Size:"), createSizeBox());
    if (settings.includeStyle)
        form->addRow(tr("Style:"),
                     row(createSwitch(tr("&Bold"), font_.bold(), &QFont::setBold),
                         createSwitch(tr("&Italic"), font_.italic(), &QFont::setItalic)));
    if (settings.includeEffects)
        form->addRow(tr("Effects:"),
                     row(createSwitch(tr("Stri&keout"), font_.strikeOut(), &QFont::setStrikeOut),
                         createSwitch(tr("&Underline"), font_.underline(), &QFont::setUnderline)));
    form->addRow(tr("Sa&mple:"), sample_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    addButtonRow(layout);
    autoTabOrder(this);
}

QWidget *QVUXFontDialog::createFamilyBox()
{
    auto *box = new QFontComboBox(this);
    // Names typed by the user are not added to the list of fonts.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCurrentFont(font_);
    // The family need not be installed here: the translation may run elsewhere.
    box->setEditText(font_.family());
    // Connected only after the box is filled, so that a substitute chosen by setCurrentFont() does
    // not reach font_.
    connect(box, &QComboBox::editTextChanged, this, [this](const QString &family) {
        // While the field is empty, as when a name is being retyped, the last family stays.
        if (!family.isEmpty())
            font_.setFamily(family);
        updateSample();
    });
    box->setFocus();
    return box;
}

QWidget *QVUXFontDialog::createSizeBox()
{
    auto *box = new QDoubleSpinBox(this);
    box->setDecimals(1);
    box->setRange(1, kLargestSize);
    box->setValue(font_.pointSizeF());
    // Connected after setValue(), so what the box rounds or limits stays out of font_ until the
    // user edits it: 12.34 shows as 12.3, but the font keeps 12.34.
    connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double size) {
        font_.setPointSizeF(size);
        updateSample();
    });
    return box;
}

// The setter passed as set is called on font_ at each toggle, so one function serves all four
// check boxes.
QCheckBox *QVUXFontDialog::createSwitch(const QString &text, bool on, void (QFont::*set)(bool))
{
    auto *box = new QCheckBox(text, this);
    box->setChecked(on);
    connect(box, &QCheckBox::toggled, this, [this, set](bool checked) {
        (font_.*set)(checked);
        updateSample();
    });
    return box;
}

void QVUXFontDialog::updateSample()
{
    sample_->setFont(font_);
}
