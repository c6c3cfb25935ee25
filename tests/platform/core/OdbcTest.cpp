/*
 * Holds the list of data source names to the file that ODBCINI names, in that file's order.
 */
#include "platform/core/Odbc.h"
#include "support/TestSupport.h"

#include <malloc.h>

using namespace vuxtest;

namespace {

qsizetype heapInUse()
{
    return qsizetype(mallinfo2().uordblks);
}

TEST(DataSources, AreReadOnceAndAgainWhenTheirFileChanges)
{
    const QString file = qEnvironmentVariable("ODBCINI");
    writeFile(file, "[Town Plan]\nDriver=none\n");
    EXPECT_EQ(QVUXGetAllDSN(), QStringList{"Town Plan"});

    // unixODBC keeps memory for good on every reading: asking as often as prompts do costs none.
    for (int i = 0; i < 50; ++i)
        QVUXGetAllDSN();
    // Measured after fifty calls, so that what the first readings allocate for good is not
    // counted.
    const qsizetype before = heapInUse();
    for (int i = 0; i < 250; ++i)
        QVUXGetAllDSN();
    // 4096 bytes over 250 calls leaves about 16 a call.
    EXPECT_LT(heapInUse() - before, 4096);

    writeFile(file, "[Town Plan]\nDriver=none\n[Parcels]\nDriver=none\n");
    EXPECT_EQ(QVUXGetAllDSN(), QStringList({"Town Plan", "Parcels"}));
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(QVUXGetAllDSN(), QStringList());
}

} // namespace
