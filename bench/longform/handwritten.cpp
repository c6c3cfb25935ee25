// The baseline of the long form's memory: the hand-written dialog of the rows that the first
// argument names, which does what the second says once painted ("ok" or "page"), opened at the
// width and height that the third and fourth give.

#include "prompt/Interactions.h"

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const auto interaction = sample::interactionNamed(arguments.value(2));
    const QSize size(arguments.value(3).toInt(), arguments.value(4).toInt());
    {
        const sample::OnFirstPaint act(
            [&](QDialog &dialog) { sample::interact(dialog, interaction); });
        sample::runHandWrittenForValues(sample::rowsToShow(argc, argv), size);
    }
}
