// The subject of the whole-process benchmark: a host that prompts for ten rows.

#include "SampleDialogs.h"

#include "api/DialogApi.h"
#include "api/ParameterPrompt.h"

int main(int argc, char **argv)
{
    initDialogs("", argc, argv, nullptr);
    {
        const sample::OnFirstPaint report(sample::printPeakMemory);
        QString text = sample::definition(10);
        parameterPrompt(text, false, false, false, 0, nullptr, nullptr);
    }
    cleanupDialogs();
}
