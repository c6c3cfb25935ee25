/*
 * Walks pages in ascending id order, passing over unavailable ones, and lists the remaining steps
 * in a side label. nextId() and the list both ask isPageAvailable(), so they agree on which pages
 * count. The list is rebuilt when the current page changes; if availability changes in between,
 * allPagesAvailability() must be called.
 */
#include "platform/widgets/wizards/QVUXBaseWizard.h"

#include "platform/widgets/wizards/QVUXBaseWizardPage.h"

#include <QLabel>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

constexpr int kStepCharacters = 26;

// Strips markup from a title so that it can be escaped for the rich text label: R&D becomes
// R&amp;D there and reads as typed.
QString plainText(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

} // namespace

QVUXBaseWizard::QVUXBaseWizard(const QString &helpContext, QWidget *parent)
    : QVUXWizard(helpContext, parent)
    , steps_(new QLabel(this))
{
    steps_->setObjectName("wizardSteps");
    steps_->setTextFormat(Qt::RichText);
    steps_->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    steps_->setFrameShape(QFrame::StyledPanel);
    steps_->setMargin(fontMetrics().height() / 2);
    steps_->setWordWrap(true);
    steps_->setFixedWidth(kStepCharacters * fontMetrics().averageCharWidth());
    setSideWidget(steps_);
    connect(this, &QWizard::currentIdChanged, this, &QVUXBaseWizard::allPagesAvailability);
}

int QVUXBaseWizard::addNewPage(QVUXBaseWizardPage *page)
{
    return addPage(page);
}

int QVUXBaseWizard::nextId() const
{
    for (const int id : pageIds()) {
        if (id > currentId() && isPageAvailable(id))
            return id;
    }
    // No later page is available, which makes QWizard treat the current page as the last.
    return -1;
}

void QVUXBaseWizard::allPagesAvailability()
{
    if (!currentPage())
        return;

    QString steps;
    for (const int id : pageIds()) {
        if (id == currentId() || isPageAvailable(id))
            steps += (id == currentId() ? QString("<p><b>%1</b></p>") : QString("<p>%1</p>"))
                         .arg(plainText(page(id)->title()).toHtmlEscaped());
    }
    steps_->setText(steps);
}

bool QVUXBaseWizard::isPageAvailable(int id) const
{
    const auto *basePage = qobject_cast<const QVUXBaseWizardPage *>(page(id));
    return !basePage || basePage->isAvailable();
}
