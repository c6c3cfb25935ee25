/*
 * Checks the completion models and the completer on small in-memory lists and on CSV files written
 * for the test. The concatenating model has to follow sources that come and go, the cached-data
 * model reads its files in the background until it reports being done, and the completer is driven
 * through real key presses in its popup. Expected rows are compared as plain text lists, in order.
 */
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/completion/QVUXCachedDataModel.h"
#include "platform/widgets/completion/QVUXCompleter.h"
#include "platform/widgets/completion/QVUXConcatenateListsModel.h"
#include "platform/widgets/completion/QVUXSortedCachedDataProxyModel.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>

using namespace vuxtest;

namespace {

QStringList texts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts += model.index(row, 0).data().toString();
    return texts;
}

} // namespace

TEST(ConcatenateListsModel, FollowsItsSourcesAndKeepsTicksByText)
{
    QVUXConcatenateListsModel model;
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::Warning);
    QStandardItemModel choices;
    QStringListModel cached({"v10", "v9"});
    // The proxy orders by number within the text, so "v9" comes before "v10", which a plain string
    // comparison would reverse.
    auto sorted = std::make_unique<QVUXSortedCachedDataProxyModel>(&cached);
    model.appendSourceModel(&choices);
    model.insertSourceModel(0, sorted.get());
    model.setCheckable(true);
    choices.appendRow(new QStandardItem("a"));
    EXPECT_EQ(texts(model), QStringList({"v9", "v10", "a"}));

    // Row 2 is "a" now. Once the sorted source is destroyed "a" moves to row 0, so a tick kept by
    // row would be lost.
    model.setData(model.index(2), Qt::Checked, Qt::CheckStateRole);
    sorted.reset();
    EXPECT_EQ(texts(model), QStringList("a"));
    EXPECT_EQ(model.index(0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST(CachedDataModel, GathersTheDistinctValuesOfAllReadableCaches)
{
    // No file is written for "lost": an unreadable cache must neither stop the reading nor add a
    // value. The empty kind in row 2 of the first file is left out as well.
    const QVUXCachedDataModel::FeatureCaches caches{
        {"one", "CSV2", writeFile("one.csv", "id,kind\n1,road\n2,\n3,road\n")},
        {"lost", "CSV2", scratchPath("lost.csv")},
        {"two", "CSV2", writeFile("two.csv", "id,kind\n1,river\n2,road\n")}};
    QVUXCachedDataModel model(caches, "@Value(kind)");
    const QVUXSortedCachedDataProxyModel sorted(&model);
    const QSignalSpy finished(&model, &QVUXCachedDataModel::readingFinished);
    // Reading has not ended when the constructor returns, so the spy above is in place before the
    // signal can come.
    EXPECT_FALSE(model.isDone());

    ASSERT_TRUE(waitUntil([&model] { return model.isDone(); }));
    EXPECT_EQ(texts(sorted), QStringList({"river", "road"}));
    EXPECT_EQ(finished.size(), 1);
}

TEST(Completer, RanksEarlierPicksFirstAndNeverInsertsTheExtraRow)
{
    QStandardItemModel catalogue;
    for (const QString &name : QStringList{"WGS84 UTM", "UTM83", "LL84", "More..."})
        catalogue.appendRow(new QStandardItem(name));
    // "LL84" can match "utm" only through this search text, while the popup still shows its
    // display text.
    catalogue.item(2)->setData("not utm at all", ItemRole::SearchText);
    catalogue.item(3)->setData(true, ItemRole::AlwaysOffered);
    QLineEdit edit;
    auto *completer = new QVUXCompleter(&edit);
    completer->setCompletions(&catalogue, ItemRole::SearchText);
    completer->setLearningDictionary(QVUXCompleter::LearningDictionary::CoordSys);
    completer->setupLineEdit(&edit);
    show(edit);
    const QSignalSpy activated(completer, qOverload<const QString &>(&QCompleter::activated));
    const auto pick = [completer](int row) {
        completer->popup()->setCurrentIndex(completer->completionModel()->index(row, 0));
        QTest::keyClick(completer->popup(), Qt::Key_Return);
    };

    typeText(&edit, "utm");
    EXPECT_EQ(texts(*completer->completionModel()),
              QStringList({"UTM83", "WGS84 UTM", "LL84", "More..."}));
    pick(2);
    EXPECT_EQ(edit.text(), "LL84");

    typeText(&edit, "utm");
    EXPECT_EQ(texts(*completer->completionModel()).first(), "LL84");
    // Row 3 is "More...", which is offered without matching. Picking it leaves the typed text
    // alone, yet it is still reported through activated.
    pick(3);
    EXPECT_EQ(edit.text(), "utm");
    EXPECT_TRUE(activated == QList<QVariantList>({{"LL84"}, {"More..."}}));
}
