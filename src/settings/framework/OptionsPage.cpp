/*
 * Gives the base answer of a page that has no values to check.
 */
#include "settings/framework/OptionsPage.h"

OptionsPage::OptionsPage(QWidget *parent)
    : QWidget(parent)
{}

void OptionsPage::setSubTitle(const QString &subTitle)
{
    subTitle_ = subTitle;
}

bool OptionsPage::isValid(QString &message) const
{
    message.clear();
    return true;
}
