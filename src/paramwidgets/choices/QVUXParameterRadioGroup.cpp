/*
 * Builds one radio button per choice and keeps the buttons and the parameter in step. A click runs
 * updateParameter(), which stores the choice's value; a change of the parameter runs
 * updateFromLiteralParameterValue(), which checks the matching button. The two are tied by the
 * displayed text, which valueOf() turns back into a value.
 */
#include "paramwidgets/choices/QVUXParameterRadioGroup.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/controls/QVUXRadioButton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>

#include <algorithm>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterRadioGroup> registration{"RADIO_GROUP"};

// Undoes the doubling of ampersands on the button: "R&&D" gives "R&D", which can be compared with
// the choice's text.
QString displayTextOf(const QAbstractButton &button)
{
    return button.text().replace("&&", "&");
}

} // namespace

QVUXParameterRadioGroup::QVUXParameterRadioGroup(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , buttons_(new QButtonGroup(this))
{
    parameter.setOptional(true);
    setDisplayMode(DisplayMode::LabelInside);
    connect(buttons_, qOverload<QAbstractButton *>(&QButtonGroup::buttonClicked), this,
            &QVUXParameterRadioGroup::updateParameter);
    setupUi();
}

QWidget *QVUXParameterRadioGroup::getCustomValueEntryWidget(bool &)
{
    auto *box = new QGroupBox(withoutMnemonics(parameter()->caption()), this);
    auto *grid = new QGridLayout(box);
    const auto *radio = definition().settingsIf<def::RadioSettings>();
    const QList<def::ChoiceElement> &choices = definition().choices;
    // At least one column, because the count divides the index below. With 3 columns, choice 4
    // lands in row 1, column 1.
    const int columns = std::max(radio ? radio->numCols : 1, 1);

    for (int column = 0; column < std::min(columns, choices.size()); ++column)
        grid->setColumnStretch(column, 1);
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new QVUXRadioButton(choices[i].value,
                                           withoutMnemonics(choices[i].localizedDisplay()), box);
        buttons_->addButton(button);
        grid->addWidget(button, i / columns, i % columns);
    }
    return box;
}

// If two choices display the same text, the first one's value is returned for both buttons.
QString QVUXParameterRadioGroup::valueOf(const QAbstractButton &button) const
{
    for (const def::ChoiceElement &choice : definition().choices) {
        if (choice.localizedDisplay() == displayTextOf(button))
            return choice.value;
    }
    return {};
}

void QVUXParameterRadioGroup::updateParameter(QAbstractButton *button)
{
    parameter()->setDisplayValue(valueOf(*button));
    getNamedStringValidator()->setString(parameter()->displayValueString());
    emit valueChanged(displayTextOf(*button));
}

void QVUXParameterRadioGroup::updateFromLiteralParameterValue()
{
    const QList<QAbstractButton *> buttons = buttons_->buttons();
    // The first button is only a fallback for when none is checked. If one is checked and the
    // value matches no choice, nothing changes.
    QAbstractButton *chosen = buttons_->checkedButton() ? nullptr : buttons.value(0);
    for (QAbstractButton *button : buttons) {
        if (valueOf(*button) == parameter()->displayValueString())
            chosen = button;
    }
    if (chosen) {
        chosen->setChecked(true);
        // setChecked() does not emit buttonClicked, so the update has to be called directly.
        updateParameter(chosen);
    }
}
