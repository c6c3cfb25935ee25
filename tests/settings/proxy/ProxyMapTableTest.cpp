#include "platform/core/Passwords.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "settings/proxy/QVUXNetworkProxyDlg.h"
#include "settings/proxy/QVUXNetworkProxyWidget.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace vuxtest;

namespace {

const QString kTwoEntries = "http://a.example,http://proxy.example,3128,false,,,Basic,"
                            "http://b.example,,0,false,,,Basic";

enum Column { Url, Proxy, Authentication };

struct MapFixture
{
    QVUXNetworkProxyWidget widget;
    QAbstractItemModel *model = nullptr;

    explicit MapFixture(const QString &text)
    {
        widget.setProperty("text", text);
        widget.loadProxyTable();
        model = widget.table()->tableView()->model();
        show(widget);
    }

    QString text() const { return widget.property("text").toString(); }
    QModelIndex cell(int row, int column) const { return model->index(row, column); }
    /// What an editor of the cell commits.
    void edit(int row, int column, const QString &value)
    {
        model->setData(cell(row, column), value, Qt::EditRole);
    }
    void select(int row) { widget.table()->tableView()->setCurrentIndex(cell(row, Url)); }
};

} // namespace

TEST(ProxyMapTable, ShowsTheStoredEntries)
{
    MapFixture map(kTwoEntries);
    QAbstractItemModelTester tester(map.model,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(map.model->rowCount(), 2);
    EXPECT_EQ(map.cell(0, Proxy).data().toString(), "http://proxy.example:3128");
    EXPECT_TRUE(map.cell(0, Authentication).flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(map.cell(1, Authentication).flags() & Qt::ItemIsEnabled);
    screenshot(map.widget);
}

TEST(ProxyMapTable, RefusesAMapOfBrokenEntriesAndKeepsIt)
{
    const QString broken = kTwoEntries.section(',', 0, 12);
    expectMessage("Unable to load Proxy for URLS.");
    MapFixture map(broken);
    EXPECT_EQ(map.model->rowCount(), 0);
    EXPECT_EQ(map.text(), broken);
}

TEST(ProxyMapTable, AnEntryAddedToAnUnreadableMapIsKept)
{
    expectMessage("Unable to load Proxy for URLS.");
    MapFixture map(kTwoEntries.section(',', 0, 12));
    expectModal<QVUXNetworkProxyDlg>([](QVUXNetworkProxyDlg &dialog) {
        typeText(child<QVUXLineEdit>(dialog, "sourceUrl"), "c.example");
        clickOk(dialog);
    });
    click(child<QAbstractButton>(map.widget, "addRow"));
    EXPECT_EQ(map.text(), "http://c.example,,0,false,,,Basic");
    map.widget.loadProxyTable();
    ASSERT_EQ(map.model->rowCount(), 1);
    EXPECT_EQ(map.cell(0, Url).data().toString(), "http://c.example");
}

TEST(ProxyMapTable, SplitsATypedProxyIntoAddressAndPort)
{
    const struct
    {
        QString typed;
        QString proxy;
        QString port;
    } cases[] = {
        {"cache.example:8080", "cache.example", "8080"},
        {"https://cache.example", "https://cache.example", "0"},
        {"cache.example:81ab", "cache.example", "81"},
        {"socks5://cache.example", "socks5://cache.example", "0"},
        {"socks5://cache.example:1080", "socks5://cache.example", "1080"},
    };
    for (const auto &item : cases) {
        MapFixture map(kTwoEntries);
        QSignalSpy modified(&map.widget, &QVUXNetworkProxyWidget::proxyTableModified);
        map.edit(1, Proxy, item.typed);
        const QStringList fields = map.text().split(',');
        EXPECT_EQ(fields[8], item.proxy) << item.typed;
        EXPECT_EQ(fields[9], item.port) << item.typed;
        EXPECT_EQ(modified.count(), 1);
        EXPECT_TRUE(map.cell(1, Authentication).flags() & Qt::ItemIsEnabled);
    }
}

TEST(ProxyMapTable, ABadProxyLeavesTheEntryWithoutOne)
{
    for (const QString &typed : QStringList{"<Proxy URL>", ":8080"}) {
        MapFixture map(kTwoEntries.section(',', 0, 2) + ",true,,,Basic");
        expectMessage("Must specify a valid URL.");
        map.edit(0, Proxy, typed);
        EXPECT_EQ(map.text(), "http://a.example,,0,false,,,Basic") << typed;
        EXPECT_FALSE(map.cell(0, Authentication).flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(map.cell(0, Authentication).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    }
}

TEST(ProxyMapTable, RefusesAnEmptyOrTakenSourceAddress)
{
    MapFixture map(kTwoEntries);
    expectMessage("Source URL must be unique.");
    map.edit(1, Url, "http://a.example");
    expectMessage("Must specify a valid URL.");
    map.edit(1, Url, "");
    EXPECT_EQ(map.cell(1, Url).data().toString(), "http://b.example");
    EXPECT_EQ(map.text(), kTwoEntries);

    map.edit(1, Url, "http://c.example");
    EXPECT_EQ(map.text(), QString(kTwoEntries).replace("b.example", "c.example"));
}

TEST(ProxyMapTable, DeletesExactlyTheCurrentEntry)
{
    MapFixture map(kTwoEntries + ",http://c.example,,0,false,,,Basic");
    map.select(1);
    click(child<QAbstractButton>(map.widget, "removeRows"));
    EXPECT_EQ(map.text(), kTwoEntries.section(',', 0, 6) + ",http://c.example,,0,false,,,Basic");
    EXPECT_EQ(map.model->rowCount(), 2);
    EXPECT_EQ(map.cell(1, Url).data().toString(), "http://c.example");
}

TEST(ProxyMapTable, TickingAuthenticationAsksForTheLogin)
{
    MapFixture map(kTwoEntries);
    expectModal<QVUXNetworkProxyDlg>([](QVUXNetworkProxyDlg &dialog) {
        EXPECT_TRUE(waitUntil([&] { return dialog.focusWidget() == dialog.userNameEdit(); }));
        clickCancel(dialog);
    });
    map.model->setData(map.cell(0, Authentication), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(map.text().split(',')[3], "true");

    map.model->setData(map.cell(0, Authentication), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(map.text(), kTwoEntries);
}

TEST(ProxyMapTable, AddsAndEditsEntriesThroughTheDialog)
{
    MapFixture map(kTwoEntries);
    QSignalSpy modified(&map.widget, &QVUXNetworkProxyWidget::proxyTableModified);
    expectModal<QVUXNetworkProxyDlg>([](QVUXNetworkProxyDlg &dialog) {
        typeText(child<QVUXLineEdit>(dialog, "sourceUrl"), "a.example");
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        typeText(child<QVUXLineEdit>(dialog, "sourceUrl"), "c.example");
        typeText(child<QVUXLineEdit>(dialog, "proxyUrl"), "cache.example:9000");
        clickOk(dialog);
    });
    map.select(0);
    click(child<QAbstractButton>(map.widget, "addRow"));
    ASSERT_EQ(map.model->rowCount(), 3);
    // Shown below the current row, stored last.
    EXPECT_EQ(map.cell(1, Url).data().toString(), "http://c.example");
    EXPECT_EQ(map.text(),
              kTwoEntries + ",http://c.example,http://cache.example,9000,false,,,Basic");

    expectModal<QVUXNetworkProxyDlg>([](QVUXNetworkProxyDlg &dialog) {
        typeText(child<QVUXLineEdit>(dialog, "proxyUrl"), "");
        clickOk(dialog);
    });
    map.select(1);
    click(child<QAbstractButton>(map.widget, "edit"));
    EXPECT_EQ(map.text(), kTwoEntries + ",http://c.example,,9000,false,,,Basic");
    EXPECT_EQ(map.cell(1, Proxy).data().toString(), "");
    EXPECT_FALSE(map.cell(1, Authentication).flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(modified.count(), 2);
}
