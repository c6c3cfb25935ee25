#pragma once

#include "paramform/parameter/QVUXParameter.h"

class QCalendarWidget;
class QDialog;

/// Edits a date, or a date and time, typed in its display form or picked from a drop-down calendar.
class VUXPROMPTER_EXPORT QVUXParameterDatetime : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterDatetime(ui::param::model::Parameter &parameter, QWidget *parent);

    using Settings = ui::param::def::DatetimeSettings;

    Settings::DatetimeFormat datetimeFormat() const { return settings().datetimeFormat; }
    bool milliseconds() const { return settings().milliseconds; }
    Settings::TimeZone timeZone() const { return settings().timeZone; }

    // The patterns in which the tool tip spells the value out.
    static QString getDateTimeTooltipFormat(bool withMilliseconds);
    static QString getDateTooltipFormat();

    void retranslateUi() override {}

protected:
    void fitWidthToValues();
    void hookupDropDown();
    void onDropDownClicked();
    void positionPopup(QDialog &popup) const;
    void doCalendarDialog(QCalendarWidget &calendar, QDialog &popup);
    /// Replaces the date of the value, and keeps its time.
    void updateFromCalendar(const QCalendarWidget &calendar);
    /// Takes the stored form.
    void setDatetime(const QString &text);
    void updateTooltip();

    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

private:
    const Settings &settings() const;
    bool hasTime() const { return datetimeFormat() != Settings::DatetimeFormat::Date; }
    QString toolTipText() const;

    /// The user typed the stored form, and so goes on seeing it.
    bool showsStoredForm_ = false;
};
