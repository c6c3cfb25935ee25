// The baseline of the long form's memory: the hand-written dialog of the rows that the first
// argument names, which does what the second says once painted ("ok" or "page").

#include "prompt/Interactions.h"

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    const auto interaction =
        sample::interactionNamed(QString::fromLocal8Bit(argc > 2 ? argv[2] : ""));
    {
        const sample::OnFirstPaint act(
            [&](QDialog &dialog) { sample::interact(dialog, interaction); });
        sample::runHandWrittenForValues(sample::rowsToShow(argc, argv));
    }
}
