/*
 * Shows fixed-width lines so that each character stands under its place on the ruler. The view
 * gives itself and its header the same fixed-pitch font, and its delegate draws cell text without
 * a margin. While the model has no rows, paintEvent() writes the model's message into the empty
 * viewport.
 */
#include "platform/widgets/tables/QVUXCatTableView.h"

#include "platform/widgets/tables/QVUXCatHeaderView.h"
#include "platform/widgets/tables/QVUXCatModel.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr int kRowsShown = 8;
/// Fewer than this would hide what the ruler measures.
constexpr int kRowsAtLeast = 5;

/// Draws a cell's characters from its very left edge, where the ruler counts them, without the
/// margin that a view item's text has.
class CharacterDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // A tab or another control character is one character to the reader, and so takes
        // one place under the ruler.
        QString text = item.text;
        // One character is replaced by one dot, so the text keeps its length and what follows
        // stays in place.
        for (QChar &character : text) {
            if (character.category() == QChar::Other_Control)
                character = QChar(0x00B7);
        }
        // The style draws the cell without its text, since it would indent it; the text follows by
        // hand. With no widget there is no style here, and just the text is drawn.
        item.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const bool enabled = item.state & QStyle::State_Enabled;
        painter->save();
        painter->setFont(item.font);
        painter->setPen(
            item.palette.color(enabled ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
        // TextDontClip turns off drawText's own clipping, so this rectangle keeps a long text out
        // of the next cell.
        painter->setClipRect(option.rect);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
        painter->restore();
    }
};

} // namespace

QVUXCatTableView::QVUXCatTableView(QWidget *parent)
    : QTableView(parent)
    , header_(new QVUXCatHeaderView(this))
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(fixed);
    header_->setFont(fixed);
    setHorizontalHeader(header_);
    // A view does not own its delegate, so the parent is what deletes it.
    setItemDelegate(new CharacterDelegate(this));
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Needs the fixed font set above; the heights below and in sizeHint() build on this row
    // height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With a header of 40 pixels, rows of 20, a frame of 1 and a scroll bar of 15, this is 40 +
    // 100 + 2 + 15 = 157.
    setMinimumHeight(header_->sizeHint().height()
                     + kRowsAtLeast * verticalHeader()->defaultSectionSize() + 2 * frameWidth()
                     + horizontalScrollBar()->sizeHint().height());
}

void QVUXCatTableView::setModel(QAbstractItemModel *model)
{
    if (catModel_)
        disconnect(catModel_, nullptr, this, nullptr);
    QTableView::setModel(model);
    // Another kind of model leaves this null, and the view then paints as a plain table.
    catModel_ = qobject_cast<QVUXCatModel *>(model);
    // The message can change while the rows do not, and then nothing else would repaint the
    // viewport.
    if (catModel_)
        connect(catModel_, &QVUXCatModel::messageChanged, viewport(),
                qOverload<>(&QWidget::update));
}

QSize QVUXCatTableView::sizeHint() const
{
    QSize size = QTableView::sizeHint();
    const int rows = kRowsShown * verticalHeader()->defaultSectionSize();
    size.setHeight(header_->sizeHint().height() + rows + 2 * frameWidth());
    return size;
}

void QVUXCatTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (!catModel_ || catModel_->rowCount() > 0 || catModel_->message().isEmpty())
        return;
    QPainter painter(viewport());
    painter.setFont(QFont()); // the message is no text of the file
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     catModel_->message());
}
