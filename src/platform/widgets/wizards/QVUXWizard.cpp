#include "platform/widgets/wizards/QVUXWizard.h"

#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/dialogs/QVUXHelpAssistant.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>

namespace {

/// Puts what a page holds into a scroll area of the page.
void scrollPage(QWizardPage &page)
{
    QLayout *column = page.layout();
    if (!column)
        return;
    auto *content = new QWidget;
    content->setLayout(column);
    auto *area = new QScrollArea(&page);
    area->setObjectName("ScrolledContent");
    area->setFrameShape(QFrame::NoFrame);
    // Tab goes to what it holds, not to the area.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto *outer = new QVBoxLayout(&page);
    outer->setContentsMargins({});
    outer->addWidget(area);
    page.setProperty(QVUXWizard::kScrolledProperty, true);
}

} // namespace

QVUXWizard::QVUXWizard(const QString &helpContext, QWidget *parent)
    : QWizard(parent)
{
    setWizardStyle(ClassicStyle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setHelpContext(helpContext);
    setOption(HelpButtonOnRight, false);
    connect(this, &QWizard::helpRequested, this,
            [this] { QVUXHelpAssistant::showHelp(helpContext_, this); });
}

void QVUXWizard::setHelpContext(const QString &context)
{
    helpContext_ = context;
    if (!context.isEmpty())
        setOption(HaveHelpButton);
}

void QVUXWizard::setVisible(bool visible)
{
    if (visible && !std::exchange(wasShown_, true)) {
        for (const QLabel *label : findChildren<QLabel *>())
            nameBuddyAfterLabel(*label);
        fitScreen();
    }
    QWizard::setVisible(visible);
}

void QVUXWizard::fitScreen()
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize room =
        QVUXDialog::maximumVuxDialogSize(owner ? owner->geometry().center() : QPoint());
    // A size that the owner chose gives way to the screen's.
    if (testAttribute(Qt::WA_Resized))
        resize(size().boundedTo(room));
    // Before it shows, a wizard has not laid out its parts: the pages, the list of steps beside
    // them, and about eight lines of title, subtitle and buttons.
    QSize pages;
    for (const int id : pageIds())
        pages = pages.expandedTo(page(id)->minimumSizeHint());
    const int line = fontMetrics().height();
    const int side = sideWidget() ? sideWidget()->sizeHint().width() : 0;
    if (pages.width() + side + 2 * line <= room.width()
        && pages.height() + 8 * line <= room.height())
        return;
    // On a small screen the pages scroll, and the list of steps gives way to them.
    for (const int id : pageIds())
        scrollPage(*page(id));
    if (sideWidget())
        sideWidget()->hide();
    if (!testAttribute(Qt::WA_Resized))
        resize(sizeHint().boundedTo(room));
}
