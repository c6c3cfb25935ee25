/*
 * Operates the gallery of coordinate transformations through its widgets and reads the outcome
 * from the table, the selected name and the dialog's result. Pick mode starts from a list of
 * allowed names that a check box can lift, while Browse mode disregards such a list. The last test
 * opens two galleries in turn, because a column width set in the first has to reach the second.
 */
#include "formatdialogs/galleries/QVUXTransformationGallery.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace vuxtest;
using Mode = QVUXTransformationGallery::Mode;

namespace {

QStringList currentRow(const QTableView &view)
{
    // Without a current row the siblings are invalid indexes that give empty strings, so a missing
    // selection shows up as a failed comparison.
    QStringList cells;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        cells += view.currentIndex().siblingAtColumn(column).data().toString();
    return cells;
}

} // namespace

TEST(TransformationGallery, ListsTheAllowedNamesUntilAllAreAskedFor)
{
    const QString reversed = "NAD27 to WGS 84 (4) (Reversed)";
    // The name to preselect is in lower case and breaks off after "(4", yet the reversed entry has
    // to be found by it.
    QVUXTransformationGallery gallery(Mode::Pick, {reversed, "NAD27 to WGS 84 (1)"},
                                      "nad27 to wgs 84 (4", nullptr);
    show(gallery);
    auto *view = child<QTableView>(gallery);
    EXPECT_EQ(view->model()->rowCount(), 2);
    // For a reversed entry the two systems change places: the name says NAD27 to WGS 84, but the
    // row starts from World Geodetic System 1984.
    EXPECT_EQ(currentRow(*view).mid(0, 4), QStringList({reversed, "World Geodetic System 1984",
                                                        "North American Datum 1927", "1173"}));

    auto *filter = child<QLineEdit>(gallery, "Filter");
    // The key goes to the filter field but moves the row in the table. The selected row is already
    // the last of two, so the selection stays.
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(gallery.selectedTransformationName(), reversed);

    const int width = view->columnWidth(3);
    click(child<QCheckBox>(gallery, "ShowAll"));
    screenshot(gallery);
    EXPECT_GT(view->model()->rowCount(), 2000);
    EXPECT_EQ(gallery.selectedTransformationName(), reversed);
    EXPECT_EQ(view->columnWidth(3), width);
    // Among the full list the same key does move on. In text order "(40)" follows "(4)
    // (Reversed)", since ")" sorts before "0".
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_TRUE(gallery.selectedTransformationName().startsWith("NAD27 to WGS 84 (40)"))
        << "sorted by name";

    // The selected "(40)" is not an allowed name, so with the short list back the selection falls
    // to its first row.
    click(child<QCheckBox>(gallery, "ShowAll"));
    EXPECT_EQ(gallery.selectedTransformationName(), "NAD27 to WGS 84 (1)");

    typeText(filter, "no such thing");
    // The filter works with a delay after typing, hence the wait before the buttons are looked at.
    ASSERT_TRUE(waitUntil([view] { return view->model()->rowCount() == 0; }));
    EXPECT_FALSE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(gallery, "Properties")->isEnabled());
}

TEST(TransformationGallery, FiltersByAColumnAndShowsParameters)
{
    QVUXTransformationGallery gallery(Mode::Browse, {"ignored"}, {}, nullptr);
    show(gallery);
    EXPECT_FALSE(child<QCheckBox>(gallery, "ShowAll")->isEnabled());
    child<QLineEdit>(gallery, "Filter")->setText("1173");
    child<QComboBox>(gallery, "Column")->setCurrentText("EPSG");
    ASSERT_EQ(gallery.selectedTransformationName(), "NAD27 to WGS 84 (4)");

    // The handler has to be in place before the click, because the properties open as a modal
    // dialog.
    expectModal([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "NAD27 to WGS 84 (4) Properties");
        EXPECT_TRUE(
            child<QTextEdit>(dialog)->toPlainText().contains("X-axis translation: -8 metre"));
    });
    click(child<QPushButton>(gallery, "Properties"));

    // button() throws when the dialog has no such button: Browse offers Close in place of Ok.
    EXPECT_THROW(button(gallery, QDialogButtonBox::Ok), std::runtime_error);
    click(button(gallery, QDialogButtonBox::Close));
    EXPECT_FALSE(gallery.isVisible());
    EXPECT_EQ(gallery.result(), QDialog::Rejected);
}

TEST(TransformationGallery, ColumnsFitTheirHeadingsUntilTheUserSizesThem)
{
    QVUXTransformationGallery first(Mode::Pick, {"NAD27 to WGS 84 (1)"}, {}, nullptr);
    show(first);
    QHeaderView *header = child<QTableView>(first)->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
    EXPECT_GE(header->sectionSize(0), 300);
    header->resizeSection(3, 45);
    // The width has to be kept even though the dialog is left by rejecting it.
    first.reject();

    QVUXTransformationGallery next(Mode::Pick, {"NAD27 to WGS 84 (1)"}, {}, nullptr);
    show(next);
    EXPECT_EQ(child<QTableView>(next)->columnWidth(3), 45);
}
