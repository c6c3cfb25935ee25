#pragma once

#include "vuxprompter_export.h"

#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <array>
#include <vector>

/// How wide the labels of captions would be in a font, estimated without making the labels.
/// Shaping every caption of a long form would cost more than its first screen, so captions are
/// ranked by the advances of their characters, and only the widest few need shaping.
///
///     CaptionWidthEstimate estimate(view->font());
///     for (int index : CaptionWidthEstimate::widest(widths, 8))
///         shape(captions[index]);
class VUXPROMPTER_EXPORT CaptionWidthEstimate
{
public:
    explicit CaptionWidthEstimate(const QFont &font);

    /// The width of the caption with a colon, as a label shows it: the caption comes trimmed,
    /// its own colon goes with the blanks before it, and what is left ends in a colon unless it
    /// is empty or ends in one or in a question mark. Kerning is left out.
    int roughWidth(const QString &caption);

    /// The positions of the \a count largest of \a widths, largest first.
    static std::vector<int> widest(const std::vector<int> &widths, int count);

private:
    int advance(QChar c);

    QFontMetrics metrics_;
    std::array<int, 256> latinAdvances_;
    QHash<QChar, int> otherAdvances_;
    int colonAdvance_;
};
