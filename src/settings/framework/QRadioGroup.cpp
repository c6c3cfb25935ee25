/*
 * Keeps each button's value on the button itself, as a dynamic property, and leaves it to the
 * button group to track the checked one, so the group holds no second copy that could fall out of
 * step.
 */
#include "settings/framework/QRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr char kDataProperty[] = "vuxRadioData";
}

QRadioGroup::QRadioGroup(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
    , buttons_(new QButtonGroup(this))
    , layout_(new QVBoxLayout(this))
{
    connect(buttons_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool checked) {
        // Moving the check toggles two buttons, one off and one on; only the latter is reported.
        if (checked)
            emit currentButtonChanged();
    });
}

QRadioButton *QRadioGroup::addButton(const QString &text, const QVariant &data)
{
    auto *button = new QRadioButton(text, this);
    button->setProperty(kDataProperty, data);
    buttons_->addButton(button);
    layout_->addWidget(button);
    return button;
}

QVariant QRadioGroup::currentButtonData() const
{
    QAbstractButton *checked = buttons_->checkedButton();
    return checked ? checked->property(kDataProperty) : QVariant();
}

bool QRadioGroup::setCurrentButtonData(const QVariant &data)
{
    for (QAbstractButton *button : buttons_->buttons()) {
        // Compared as text, so 7 finds a button that carries "7".
        if (button->property(kDataProperty).toString() == data.toString()) {
            button->setChecked(true);
            return true;
        }
    }
    return false;
}
