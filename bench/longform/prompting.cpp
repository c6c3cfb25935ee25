// A host that prompts for the rows that its first argument names and does what its second says
// once the form is painted ("ok" or "page"), whose memory bench_peak measures.

#include "prompt/Interactions.h"

#include "api/DialogApi.h"
#include "api/ParameterPrompt.h"

int main(int argc, char **argv)
{
    const int rows = sample::rowsToShow(argc, argv);
    const auto interaction =
        sample::interactionNamed(QString::fromLocal8Bit(argc > 2 ? argv[2] : ""));
    initDialogs("", argc, argv, nullptr);
    {
        const sample::OnFirstPaint act(
            [&](QDialog &dialog) { sample::interact(dialog, interaction); });
        QString text = sample::definition(rows);
        parameterPrompt(text, false, false, false, 0, nullptr, nullptr);
    }
    cleanupDialogs();
}
