// The baseline of the whole-process benchmark: ten rows with Qt alone.

#include "SampleDialogs.h"

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    const sample::OnFirstPaint report(sample::printPeakMemory);
    sample::runHandWritten(10);
}
