// The subject of the whole-process benchmarks: a host that prompts for rows, ten unless the
// argument says.

#include "SampleDialogs.h"

#include "api/DialogApi.h"
#include "api/ParameterPrompt.h"

int main(int argc, char **argv)
{
    const int rows = sample::rowsToShow(argc, argv);
    initDialogs("", argc, argv, nullptr);
    {
        const sample::OnFirstPaint report(sample::printPeakMemory);
        QString text = sample::definition(rows);
        parameterPrompt(text, false, false, false, 0, nullptr, nullptr);
    }
    cleanupDialogs();
}
