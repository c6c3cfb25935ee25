#pragma once

#include "vuxplatform_export.h"

#include <QWidget>

#include <limits>

class QSlider;
class QVUXLineEdit;

/// A slider beside a line edit. The slider follows what is typed, and reports the numbers that the
/// user slides to; showing those is left to the owner.
class VUXPLATFORM_EXPORT QVUXSlider : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kUnlimitedDecimals = std::numeric_limits<int>::max();

    /// Takes @p lineEdit in.
    QVUXSlider(const QString &name, QVUXLineEdit *lineEdit, QWidget *parent);

    /// Negative decimals round to tens, hundreds and so on. An increment of 0 draws no ticks.
    void initialize(double minimum, double maximum, int decimals, double tickIncrement);
    /// Off leaves only the line edit.
    void setSliderOn(bool on);
    double tickInterval() const { return tickIncrement_; }

public slots:
    /// Moves the slider, without a signal, if the text is a number.
    void setValue(const QString &text);

signals:
    void valueChanged(const QString &text);

private:
    double toSteps(double distance) const;
    QString textAt(int position) const;

    QSlider *slider_;
    double minimum_ = 0;
    double maximum_ = 1;
    int decimals_ = kUnlimitedDecimals;
    double tickIncrement_ = 0;
};
