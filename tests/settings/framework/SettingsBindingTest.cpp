/*
 * Checks how a settings page learns that a bound widget property has changed, and that it warns
 * when nothing would tell it. A small page binds plain Qt widgets over two scratch INI files, and
 * a signal spy counts the page's reports that it has become modified or unmodified. Qt's own
 * messages are caught for the cases where a binding cannot work.
 */
#include "settings/framework/QSettingsOptionsPage.h"
#include "support/TestSupport.h"

#include <QGroupBox>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace vuxtest;

namespace {

/// A page over two scratch stores that binds whatever a test hands it.
class Page : public QSettingsOptionsPage
{
public:
    // Base classes are constructed before members, so the base receives the addresses of two
    // stores that do not exist yet. It may keep them, but not use them during construction.
    Page()
        : QSettingsOptionsPage(&first_, &second_)
    {
        new QVBoxLayout(this);
    }

    using QSettingsOptionsPage::bind;

    template<typename Widget>
    Widget *place(Widget *widget)
    {
        // Adding to the layout makes the page the parent, so the page deletes the widget. The same
        // pointer is returned, which lets a call be nested in bind().
        layout()->addWidget(widget);
        return widget;
    }

private:
    QSettings first_{scratchPath("first.ini"), QSettings::IniFormat};
    QSettings second_{scratchPath("second.ini"), QSettings::IniFormat};
};

/// The Qt warnings that @p action gives, which then fail no test.
QStringList warningsOf(const std::function<void()> &action)
{
    // A message handler is a plain function pointer, so the lambda cannot capture the list. It
    // reaches it through this static pointer, which is set before the handler is installed.
    static QStringList *caught = nullptr;
    QStringList warnings;
    caught = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { caught->append(text); });
    action();
    qInstallMessageHandler(previous);
    return warnings;
}

TEST(SettingsBinding, FollowsThePropertysNotifySignalUnlessAnotherIsNamed)
{
    Page page;
    auto *count = page.place(new QSpinBox);
    page.bind(count, "Count", {.property = "value", .defaultValue = 3});
    auto *online = page.place(new QGroupBox("Online"));
    online->setCheckable(true);
    page.bind(online, "Online",
              {.property = "checked",
               .defaultValue = true,
               .changeSignal = QMetaMethod::fromSignal(&QGroupBox::clicked)});
    // Loading comes before the spy is made. The empty stores give the defaults, 3 and ticked,
    // against which later changes are judged.
    page.loadSettings();
    show(page);
    QSignalSpy states(&page, &OptionsPage::modificationStateChanged);

    // valueChanged(int) tells of every change of the value, whoever makes it.
    typeText(count, "7");
    ASSERT_EQ(states.count(), 1);
    EXPECT_TRUE(states.takeFirst().at(0).toBool());
    // Going back to the loaded value 3 reports the page as unmodified. takeFirst() emptied the spy
    // before, so the count is 1 again and not 2.
    count->setValue(3);
    ASSERT_EQ(states.count(), 1);
    EXPECT_FALSE(states.takeFirst().at(0).toBool());

    // clicked() stands for toggled(bool), so only the user's change is looked at.
    online->setChecked(false);
    EXPECT_TRUE(states.isEmpty());
    // Ticked again, so that the key press below is a real change from the loaded state and not a
    // return to it.
    online->setChecked(true);
    online->setFocus();
    QTest::keyClick(online, Qt::Key_Space);
    EXPECT_FALSE(online->isChecked());
    ASSERT_EQ(states.count(), 1);
    EXPECT_TRUE(states.takeFirst().at(0).toBool());
}

TEST(SettingsBinding, SaysSoWhenNoSignalWouldTellOfAChange)
{
    Page page;
    // QWidget's toolTip has no notify signal.
    const QStringList silent = warningsOf([&] {
        page.bind(page.place(new QWidget), "Tip", {.property = "toolTip"});
        page.bind(page.place(new QWidget), "Missing", {.property = "nonesuch"});
    });
    ASSERT_EQ(silent.size(), 2);
    EXPECT_THAT(silent[0].toStdString(), testing::HasSubstr("no notify signal"));
    EXPECT_THAT(silent[1].toStdString(), testing::HasSubstr("no property nonesuch"));

    // A named signal need not belong to the property. The new tooltip alone reports nothing; only
    // the title change makes the page compare the tooltip, hence a single report.
    auto *titled = page.place(new QWidget);
    EXPECT_TRUE(warningsOf([&] {
                    page.bind(
                        titled, "Tip",
                        {.property = "toolTip",
                         .changeSignal = QMetaMethod::fromSignal(&QWidget::windowTitleChanged)});
                }).isEmpty());
    QSignalSpy states(&page, &OptionsPage::modificationStateChanged);
    titled->setToolTip("Changed");
    titled->setWindowTitle("Changed");
    ASSERT_EQ(states.count(), 1);
    EXPECT_TRUE(states.at(0).at(0).toBool());
}

} // namespace
