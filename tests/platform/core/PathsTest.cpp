#include "platform/core/Paths.h"
#include "support/TestSupport.h"

// Blanks are part of a name; a run of separators names the same file as one, "//" at the start too.
TEST(Paths, CleaningFoldsRunsOfSeparatorsOutsideWebAddressesAndKeepsBlanks)
{
    EXPECT_EQ(QVUXCleanupPaths({" /data//roads///a.csv ", "a/b/", "//", "", "x///", "//srv/a "}),
              (QStringList{" /data/roads/a.csv ", "a/b/", "/", "", "x/", "/srv/a "}));
    EXPECT_EQ(QVUXCleanupPaths({" https://host//a//b "}), (QStringList{" https://host//a//b "}));
}
