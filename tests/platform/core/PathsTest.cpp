#include "platform/core/Paths.h"
#include "support/TestSupport.h"

TEST(Paths, CleaningTrimsAndFoldsRunsOfSeparatorsOutsideWebAddresses)
{
    EXPECT_EQ(QVUXCleanupPaths({" /data//roads///a.csv ", "a/b/", "//", "", "x///"}),
              (QStringList{"/data/roads/a.csv", "a/b/", "/", "", "x/"}));
    EXPECT_EQ(QVUXCleanupPaths({" https://host//a//b "}), (QStringList{"https://host//a//b"}));
}
