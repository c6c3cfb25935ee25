/*
 * Checks the two ways a window tells the user to wait: a stack that switches between data, busy
 * message and error, and an overlay laid over an existing widget. Both are driven through their
 * state changes in one sequence, so each step starts from what the previous one left behind.
 */
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"
#include "platform/widgets/waiting/QVUXProgressOverlayer.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace vuxtest;

namespace {

TEST(LoadingStack, ShowsTheBusyMessageTheDataOrWhyThereIsNone)
{
    QWidget window;
    auto *stack = new QVUXLoadingStackWidget(&window);
    auto *table = new QTableView;
    stack->setLoadingWidget(table);
    (new QVBoxLayout(&window))->addWidget(stack);
    window.resize(360, 200);
    show(window);
    EXPECT_EQ(stack->currentWidget(), table);

    stack->loadStarted("Fetching data...");
    EXPECT_EQ(stack->message(), "Fetching data...");
    EXPECT_TRUE(stack->isBusy());
    EXPECT_TRUE(child<QProgressBar>(*stack)->isVisible());
    screenshot(window);

    // Messages may contain names from the data, so markup has to appear literally and not be
    // interpreted.
    stack->noDataLoaded("No <b>dataset</b>");
    EXPECT_EQ(stack->message(), "No <b>dataset</b>");
    EXPECT_FALSE(stack->isBusy());
    EXPECT_EQ(child<QLabel>(*stack, "message")->textFormat(), Qt::PlainText);

    // Returning to the data also clears the old message.
    stack->dataLoaded();
    EXPECT_EQ(stack->currentWidget(), table);
    EXPECT_TRUE(stack->message().isEmpty());

    auto *error = new QLabel("Failed to read tables.");
    stack->setErrorWidget(error);
    // Without a message, the registered error widget is shown.
    stack->noDataLoaded();
    EXPECT_EQ(stack->currentWidget(), error);
}

TEST(ProgressOverlay, CoversItsWidgetAsItResizesUntilHidden)
{
    QWidget window;
    auto *table = new QTableView(&window);
    (new QVBoxLayout(&window))->addWidget(table);
    window.resize(300, 200);
    show(window);

    QVUXProgressOverlayer overlay(table);
    EXPECT_FALSE(overlay.isOverlayShown());
    overlay.showOverlay("Finding available element names in dataset...", true);
    const auto *cover = child<QWidget>(*table, "progressOverlay");
    // The cover is a child of the table, so its geometry is in the table's coordinates and must
    // equal the table's rect().
    EXPECT_EQ(cover->geometry(), table->rect());
    EXPECT_TRUE(child<QProgressBar>(*cover)->isVisible());
    screenshot(window);

    window.resize(500, 400);
    // The layout resizes the table during event processing, and the cover follows from there.
    settle();
    EXPECT_EQ(cover->geometry(), table->rect());

    // The same cover is reused with a new text and without the bar, so the pointer taken above
    // stays valid.
    overlay.showOverlay("Dataset does not contain elements", false);
    EXPECT_EQ(overlay.text(), "Dataset does not contain elements");
    EXPECT_FALSE(child<QProgressBar>(*cover)->isVisible());
    overlay.hideOverlay();
    EXPECT_FALSE(overlay.isOverlayShown());
    EXPECT_TRUE(overlay.text().isEmpty());
}

TEST(ProgressOverlay, OutlivesItsWidget)
{
    auto *target = new QTableView;
    QVUXProgressOverlayer overlay(target);
    // The overlay must notice that its target is gone; showing it afterwards does nothing.
    delete target;
    overlay.showOverlay("Gone", true);
    EXPECT_FALSE(overlay.isOverlayShown());
}

} // namespace
