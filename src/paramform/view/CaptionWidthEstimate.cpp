/*
 * Sums character advances, each measured once and then kept, to compare captions cheaply, and
 * picks the positions of the largest sums.
 */
#include "paramform/view/CaptionWidthEstimate.h"

#include <algorithm>
#include <numeric>

CaptionWidthEstimate::CaptionWidthEstimate(const QFont &font)
    : metrics_(font)
{
    // -1 marks an advance not measured yet, as 0 is a possible width. The table must be filled
    // before advance() reads it.
    latinAdvances_.fill(-1);
    colonAdvance_ = advance(':');
}

int CaptionWidthEstimate::advance(QChar c)
{
    if (c.unicode() < latinAdvances_.size()) {
        int &latin = latinAdvances_[c.unicode()];
        if (latin < 0)
            latin = metrics_.horizontalAdvance(c);
        return latin;
    }
    auto known = otherAdvances_.find(c);
    if (known == otherAdvances_.end())
        known = otherAdvances_.insert(c, metrics_.horizontalAdvance(c));
    return *known;
}

int CaptionWidthEstimate::roughWidth(const QString &caption)
{
    // Without making the label's text, which would cost more than the sum.
    const QChar *begin = caption.constData();
    const QChar *end = begin + caption.size();
    // "Name :" is cut to "Name" and gets one colon's width added; "Ready?" gets none, and ":"
    // alone comes to 0.
    if (end != begin && end[-1] == ':') {
        --end;
        while (end != begin && end[-1].isSpace())
            --end;
    }
    int width = 0;
    for (const QChar *c = begin; c != end; ++c)
        width += advance(*c);
    if (end != begin && end[-1] != ':' && end[-1] != '?')
        width += colonAdvance_;
    return width;
}

std::vector<int> CaptionWidthEstimate::widest(const std::vector<int> &widths, int count)
{
    std::vector<int> positions(widths.size());
    std::iota(positions.begin(), positions.end(), 0);
    // A count beyond the size gives every position, a negative one none. Widths 40, 90, 60 with a
    // count of 2 give positions 1 and 2.
    const auto shown = positions.begin() + std::clamp<int>(count, 0, int(positions.size()));
    std::partial_sort(positions.begin(), shown, positions.end(),
                      [&widths](int one, int other) { return widths[one] > widths[other]; });
    positions.erase(shown, positions.end());
    return positions;
}
