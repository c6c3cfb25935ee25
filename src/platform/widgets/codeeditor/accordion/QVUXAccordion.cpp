/*
 * Stacks collapsible sections, each a header button above its item, in a scrolling column under a
 * filter field. Clicks on a header and changes of the filter both go through setExpanded(), which
 * sets header and item together. Each section also remembers whether the user wants it open, apart
 * from what is shown, so that a filter can open and close sections for a while and the user's
 * choice returns when it is cleared.
 */
#include "platform/widgets/codeeditor/accordion/QVUXAccordion.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordionItem.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidthInCharacters = 34;

QString openKey(const QVUXAccordionItem *item)
{
    // The title is the key, so sections with the same title share one stored state, in whichever
    // panel they appear.
    return "CodeEditor/OpenSections/" + item->title();
}

} // namespace

QVUXAccordion::QVUXAccordion(QWidget *parent)
    : QWidget(parent)
    , filter_(new QLineEdit(this))
    , scrollArea_(new QScrollArea(this))
    , column_(new QVBoxLayout)
{
    setObjectName("sidePanel");
    filter_->setObjectName("sidePanelFilter");
    filter_->setPlaceholderText(tr("Filter"));
    filter_->setAccessibleName(tr("Filter the side panel"));
    filter_->setClearButtonEnabled(true);
    connect(filter_, &QLineEdit::textChanged, this, &QVUXAccordion::applyFilter);

    column_->setContentsMargins({});
    column_->setSpacing(0);
    // The stretch stays last in the column and keeps the sections at the top; addItem() inserts in
    // front of it.
    column_->addStretch(1);
    auto *contents = new QWidget;
    contents->setLayout(column_);
    contents->setBackgroundRole(QPalette::Base);
    scrollArea_->setWidget(contents);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    // Content has to fit the width of the panel, which is why the headers ignore their own
    // preferred width.
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(filter_);
    layout->addWidget(scrollArea_);
}

void QVUXAccordion::addItem(QVUXAccordionItem *item)
{
    const int index = sections_.size();
    // Until a choice has been stored, the first section starts open and the others closed.
    const bool open = QVUXSettingsMgr::GetSettingBool(openKey(item), index == 0);
    const Section section{createHeader(item), item, open};
    sections_.append(section);

    // count() - 1 is the place of the stretch. In an empty column the header goes to 0 and the
    // item to 1, with the stretch behind them at 2.
    column_->insertWidget(column_->count() - 1, section.header);
    column_->insertWidget(column_->count() - 1, item);
    setExpanded(section, open);

    connect(section.header, &QToolButton::clicked, this,
            [this, index](bool on) { onHeaderClicked(index, on); });
    // The lambda captures the index because a reference into sections_ could dangle once the list
    // grows. Sections are only ever appended, so the index stays right.
    connect(item, &QVUXAccordionItem::entryReached, this, [this, item](int y) {
        // The reported y is relative to the item, so the item's own position in the column is
        // added. Half a line of margin keeps the entry off the edge.
        scrollArea_->ensureVisible(0, item->y() + y, 0, fontMetrics().height() / 2);
    });
}

QList<QVUXAccordionItem *> QVUXAccordion::items() const
{
    QList<QVUXAccordionItem *> items;
    for (const Section &section : sections_)
        items.append(section.item);
    return items;
}

QSize QVUXAccordion::sizeHint() const
{
    // The width depends on the font alone, so long titles or entries do not widen the panel.
    return {kWidthInCharacters * fontMetrics().averageCharWidth(), minimumSizeHint().height()};
}

QToolButton *QVUXAccordion::createHeader(QVUXAccordionItem *item)
{
    auto *header = new QToolButton(scrollArea_->widget());
    header->setObjectName("header_" + item->objectName());
    header->setText(item->title());
    header->setCheckable(true);
    header->setAutoRaise(true);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The arrow scales with the font: a height of 18 gives a side of 12.
    const int arrowSide = fontMetrics().height() * 2 / 3;
    header->setIconSize({arrowSide, arrowSide});
    header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(item, &QVUXAccordionItem::titleChanged, header, &QToolButton::setText);
    return header;
}

void QVUXAccordion::onHeaderClicked(int sectionIndex, bool open)
{
    Section &section = sections_[sectionIndex];
    setExpanded(section, open);
    // While a filter is set, opening or closing a section is temporary: neither the remembered nor
    // the stored state changes.
    if (filter_->text().isEmpty()) {
        section.open = open;
        QVUXSettingsMgr::setValue(openKey(section.item), open);
    }
}

void QVUXAccordion::applyFilter(const QString &text)
{
    for (const Section &section : qAsConst(sections_)) {
        // The item is called for an empty text too, so that it can lift the previous filter from
        // its entries.
        const bool hasMatches = section.item->applyFilter(text);
        section.header->setVisible(text.isEmpty() || hasMatches);
        // With a filter, sections with matches open and the others vanish along with their
        // headers. Without one, each returns to its remembered state, and its header is shown even
        // if it has no entries.
        setExpanded(section, text.isEmpty() ? section.open : hasMatches);
    }
}

void QVUXAccordion::setExpanded(const Section &section, bool expanded)
{
    // setChecked() does not emit `clicked`, so this neither calls onHeaderClicked() again nor
    // saves anything.
    section.header->setChecked(expanded);
    section.header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    section.item->setVisible(expanded);
}
