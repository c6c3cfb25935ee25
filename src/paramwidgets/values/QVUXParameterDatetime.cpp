/*
 * Converts a date, or a date and time, between its stored text and the form shown in the line
 * edit, and runs the calendar popup and the tool tip. Typed text is turned into the stored form
 * before the base class takes it, and the parameter's value is turned back for display. A pick in
 * the calendar replaces the date part of the stored text and goes out through setDatetime(). The
 * tool tip is rebuilt on valueChanged.
 */
#include "paramwidgets/values/QVUXParameterDatetime.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/parammodel/DateTimeText.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "util/Icons.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterDatetime> registration{"DATE", "DATETIME",
                                                                    "DATE_TIME"};

// Escaping comes first, or the ampersand of each inserted entity would itself be escaped. The hard
// spaces keep the text from wrapping in the tool tip.
QString unbrokenHtml(const QString &text)
{
    return text.toHtmlEscaped().replace(' ', "&nbsp;");
}

} // namespace

QVUXParameterDatetime::QVUXParameterDatetime(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    // The button must be there before fitWidthToValues(), which counts the line edit's actions.
    hookupDropDown();
    setupUi();
    fitWidthToValues();
    updateTooltip();
    connect(this, &QVUXParameter::valueChanged, this, &QVUXParameterDatetime::updateTooltip);
}

const QVUXParameterDatetime::Settings &QVUXParameterDatetime::settings() const
{
    return definition().settingsOrDefault<Settings>();
}

// The conversions leave an expression, like any text that is no date, as it is.

void QVUXParameterDatetime::updateFromLiteralParameterValue()
{
    const QString &stored = parameter()->displayValueString();
    const QString shown =
        hasTime() ? qvux::dateTimeToDisplayFormat(stored) : qvux::dateToDisplayFormat(stored);
    if (shown != lineEdit()->text())
        setLineEdit(shown);
}

void QVUXParameterDatetime::updateFromUserInputLiteralValue(const QString &text)
{
    QVUXParameter::updateFromUserInputLiteralValue(hasTime() ? qvux::dateTimeFromDisplayFormat(text)
                                                             : qvux::dateFromDisplayFormat(text));
}

void QVUXParameterDatetime::setDatetime(const QString &text)
{
    setToDisplayValue(text);
}

void QVUXParameterDatetime::fitWidthToValues()
{
    // The longest value as it is shown, in digits as wide as the font's widest, beside the
    // calendar button: no digit of it scrolls out of sight.
    QString widest = "8888-88-88";
    if (hasTime())
        widest += milliseconds() ? QStringLiteral(" 88:88:88.888+88:88")
                                 : QStringLiteral(" 88:88:88+88:88");
    QLineEdit *edit = lineEdit();
    const QFontMetrics metrics(edit->font());
    int widestDigit = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QChar(digit)));
    // The text is measured with eights, and each is then widened to the widest digit: if an 8
    // takes 7 pixels and the widest digit 8, the eight digits of a date add 8 pixels.
    int width = metrics.horizontalAdvance(widest)
                + int(widest.count('8')) * (widestDigit - metrics.horizontalAdvance('8'));
    // The line edit's own margins and, for each of its buttons, an icon with room around it.
    constexpr int kTextMargins = 2 * 2;
    constexpr int kButtonRoom = 8;
    width += kTextMargins + edit->textMargins().left() + edit->textMargins().right();
    width += int(edit->actions().size())
             * (edit->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, edit) + kButtonRoom);
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    edit->setMinimumWidth(
        edit->style()
            ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, metrics.height()), edit)
            .width());
}

// The calendar

void QVUXParameterDatetime::hookupDropDown()
{
    QToolButton *button = lineEdit()->setButton(getIcon(":/images/opens_down.png"), Qt::Key_Down);
    button->setAccessibleName(tr("Calendar"));
    connect(button, &QToolButton::clicked, this, &QVUXParameterDatetime::onDropDownClicked);
}

void QVUXParameterDatetime::onDropDownClicked()
{
    const ScopedDialog<QVUXDialog> owner(lineEdit());
    QVUXDialog &popup = *owner.get();
    // A click outside closes a popup window, which rejects the dialog, and doCalendarDialog() then
    // puts the earlier value back.
    popup.setWindowFlags(Qt::Popup);
    popup.setResizable(false);

    auto *calendar = new QCalendarWidget(&popup);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Arrow keys only move the selection, which doCalendarDialog() previews in the field; Enter or
    // a click settles it.
    connect(calendar, &QCalendarWidget::activated, &popup, &QDialog::accept);
    connect(calendar, &QCalendarWidget::clicked, &popup, &QDialog::accept);

    auto *layout = new QVBoxLayout(&popup);
    layout->setContentsMargins({});
    layout->addWidget(calendar);

    positionPopup(popup);
    calendar->setFocus();
    doCalendarDialog(*calendar, popup);
}

