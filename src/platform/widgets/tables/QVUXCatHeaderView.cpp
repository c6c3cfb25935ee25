/*
 * Puts a ruler, measured in characters, above the field names and marks the field boundaries on
 * it. The boundaries belong to the model: mouse and keyboard input only emits addMarker,
 * removeMarker or moveMarker, and splits() is then read again to see the result. Changes in the
 * model come back through updateSectionSizes(), which sizes the sections to match the scale.
 * xOfPosition() and positionAt() convert between characters and pixels for painting as well as for
 * input.
 */
#include "platform/widgets/tables/QVUXCatHeaderView.h"

#include "platform/widgets/tables/QVUXCatModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

/// Characters of scale past the longest line, where a last boundary can still be placed.
constexpr int kSlackCharacters = 10;
constexpr int kTickEvery = 5;
constexpr int kNumberEvery = 10;

} // namespace

QVUXCatHeaderView::QVUXCatHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    // Lets a field of one character be as narrow as that character. A larger minimum would push
    // the later sections out of line with the ruler.
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Fixed);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Without tracking, no move events arrive while the buttons are up, and the cursor couldn't
    // change over a boundary.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFieldNamesFromFile(false);
}

void QVUXCatHeaderView::setModel(QAbstractItemModel *model)
{
    if (catModel_)
        disconnect(catModel_, nullptr, this, nullptr);
    // The base class connects its own slots first, so its sections already match the columns when
    // updateSectionSizes() runs on the same signal. With another kind of model catModel_ is null,
    // and there are no boundaries.
    QHeaderView::setModel(model);
    catModel_ = qobject_cast<QVUXCatModel *>(model);
    if (!catModel_)
        return;
    // Widths follow the boundaries, and the last one the lines that were read.
    for (auto signal : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(catModel_, signal, this, &QVUXCatHeaderView::updateSectionSizes);
    connect(catModel_, &QAbstractItemModel::dataChanged, this,
            &QVUXCatHeaderView::updateSectionSizes);
    connect(catModel_, &QAbstractItemModel::headerDataChanged, this,
            &QVUXCatHeaderView::updateSectionSizes);
    connect(catModel_, &QAbstractItemModel::modelReset, this,
            &QVUXCatHeaderView::updateSectionSizes);
    updateSectionSizes();
}

int QVUXCatHeaderView::characterWidth() const
{
    // One digit stands for every character, so the scale fits text in a fixed-pitch font. The
    // minimum of 1 protects the division in positionAt().
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

int QVUXCatHeaderView::rulerHeight() const
{
    return fontMetrics().height() + 8;
}

int QVUXCatHeaderView::xOfPosition(int position) const
{
    // Starting from the first section's position in the viewport makes the ruler scroll along with
    // the sections. Without sections, the scroll offset gives the same origin.
    return (count() > 0 ? sectionViewportPosition(0) : -offset()) + position * characterWidth();
}

int QVUXCatHeaderView::positionAt(int x) const
{
    const int width = characterWidth();
    // Adding half a width rounds to the nearest gap between characters. With a width of 8 and the
    // origin at 0, x = 11 gives 1 and x = 12 gives 2. Anything left of the origin gives 0.
    return std::max(0, (x - xOfPosition(0) + width / 2) / width);
}

void QVUXCatHeaderView::setFieldNamesFromFile(bool fromFile)
{
    namesFromFile_ = fromFile;
    setToolTip(fromFile ? tr("The names come from the file.")
                        : tr("Click on the ruler to add, remove or move field boundaries, and on "
                             "a name to change it."));
    viewport()->update();
}

QSize QVUXCatHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // Makes room for the ruler. paintSection() moves the names down by the same height, so the two
    // must agree.
    size.setHeight(size.height() + rulerHeight());
    return size;
}

QList<int> QVUXCatHeaderView::splits() const
{
    return catModel_ ? catModel_->splits() : QList<int>();
}

void QVUXCatHeaderView::updateSectionSizes()
{
    if (!catModel_)
        return;
    const int width = characterWidth();
    const int last = count() - 1;
    for (int column = 0; column < last; ++column)
        resizeSection(column, catModel_->columnWidth(column) * width);
    // The last section comes after the others because its position depends on their new sizes.
    // With characters 8 pixels wide, 20 characters need (20 + 10) * 8 = 240 pixels, but a section
    // that starts at 100 in a viewport of 600 gets 500, so that it reaches the edge.
    if (last >= 0) {
        const int characters = (catModel_->columnWidth(last) + kSlackCharacters) * width;
        resizeSection(last, std::max(characters, viewport()->width() - sectionPosition(last)));
    }
    viewport()->update();
}

// Returns an index into splits(), or -1. The reach is half a character but at least 3 pixels, so
// boundaries can still be hit in a small font.
int QVUXCatHeaderView::markerNear(int x) const
{
    const int reach = std::max(3, characterWidth() / 2);
    const QList<int> boundaries = splits();
    for (int i = 0; i < boundaries.size(); ++i) {
        if (std::abs(xOfPosition(boundaries[i]) - x) <= reach)
            return i;
    }
    return -1;
}

void QVUXCatHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect.adjusted(0, rulerHeight(), 0, 0), logicalIndex);
}

void QVUXCatHeaderView::paintEvent(QPaintEvent *event)
{
    // The ruler goes on top after the sections, because it fills its whole strip with the
    // background first.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    paintRuler(painter);
}

