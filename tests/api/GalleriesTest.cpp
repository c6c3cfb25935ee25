/*
 * Opens the coordinate system and transformation galleries through their API functions and checks
 * what the caller gets back. A handler is registered with expectModal before the call that opens
 * the dialog, and the return value and the string passed in are checked after it.
 */
#include "api/Galleries.h"
#include "platform/coordsys/gallery/QVUXCoordSysGallery.h"
#include "platform/core/QVUXString.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace vuxtest;

TEST(Galleries, HandsBackThePickedCoordinateSystemOnlyWhenAccepted)
{
    // One string serves both rounds. Escape comes first and must leave LL83 in it, which is what
    // the second gallery then has to show as selected.
    QVUXString coordSys(QString("LL83"));
    for (const bool accept : {false, true}) {
        expectModal<QVUXCoordSysGallery>([accept](QVUXCoordSysGallery &gallery) {
            EXPECT_EQ(gallery.selectedCoordSys(), "LL83");
            typeText(gallery.focusWidget(), "epsg:3857");
            QTest::keyClick(gallery.focusWidget(), accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(showCoordSysGallery(coordSys, 0), accept ? 1 : 0);
        EXPECT_STREQ(coordSys.data(), accept ? "EPSG:3857" : "LL83");
    }
}

TEST(Galleries, HandsBackADefinitionThatTheListLacksUnchanged)
{
    // Both definitions are accepted without a pick, so the gallery must keep text it has no entry
    // for.
    for (const char *definition :
         {"+proj=longlat +ellps=GRS80 +no_defs", "urn:ogc:def:crs:EPSG::999999"}) {
        QVUXString coordSys{QString::fromUtf8(definition)};
        expectModal<QVUXCoordSysGallery>([](QVUXCoordSysGallery &gallery) { clickOk(gallery); });
        EXPECT_EQ(showCoordSysGallery(coordSys, 0), 1);
        EXPECT_STREQ(coordSys.data(), definition);
    }
}

TEST(Galleries, OffersNoChoiceWhenBrowsing)
{
    for (const auto browse : {browseCoordSysGallery, browseTransformationsGallery}) {
        expectModal([](QDialog &gallery) {
            EXPECT_EQ(child<QDialogButtonBox>(gallery)->button(QDialogButtonBox::Ok), nullptr);
        });
        browse(0);
    }
}
