#pragma once

#include "paramform/view/QVUXQueryView.h"

#include <optional>

namespace ui::param::def {
class IUIContext;
}

/// A form for the text of a numeric range, such as "[0,100)" or "RANGE:(0,10]%PRECISION:2".
///
///     auto *view = new QVUXNumericRangeView("[0,1]", context, {}, nullptr);
///     QVUXQueryDialog dialog(view, this);
///     if (dialog.exec() == QDialog::Accepted)
///         use(view->range());
class VUXPROMPTER_EXPORT QVUXNumericRangeView : public QVUXQueryView
{
    Q_OBJECT

public:
    enum Option {
        WithPrecision = 1, ///< The form has a precision, and the text may end with it.
        NamedParts = 2,    ///< The range follows "RANGE:", and a "PRECISION:" part is read.
    };
    Q_DECLARE_FLAGS(Options, Option)

    QVUXNumericRangeView(const QString &range, ui::param::def::IUIContext *context, Options options,
                         QWidget *parent);

    /// The text as it was given, until something is changed.
    QString range() const { return range_; }

    // Nothing for a limit that is empty or no number.
    std::optional<float> lowerLimit() const;
    std::optional<float> upperLimit() const;
    void setLowerLimit(const std::optional<float> &limit);
    void setUpperLimit(const std::optional<float> &limit);

    bool exclusiveLowerLimit() const;
    bool exclusiveUpperLimit() const;
    // Nothing means no limit on that side.
    void setExclusiveLowerLimit(const std::optional<bool> &exclusive);
    void setExclusiveUpperLimit(const std::optional<bool> &exclusive);

    /// The number of decimals; nothing for any number of them.
    std::optional<int> precision() const;
    void setPrecision(const std::optional<int> &precision);

protected slots:
    void validateLimits();
    void rebuildRange();

private:
    QString valueOf(const QString &name) const;
    QString limitText(const QString &name) const;
    void setLimitType(const QString &type);
    bool limitsCross() const;

    QString range_;
    Options options_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QVUXNumericRangeView::Options)