void QVUXCatHeaderView::paintRuler(QPainter &painter) const
{
    const int height = rulerHeight();
    const QRect strip(0, 0, viewport()->width(), height);
    painter.fillRect(strip, palette().base());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(strip.bottomLeft(), strip.bottomRight());

    const int width = characterWidth();
    // Only the visible stretch of the scale is drawn, so long lines cost nothing extra.
    const int first = positionAt(0);
    const int last = positionAt(viewport()->width()) + 1;
    const QColor tick = palette().color(QPalette::Text);
    for (int position = first; position <= last; ++position) {
        const int x = xOfPosition(position);
        // Tens get the longest ticks and fives medium ones: a ruler 24 pixels high has ticks of
        // 12, 8 and 4. Tens other than 0 are also numbered.
        const int length = position % kNumberEvery == 0 ? height / 2
                           : position % kTickEvery == 0 ? height / 3
                                                        : height / 6;
        painter.setPen(tick);
        painter.drawLine(x, height - length, x, height - 1);
        if (position % kNumberEvery == 0 && position > 0)
            painter.drawText(QRect(x + 2, 1, kNumberEvery * width, height / 2 + 2),
                             Qt::AlignLeft | Qt::AlignTop, QString::number(position));
    }

    const QColor marker = palette().color(QPalette::Highlight);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const int position : splits()) {
        const int x = xOfPosition(position);
        painter.fillRect(QRect(x - 1, 0, 2, height), marker);
        QPainterPath head;
        head.moveTo(x - 5, 0);
        head.lineTo(x + 5, 0);
        head.lineTo(x, 6);
        head.closeSubpath();
        painter.fillPath(head, marker);
    }
    if (hasFocus()) {
        const QRect cell(xOfPosition(caret_) - width / 2, 1, width, height - 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(marker, 1, Qt::DashLine));
        // With a pen one pixel wide, drawRect() covers one pixel more than the rectangle in each
        // direction, hence the adjustment.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

void QVUXCatHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->pos().y() >= rulerHeight()) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    pressedOnRuler_ = true;
    dragged_ = false;
    // -1 means that the press hit no boundary. Nothing is emitted yet, since only the move or the
    // release shows whether this is a click or a drag.
    draggedBoundary_ = markerNear(event->pos().x());
    setCaret(positionAt(event->pos().x()));
    event->accept();
}

void QVUXCatHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressedOnRuler_) {
        setCursor(event->pos().y() < rulerHeight() && markerNear(event->pos().x()) >= 0
                      ? Qt::SplitHCursor
                      : Qt::ArrowCursor);
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    const QList<int> boundaries = splits();
    if (draggedBoundary_ < 0 || draggedBoundary_ >= boundaries.size())
        return;
    // The start is read from the model on each event, so a move that it turned down or altered
    // doesn't throw off the next one. The boundary is tracked by its index, which relies on moves
    // keeping the order of splits().
    const int from = boundaries[draggedBoundary_];
    const int to = positionAt(event->pos().x());
    if (to != from) {
        dragged_ = true;
        emit moveMarker(from, to);
        setCaret(splits().value(draggedBoundary_, to));
    }
}

void QVUXCatHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressedOnRuler_) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    pressedOnRuler_ = false;
    const QList<int> boundaries = splits();
    // A press on a free spot adds a boundary where the button is released, which may differ from
    // where it was pressed. Position 0 is left out, as no field could end there.
    if (draggedBoundary_ < 0) {
        const int position = positionAt(event->pos().x());
        if (position > 0)
            emit addMarker(position);
    } else if (!dragged_ && draggedBoundary_ < boundaries.size()) {
        emit removeMarker(boundaries[draggedBoundary_]);
    }
    draggedBoundary_ = -1;
    viewport()->update();
}

void QVUXCatHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The two clicks of a double click on the scale already added and removed a boundary.
    if (event->pos().y() < rulerHeight())
        event->accept();
    else
        QHeaderView::mouseDoubleClickEvent(event);
}

void QVUXCatHeaderView::setCaret(int position)
{
    // There is no upper limit, so the caret can go past the longest line.
    caret_ = std::max(position, 0);
    viewport()->update();
}

void QVUXCatHeaderView::toggleMarkerAtCaret()
{
    if (splits().contains(caret_))
        emit removeMarker(caret_);
    else if (caret_ > 0)
        emit addMarker(caret_);
    viewport()->update();
}

void QVUXCatHeaderView::moveMarkerAtCaret(int step)
{
    // Without a boundary under the caret, Shift with an arrow key just moves the caret. Otherwise
    // the caret follows the boundary to where the model put it: from 12 with a step of 1 it lands
    // on 13, or stays on 12 if the model kept the boundary there.
    const int boundary = int(splits().indexOf(caret_));
    if (boundary < 0) {
        setCaret(caret_ + step);
        return;
    }
    emit moveMarker(caret_, caret_ + step);
    setCaret(splits().value(boundary, caret_));
}

void QVUXCatHeaderView::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        shift ? moveMarkerAtCaret(-1) : setCaret(caret_ - 1);
        break;
    case Qt::Key_Right:
        shift ? moveMarkerAtCaret(1) : setCaret(caret_ + 1);
        break;
    case Qt::Key_Home:
        setCaret(0);
        break;
    case Qt::Key_Space:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        // All three keys toggle: they remove a boundary at the caret, or add one if there is none.
        toggleMarkerAtCaret();
        break;
    default:
        // Other keys go to the base class, which decides on acceptance, so this path returns
        // before accept().
        QHeaderView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void QVUXCatHeaderView::resizeEvent(QResizeEvent *event)
{
    QHeaderView::resizeEvent(event);
    // The last section fills the rest of the viewport, so its size depends on the new width.
    updateSectionSizes();
}

void QVUXCatHeaderView::changeEvent(QEvent *event)
{
    QHeaderView::changeEvent(event);
    // A new font changes characterWidth(), and with it every section size.
    if (event->type() == QEvent::FontChange)
        updateSectionSizes();
}
