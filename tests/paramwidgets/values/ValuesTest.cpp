/*
 * Checks the date, geometry and password fields by typing into them and answering their dialogs.
 * What a field shows and what form.value() returns differ on purpose: a date is stored as plain
 * digits, a geometry as encoded XML and a password encrypted, so the tests compare both sides. A
 * handler for a modal dialog is registered before the key or click that opens it, because that
 * call does not return until the dialog closes. The wall-clock test also changes the time zone of
 * the whole process and puts it back after each case.
 */
#include "platform/core/Passwords.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/DateTimeText.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/pickers/QVUXGeometryDialog.h"
#include "support/FormTestSupport.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>

#include <ctime>

using namespace vuxtest;

namespace {

/// A stored date-time as a user types it.
QString qvuxShown(const QString &stored)
{
    // Uses the widgets' own conversion, so typing its result tests that display text leads back to
    // the same stored text.
    return qvux::dateTimeToDisplayFormat(stored);
}

/// Opens the calendar by its key, moves to 9 March 2021 and then accepts that day or not.
void pickDate(QVUXParameter *widget, bool accept)
{
    expectModal([accept](QDialog &popup) {
        auto *calendar = child<QCalendarWidget>(popup);
        // Selecting a day in code must not change the value; the clicked signal below is what
        // accepts it.
        calendar->setSelectedDate({2021, 3, 9});
        if (accept)
            emit calendar->clicked(calendar->selectedDate());
    });
    QTest::keyClick(widget->lineEdit(), Qt::Key_Down);
}

TEST(DatetimeTest, TheCalendarReplacesTheDateAndKeepsOnlyATime)
{
    const struct
    {
        // Only the date digits are replaced: 20240229 becomes 20210309 while 131415.5+01:00 stays.
        // An empty date-time gets midnight, and a DATE holding a $(...) reference is replaced as a
        // whole.
        QString keyword, before, after;
    } cases[] = {
        {"DATETIME", "20240229131415.5+01:00", "20210309131415.5+01:00"},
        {"DATETIME", "", "20210309000000"},
        {"DATE", "20240229", "20210309"},
        {"DATE", "$(START_DATE)", "20210309"},
    };
    for (const auto &c : cases) {
        FormDialog form({"DEFAULT_VALUE P " + c.before, "GUI " + c.keyword + " P Start"});
        // Opening the calendar without accepting comes first, to prove on the same form that
        // looking changes nothing.
        pickDate(form.widget("P"), false);
        EXPECT_EQ(form.value("P"), c.before);
        pickDate(form.widget("P"), true);
        EXPECT_EQ(form.value("P"), c.after);
        EXPECT_TRUE(form.okEnabled());
    }
}

TEST(DatetimeTest, TheDisplayFormIsTypedAndTheStoredFormExplained)
{
    FormDialog form({"GUI OPTIONAL DATETIME P Start"});
    const QLineEdit *edit = form.widget("P")->lineEdit();
    // The tip of an empty field gives only the example; once there is a value it ends with the
    // stored form.
    EXPECT_EQ(edit->toolTip(), "Enter a date and time.\nExample: yyyy-mm-dd hh:mm:ss");
    form.type("P", "2024-02-29 13:14:15");
    EXPECT_EQ(form.value("P"), "20240229131415");
    EXPECT_TRUE(edit->toolTip().endsWith("<b>VUX Format</b>: 20240229131415")) << edit->toolTip();
}

/// Sets the machine's time zone for as long as it lives.
class TimeZone
{
public:
    // TZ is read in the initialisers, before the body overwrites it. qgetenv() gives an empty
    // array both for an unset and for an empty variable, so wasSet_ tells them apart.
    explicit TimeZone(const QByteArray &zone)
        : before_(qgetenv("TZ"))
        , wasSet_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has read, so the new TZ takes effect for certain only
        // after this call.
        tzset();
    }
    ~TimeZone()
    {
        // A TZ that was not set must be removed again: an empty one does not mean the same as
        // none.
        if (wasSet_)
            qputenv("TZ", before_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray before_;
    bool wasSet_;
};

// A date-time without a zone is what a wall clock shows, real in the hour that a change to
// daylight saving time skips and in the one it repeats; with TIME_ZONE:UTC or an offset too.
TEST(DatetimeTest, AWallClockValueIsTakenAsGivenInGapsAndFolds)
{
    const struct
    {
        // In Berlin the clock goes from 02:00 to 03:00 on 29 March 2026, so 02:30 does not occur,
        // and on 25 October it occurs twice. Converting such a value to an instant and back could
        // move it by an hour.
        QByteArray zone;
        QString value;
    } cases[] = {
        {"Europe/Berlin", "20260329023000"},      // skipped
        {"Europe/Berlin", "20261025023000"},      // repeated
        {"America/St_Johns", "20260308023000"},   // skipped, on the half hour
        {"America/St_Johns", "20261101013000.5"}, // repeated
        {"America/St_Johns", "20260308023000-02:30"},
    };
    for (const auto &c : cases) {
        // Declared before the forms of this round, so the zone is in force until both are gone.
        const TimeZone zone(c.zone);
        for (const QString &config : {QString(), QString("TIME_ZONE:UTC%WITH_MILLISECONDS")}) {
            SCOPED_TRACE(
                (QString::fromLatin1(c.zone) + ' ' + c.value + ' ' + config).toStdString());
            // Takes the stored text as the default; the second form gets the same value by typing.
            // Neither way may adjust it.
            FormDialog given({"DEFAULT_VALUE P " + c.value, "GUI DATETIME P " + config + " Start"});
            EXPECT_TRUE(given.okEnabled());
            EXPECT_EQ(given.value("P"), c.value);

            FormDialog typed({"GUI DATETIME P " + config + " Start"});
            typed.type("P", qvuxShown(c.value));
            EXPECT_TRUE(typed.okEnabled());
            EXPECT_EQ(typed.value("P"), c.value);
        }
    }
}

// However narrow the form, a date-time field shows its whole value: its first digit is not
// scrolled out of sight.
TEST(DatetimeTest, TheFieldIsWideEnoughForItsValue)
{
    const struct
    {
        QString line, value;
    } cases[] = {
        {"GUI DATETIME P Start", "20260329023000+05:30"},
        {"GUI DATETIME P WITH_MILLISECONDS Start", "20260329023000.125-03:30"},
        {"GUI DATE P Start", "20260329"},
    };
    for (const auto &c : cases) {
        FormDialog form({"DEFAULT_VALUE P " + c.value, c.line});
        // The narrowest size the layout allows. The layout has to settle before the geometry below
        // is measured.
        form.dialog.resize(form.dialog.minimumSizeHint());
        settle();
        QLineEdit *edit = form.widget("P")->lineEdit();
        // The text runs from the frame to the calendar button.
        const auto *calendar = edit->findChild<QToolButton *>();
        ASSERT_NE(calendar, nullptr);
        // The button lies inside the field and covers its right end, so the field's full width
        // would overstate the room for text.
        const int room = calendar->geometry().left() - edit->contentsRect().left();
        EXPECT_GE(room, edit->fontMetrics().horizontalAdvance(edit->text()))
            << c.line.toStdString() << ": " << edit->text().toStdString() << " in " << edit->width()
            << " pixels";
        screenshot(form.dialog);
    }
}

TEST(GeometryTest, TheDialogWritesXmlOnceTheCoordinatesFit)
{
    FormDialog form({"GUI GEOMETRY P Shape"});
    expectModal<QVUXGeometryDialog>([](QVUXGeometryDialog &dialog) {
        // One coordinate is too few for a line, so OK stays disabled until a second one is added.
        typeText(child<QPlainTextEdit>(dialog, "coordinates"), "0 0");
        child<QComboBox>(dialog)->setCurrentText("Line");
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        screenshot(dialog);
        // Comma and spaces both separate numbers, and a third number becomes z. The text 3.50 is
        // kept as typed, not shortened to 3.5.
        child<QPlainTextEdit>(dialog, "coordinates")->appendPlainText("3.50, 4 1");
        clickOk(dialog);
    });
    click(form.widget("P")->browseButton());
    const QString xml =
        R"(<geometry><line><coord x="0" y="0"/><coord x="3.50" y="4" z="1"/></line></geometry>)";
    EXPECT_EQ(QVUXQaptDecode(form.value("P")), xml);
    EXPECT_EQ(form.widget("P")->lineEdit()->text(), "Line");
    EXPECT_TRUE(form.okEnabled());
}

TEST(GeometryTest, XmlWithMoreThanCoordinatesIsLeftAsItIs)
{
    // An id, an m attribute and an extra element have no place among plain coordinates. Such XML
    // opens on the XML page and comes back character for character.
    for (const QString &xml :
         QStringList{R"(<geometry><point id="7"><coord x="0" y="0"/></point></geometry>)",
                     R"(<geometry><point><coord x="0" y="0" m="2"/></point></geometry>)",
                     R"(<geometry><point><coord x="0" y="0"/></point><name/></geometry>)"}) {
        QVUXGeometryDialog dialog(nullptr);
        dialog.setXML(xml);
        EXPECT_EQ(dialog.getXML(), xml);
        EXPECT_EQ(dialog.getCurrentPage(), "XML");
    }
}

TEST(PasswordTest, TheClearTextStaysInTheMaskedField)
{
    TestContext context;
    // The space and the @Value( part make the encoded text differ from the typed one, so the check
    // below shows that encoding comes before encryption.
    const QString secret = "hunter2 @Value(";
    FormDialog form({"DEFAULT_VALUE Q hunter2",
                     "GUI PASSWORD_OR_ATTR_ENCODED P Secret Word:", "GUI PASSWORD Q Old"},
                    &context);
    QSignalSpy changes(&form.view(), &QVUXQueryView::parameterChanged);
    form.type("P", secret);
    // Writes the stored value back to the field, which must still hold the typed clear text.
    form.view().updateFromQuery();

    const QLineEdit *edit = form.widget("P")->lineEdit();
    EXPECT_EQ(edit->text(), secret);
    EXPECT_EQ(QVUXRSADecrypt(form.value("P")), QVUXQaptEncode(secret));
    EXPECT_EQ(edit->toolTip(), "Enter a secret word");

    // Gathers what can be seen outside the field's own text: the form's lines, the masked display,
    // the tooltip, the log and the announced values. Q's default contains hunter2 as well, so the
    // filter covers a given password too.
    QStringList outside = form.form.toStringList()
                          << edit->displayText() << form.form.toolTip() << loggedText();
    for (const QVariantList &change : changes)
        outside << change[1].toString();
    EXPECT_EQ(outside.filter("hunter2"), QStringList());
}

TEST(PasswordTest, ATypedTextThatLooksEncryptedIsEncryptedToo)
{
    TestContext context;
    for (const QString &line :
         QStringList{"GUI PASSWORD P Word:", "GUI PASSWORD_ENCODED P Word:"}) {
        // Has the look of an already encrypted value, but typed text counts as clear text. Storing
        // it unchanged would leave hunter2 readable in the value.
        const QString typed = "vux_decrypt(hunter2)";
        FormDialog form({line}, &context);
        form.type("P", typed);
        EXPECT_FALSE(form.value("P").contains("hunter2")) << line;
        form.view().updateFromQuery();
        EXPECT_EQ(form.widget("P")->lineEdit()->text(), typed) << "the form shows it again";
    }
}

TEST(PasswordTest, AMismatchKeepsTheDialogOpenWithBothEntries)
{
    FormDialog form({"GUI PASSWORD_CONFIRM_ENCODED P New Password:"});
    // The field takes no typing, so a new password can come only from the dialog with its two
    // entries.
    EXPECT_TRUE(form.widget("P")->lineEdit()->isReadOnly());

    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        typeValue(parameterWidget(dialog, "PASS1"), "a b");
        typeValue(parameterWidget(dialog, "PASS2"), "a c");
        // The message appears while OK is being handled, so it must be expected before the click.
        expectMessage("Passwords entered do not match.");
        clickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(parameterWidget(dialog, "PASS1")->lineEdit()->text(), "a b");
        EXPECT_EQ(parameterWidget(dialog, "PASS2")->lineEdit()->text(), "a c");
        screenshot(dialog);

        // Only the second entry is corrected; the first must have survived the failed attempt for
        // this OK to succeed.
        typeValue(parameterWidget(dialog, "PASS2"), "a b");
        clickOk(dialog);
    });
    click(form.widget("P")->browseButton());
    // The space is encoded before encryption, while the field shows the plain text again.
    EXPECT_EQ(QVUXRSADecrypt(form.value("P")), "a<space>b");
    EXPECT_EQ(form.widget("P")->lineEdit()->text(), "a b");
}

} // namespace