void QVUXParameterDatetime::positionPopup(QDialog &popup) const
{
    const QSize size = popup.sizeHint();
    const QRect area = screen()->availableGeometry();
    const QRect field(lineEdit()->mapToGlobal({}), lineEdit()->size());

    int x = std::max(field.left(), area.left());
    if (x + size.width() > area.right())
        x = std::max(x, area.right()) - size.width();

    // The popup goes below the field if it fits there, else above: with the field from 900 to 920,
    // a popup height of 200 and an area ending at 1000, its top is at 700.
    const int y = field.bottom() + size.height() > area.bottom() ? field.top() - size.height()
                                                                 : field.bottom();
    popup.move(x, std::min(std::max(y, area.top()), area.bottom() - size.height()));
}

void QVUXParameterDatetime::doCalendarDialog(QCalendarWidget &calendar, QDialog &popup)
{
    const model::ParameterValue before = parameter()->displayValue();
    // Noted before the first pick, since each pick rewrites the line edit and the form the user
    // typed could no longer be told.
    showsStoredForm_ = hasTime() && qvux::fromVuxDateTime(lineEdit()->text()).isValid();

    QString start = before.text;
    if (!qvux::fromVuxDateTime(start).isValid()) {
        const QDate today = QDate::currentDate();
        start = hasTime() ? qvux::toVuxDateTime(today.startOfDay(
                    timeZone() == Settings::TimeZone::Utc ? Qt::UTC : Qt::LocalTime))
                          : today.toString(qvux::getVUXDateFormat());
    }
    // Selected before the connection is made, so that merely opening the calendar writes no value.
    calendar.setSelectedDate(qvux::fromVuxDateTime(start).date());
    connect(&calendar, &QCalendarWidget::selectionChanged, this,
            [this, &calendar] { updateFromCalendar(calendar); });

    // exec() runs an event loop in which this widget can be destroyed, hence the test before the
    // old value and its type are restored.
    const QPointer self(this);
    if (popup.exec() == QDialog::Accepted) {
        // updateFromCalendar() takes the time from the parameter's value, so start must go in
        // first. In an empty date and time field, browsing has stored bare dates; start supplies
        // midnight, and the chosen date then replaces today's.
        setDatetime(start);
        updateFromCalendar(calendar);
    } else if (self) {
        setToDisplayValue(before.text, before.type);
    }
}

void QVUXParameterDatetime::updateFromCalendar(const QCalendarWidget &calendar)
{
    const QString format = qvux::getVUXDateFormat();
    const QString &old = parameter()->displayValueString();
    // The date text is as long as its pattern, so the rest is the time: with yyyy-MM-dd, 10
    // characters are cut off and the time stays with the space before it. An old value that is no
    // date leaves nothing to keep.
    const QString time = qvux::fromVuxDateTime(old).isValid() ? old.mid(format.size()) : QString();
    const QString value = calendar.selectedDate().toString(format) + time;

    setDatetime(value);
    // This must follow setDatetime(), which has the field show the display form.
    if (showsStoredForm_)
        showInLineEdit(value);
}

// The tool tip

QString QVUXParameterDatetime::getDateTimeTooltipFormat(bool withMilliseconds)
{
    QString format = QLocale::system().dateTimeFormat(QLocale::LongFormat);
    // The pattern takes one or two letters in a single match, so HH:mm:ss becomes HH:mm:ss.z;
    // matching s alone would give HH:mm:s.zs.z.
    return withMilliseconds ? format.replace(QRegularExpression("(ss?)"), "\\1.z") : format;
}

QString QVUXParameterDatetime::getDateTooltipFormat()
{
    return QLocale::system().dateFormat(QLocale::LongFormat);
}

QString QVUXParameterDatetime::toolTipText() const
{
    const QString &value = parameter()->displayValueString();
    if (value.isEmpty())
        return hasTime() ? tr("Enter a date and time.\nExample: yyyy-mm-dd hh:mm:ss")
                         : tr("Enter a date.\nExample: yyyy-mm-dd");

    const QDateTime moment = qvux::fromVuxDateTime(value);
    // An expression, or other text that is no date, has no system form and is shown as it stands.
    if (!moment.isValid())
        return "<p>" + unbrokenHtml(value) + "</p>";

    const QString format =
        hasTime() ? getDateTimeTooltipFormat(milliseconds()) : getDateTooltipFormat();
    return tr("<b>System:</b> %1<br/><b>VUX Format</b>: %2")
        .arg(unbrokenHtml(QLocale::system().toString(moment, format)), unbrokenHtml(value));
}

void QVUXParameterDatetime::updateTooltip()
{
    lineEdit()->setTooltipHint(toolTipText());
}
