/*
 * Adds check boxes and disclosure arrows to the sections of a horizontal header. Their state lives
 * in the model's header data, which painting, sizing and hit testing read afresh through
 * sectionData(). A left click goes to clickControlAt() first and reaches QHeaderView if no control
 * took it.
 */
#include "platform/widgets/tables/QVUXHeaderView.h"

#include "platform/widgets/ItemRole.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kCheckBoxMargin = 4;
}

QVUXHeaderView::QVUXHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
}

void QVUXHeaderView::setHeading(int section, const QString &text, bool withCheckBox)
{
    // Needs a model that is already set and that stores header data for these roles. An invalid
    // value means no check box, as hasCheckBox() tests for validity; Unchecked is 0 but valid.
    model()->setHeaderData(section, Qt::Horizontal, text);
    model()->setHeaderData(section, Qt::Horizontal, withCheckBox ? Qt::Unchecked : QVariant(),
                           Qt::CheckStateRole);
}

QVariant QVUXHeaderView::sectionData(int section, int role) const
{
    return model() ? model()->headerData(section, Qt::Horizontal, role) : QVariant();
}

bool QVUXHeaderView::hasCheckBox(int section) const
{
    return sectionData(section, Qt::CheckStateRole).isValid();
}

Qt::CheckState QVUXHeaderView::checkState(int section) const
{
    // A section without a check box reads as Unchecked, since an invalid value converts to 0.
    return static_cast<Qt::CheckState>(sectionData(section, Qt::CheckStateRole).toInt());
}

bool QVUXHeaderView::isCheckBoxEnabled(int section) const
{
    return hasCheckBox(section) && !sectionData(section, ItemRole::HeaderDisabled).toBool();
}

int QVUXHeaderView::minimumSizeForSection(int section) const
{
    return sectionSizeFromContents(section).width();
}

QVUXHeaderView::Disclosure QVUXHeaderView::disclosure(int section) const
{
    return static_cast<Disclosure>(sectionData(section, ItemRole::HeaderDisclosure).toInt());
}

QRect QVUXHeaderView::checkBoxRect(const QRect &sectionRect) const
{
    // Painting and hit testing share this rectangle, so the box reacts where it is drawn. For a
    // section at x 100, 24 high, and an indicator of 16 by 16, it starts at x 104, y 4. The
    // direction is fixed, so the box stays on the left in right-to-left layouts too.
    const QSize size(style()->pixelMetric(QStyle::PM_IndicatorWidth),
                     style()->pixelMetric(QStyle::PM_IndicatorHeight));
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, size,
                               sectionRect.adjusted(kCheckBoxMargin, 0, 0, 0));
}

bool QVUXHeaderView::clickControlAt(const QPoint &position)
{
    const int section = logicalIndexAt(position);
    if (section < 0)
        return false;

    // A disclosure section reacts over its whole area, and is tested before the check box. The new
    // state is written to the model before the signal, so a receiver already finds it there.
    if (disclosure(section) != NoDisclosure) {
        const bool open = disclosure(section) == DisclosureClosed;
        model()->setHeaderData(section, Qt::Horizontal, open ? DisclosureOpen : DisclosureClosed,
                               ItemRole::HeaderDisclosure);
        emit disclosureStateChanged(section, open);
        return true;
    }

    const QRect sectionRect(sectionViewportPosition(section), 0, sectionSize(section), height());
    if (!isCheckBoxEnabled(section) || !checkBoxRect(sectionRect).contains(position))
        return false;
    // Here the model is left as it is: the receiver decides and sets the state. A partly checked
    // box asks to become checked, as an unchecked one does.
    emit checkBoxClicked(section, checkState(section) != Qt::Checked);
    return true;
}

void QVUXHeaderView::mousePressEvent(QMouseEvent *event)
{
    // A click that a control took is kept from QHeaderView, so it does not count as a click on the
    // section.
    if (event->button() != Qt::LeftButton || !clickControlAt(event->pos()))
        QHeaderView::mousePressEvent(event);
}

void QVUXHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a quick pair arrives as a double click; handled like a press, it makes
    // two fast clicks toggle twice.
    if (event->button() != Qt::LeftButton || !clickControlAt(event->pos()))
        QHeaderView::mouseDoubleClickEvent(event);
}

void QVUXHeaderView::paintSection(QPainter *painter, const QRect &rect, int section) const
{
    if (!hasCheckBox(section) && disclosure(section) == NoDisclosure) {
        QHeaderView::paintSection(painter, rect, section);
        return;
    }

    QStyleOptionHeader header;
    initStyleOption(&header);
    header.rect = rect;
    header.section = section;
    // The section's background comes first, as it would cover the control and the label.
    style()->drawControl(QStyle::CE_HeaderSection, &header, painter, this);

    QStyleOptionButton control;
    control.initFrom(this);
    // initFrom() takes these from the header as a whole, so with the mouse over one section the
    // boxes of all would light up.
    control.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    control.rect = checkBoxRect(rect);
    // A section with an arrow and no check box ends here, without its text.
    if (!hasCheckBox(section)) {
        style()->drawPrimitive(disclosure(section) == DisclosureOpen
                                   ? QStyle::PE_IndicatorArrowLeft
                                   : QStyle::PE_IndicatorArrowRight,
                               &control, painter, this);
        return;
    }

    control.state.setFlag(QStyle::State_Enabled, isEnabled() && isCheckBoxEnabled(section));
    control.state.setFlag(QStyle::State_On, checkState(section) == Qt::Checked);
    control.state.setFlag(QStyle::State_NoChange, checkState(section) == Qt::PartiallyChecked);
    control.state.setFlag(QStyle::State_Off, checkState(section) == Qt::Unchecked);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &control, painter, this);

    // The label starts after the box: a box from 104 to 119 puts it at 123, with the right edge
    // unchanged.
    header.rect.setLeft(control.rect.right() + kCheckBoxMargin);
    header.text = sectionData(section, Qt::DisplayRole).toString();
    header.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    style()->drawControl(QStyle::CE_HeaderLabel, &header, painter, this);
}

QSize QVUXHeaderView::sectionSizeFromContents(int section) const
{
    QSize size = QHeaderView::sectionSizeFromContents(section);
    // An indicator 16 wide adds 20. The empty rectangle will do, as the box's width does not
    // depend on the section.
    if (hasCheckBox(section))
        size.rwidth() += checkBoxRect({}).width() + kCheckBoxMargin;
    return size;
}
