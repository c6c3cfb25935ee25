/*
 * Runs a dialog over a set of pages that have the same order in pages_, the list and the stack, so
 * one index serves all three. Choosing a list row leads to showPage(), which brings up the page
 * with its heading and help topic. loadSettings() fills the pages and picks the one to show;
 * apply() checks and saves them, and accept() closes the dialog only if that worked. A page that
 * reports a change triggers updateApplyButton().
 */
#include "settings/framework/OptionsDialog.h"

#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "settings/framework/OptionsPage.h"

#include <QAbstractSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Wide enough for the widest page beside the list; the screen bounds it.
constexpr QSize kPreferredSize(1080, 700);
constexpr int kListIconSize = 24;
constexpr int kListPadding = 12;

} // namespace

OptionsDialog::OptionsDialog(QWidget *parent)
    : QVUXDialog(parent)
    , pageList_(new QListWidget(this))
    , stack_(new QStackedWidget(this))
    , heading_(new QLabel(this))
{
    setObjectName("OptionsDialog");
    pageList_->setObjectName("Pages");
    pageList_->setIconSize({kListIconSize, kListIconSize});
    pageList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageList_->setAccessibleName(tr("Pages"));
    connect(pageList_, &QListWidget::currentRowChanged, this, &OptionsDialog::showPage);

    QFont headingFont = heading_->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    heading_->setFont(headingFont);
    heading_->setObjectName("Heading");

    auto *pageColumn = new QVBoxLayout;
    pageColumn->addWidget(heading_);
    pageColumn->addWidget(stack_, 1);

    auto *body = new QHBoxLayout;
    body->addWidget(pageList_);
    body->addLayout(pageColumn, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    QDialogButtonBox *buttons =
        addButtonRow(layout, QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                 | QDialogButtonBox::Apply | QDialogButtonBox::RestoreDefaults);
    applyButton_ = buttons->button(QDialogButtonBox::Apply);
    applyButton_->setEnabled(false);
    connect(applyButton_, &QPushButton::clicked, this, &OptionsDialog::apply);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &OptionsDialog::restoreDefaults);

    resize(kPreferredSize);
}

void OptionsDialog::setStartIndex(int index)
{
    // Takes effect at the next loadSettings(), which also bounds it.
    startIndex_ = index;
}

void OptionsDialog::addPage(OptionsPage *page)
{
    // The additions to pages_, stack_ and pageList_ have to stay together, or showPage() would
    // pair a list row with the wrong page. The page must have built its spin boxes by now, as they
    // are looked up just once.
    pages_.append(page);
    // Every number the product shows is written in ASCII digits; a spin box would otherwise
    // take the native digits of a locale such as Arabic. Locales that already use ASCII digits
    // keep their own separators.
    for (auto *number : page->findChildren<QAbstractSpinBox *>()) {
        if (number->locale().zeroDigit() != QLatin1Char('0'))
            number->setLocale(QLocale::c());
    }
    auto *scroller = new QScrollArea(stack_);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the page.
    scroller->setWidget(page);
    stack_->addWidget(scroller);
    new QListWidgetItem(page->icon(), page->title(), pageList_);
    // Measured anew for each page, as a longer title widens the list: a hint of 150 and a frame of
    // 1 give 150 + 2 + 12 = 164.
    pageList_->setFixedWidth(pageList_->sizeHintForColumn(0) + 2 * pageList_->frameWidth()
                             + kListPadding);
    connect(page, &OptionsPage::modificationStateChanged, this, &OptionsDialog::updateApplyButton);
}

int OptionsDialog::currentIndex() const
{
    return pageList_->currentRow();
}

void OptionsDialog::loadSettings()
{
    for (OptionsPage *page : std::as_const(pages_))
        page->loadSettings();
    // Comes after loading, so that gotSelected() finds the page filled. With four pages a start
    // index of 9 becomes 3 and -2 becomes 0; without pages the upper bound would be -1, which
    // std::clamp does not allow.
    if (!pages_.isEmpty())
        pageList_->setCurrentRow(std::clamp(startIndex_, 0, pageCount() - 1));
    updateApplyButton();
}

bool OptionsDialog::apply()
{
    const QPointer<OptionsDialog> self(this);
    // All pages are checked before the first is saved, so one bad value leaves nothing half
    // stored.
    for (int index = 0; index < pageCount(); ++index) {
        QString reason;
        if (!pages_[index]->isValid(reason)) {
            pageList_->setCurrentRow(index);
            QVUXMessageBox::showError(this, reason, {}, windowTitle());
            return false;
        }
    }
    QStringList unsaved;
    for (OptionsPage *page : std::as_const(pages_)) {
        // A page that fails does not keep the rest from being saved.
        if (!page->saveSettings())
            unsaved.append(page->title());
    }
    updateApplyButton();
    if (!unsaved.isEmpty()) {
        QVUXMessageBox::showError(
            this, tr("The settings of these pages could not be saved: %1.").arg(unsaved.join(", ")),
            tr("Check that the settings files can be written, then try again."), windowTitle());
        return false;
    }
    emit settingsApplied();
    // A slot of settingsApplied() may destroy the dialog; self is then null and the result false.
    return self;
}

void OptionsDialog::accept()
{
    const QPointer<OptionsDialog> self(this);
    if (apply() && self)
        QVUXDialog::accept();
}

void OptionsDialog::restoreDefaults()
{
    // Affects the chosen page alone. With none chosen the index is -1, for which value() yields
    // null.
    if (OptionsPage *page = pages_.value(currentIndex()))
        page->loadDefaults();
}

void OptionsDialog::showPage(int index)
{
    OptionsPage *page = pages_.value(index);
    if (!page)
        return;
    stack_->setCurrentIndex(index);
    heading_->setText(page->subTitle());
    setHelpContext(page->helpTopic());
    page->gotSelected();
}

void OptionsDialog::updateApplyButton()
{
    applyButton_->setEnabled(std::any_of(pages_.cbegin(), pages_.cend(),
                                         [](OptionsPage *page) { return page->modified(); }));
}
