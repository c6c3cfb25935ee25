// The baseline of the whole-process benchmarks: rows with Qt alone, ten unless the argument says.

#include "SampleDialogs.h"

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    const sample::OnFirstPaint report(sample::printPeakMemory);
    sample::runHandWritten(sample::rowsToShow(argc, argv));
}
