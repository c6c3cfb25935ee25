#pragma once

#include "platform/widgets/controls/QVUXCheckBox.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

/// A check box whose text wraps onto further lines when the page is narrower than the text, rather
/// than widening the page. Its text() is the whole text, as in any check box.
class WrappingCheckBox : public QVUXCheckBox
{
public:
    explicit WrappingCheckBox(const QString &text, QWidget *parent = nullptr)
        : QVUXCheckBox(text, parent)
    {
        QSizePolicy policy = sizePolicy();
        // A fixed height would be that of one line.
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
        policy.setVerticalPolicy(QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const QStyleOptionButton option = styleOption(QRect(0, 0, width, 0));
        const int indicator =
            style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).height();
        return qMax(indicator, textRect(width, 0).height()) + 2 * kTextMargin;
    }

    QSize sizeHint() const override
    {
        const QSize oneLine = QCheckBox::sizeHint();
        return {oneLine.width(), heightForWidth(oneLine.width())};
    }

    QSize minimumSizeHint() const override
    {
        // As narrow as its longest word, and as low as one line, as a wrapping label is: the
        // layout asks for the height at the width it gives. The height at the narrowest width
        // would hold a scrolled page open far below its end.
        int word = 0;
        for (const QString &part : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = qMax(word, fontMetrics().horizontalAdvance(QString(part).remove('&')));
        const int width = textIndent() + word + 2 * kTextMargin;
        return {width, heightForWidth(QWIDGETSIZE_MAX)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option = styleOption(rect());
        const QString label = option.text;
        option.text.clear();

        // The text stands in the middle of the box's height, as in any check box; the indicator
        // beside its first line.
        const int textHeight = textRect(width(), 0).height();
        const QRect text = textRect(width(), qMax(kTextMargin, (height() - textHeight) / 2));
        QStyleOptionButton indicator = option;
        indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        indicator.rect.moveTop(text.top()
                               + qMax(0, (fontMetrics().height() - indicator.rect.height()) / 2));
        painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

        painter.drawItemText(text, kTextFlags, option.palette, isEnabled(), label,
                             QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = text.adjusted(-1, -1, 1, 1).intersected(rect());
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    static constexpr int kTextMargin = 1;
    static constexpr int kTextFlags =
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

    QStyleOptionButton styleOption(const QRect &rect) const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = rect;
        return option;
    }

    int textIndent() const
    {
        return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
               + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    }

    /// Where the text stands when the box is @p width wide.
    QRect textRect(int width, int top) const
    {
        const int left = textIndent();
        const int available = qMax(1, width - left - kTextMargin);
        const QRect bounds =
            fontMetrics().boundingRect(QRect(left, top, available, 0x7fff), kTextFlags, text());
        return {left, top, available, bounds.height()};
    }
};
