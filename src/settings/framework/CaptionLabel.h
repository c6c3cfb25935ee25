#pragma once

#include <QLabel>

/// The caption of a field on an options page. It asks for the width of its text on one line, and
/// wraps only when the page is narrower than that, rather than widening the page.
class CaptionLabel : public QLabel
{
public:
    explicit CaptionLabel(const QString &text, QWidget *parent = nullptr)
        : QLabel(text, parent)
    {
        setWordWrap(true);
    }

    QSize sizeHint() const override
    {
        // A wrapping label would ask for a fraction of its line; a caption asks for all of it.
        const QMargins margins = contentsMargins();
        const int width = fontMetrics().size(Qt::TextShowMnemonic, text()).width() + margins.left()
                          + margins.right() + 2 * margin() + 1;
        return {width, heightForWidth(width)};
    }
};
