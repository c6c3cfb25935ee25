#include "vux/engine/Engine.h"
#include "vux/engine/HostWatch.h"
#include "vux/engine/Utf8Codec.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <clocale>
#include <csignal>
#include <cstdlib>

namespace {

constexpr char kRegularExpressionJit[] = "QT_ENABLE_REGEXP_JIT";

/// Runs before the static objects of the program, which already decode file names.
__attribute__((constructor(101))) void prepareQt()
{
    // GDAL takes file names as UTF-8 whatever the locale, and so must everything else here.
    QTextCodec::setCodecForLocale(new vuxengine::Utf8Codec);

    // A pattern here matches a few lines of a mapping file or a few values a feature. Compiled to
    // machine code, it would cost the compiler's code and its buffers, more than it saves. Qt
    // reads the setting at its first match; the programs that a run starts get it as it was.
    if (!qEnvironmentVariableIsSet(kRegularExpressionJit)) {
        qputenv(kRegularExpressionJit, "0");
        QRegularExpression("a").match("a");
        qunsetenv(kRegularExpressionJit);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const vuxengine::Host host = vuxengine::followHost();
    if (host == vuxengine::Host::Gone)
        return EXIT_FAILURE;

    // A file that would outgrow the user's limit is a write that fails, and the run says so.
    std::signal(SIGXFSZ, SIG_IGN);
    const QCoreApplication application(argc, argv);
    // The application takes the user's locale. What the engine reads, writes and logs must not
    // follow it: numbers keep their point, and names compare without case as in English (in
    // Turkish "I" is no capital of "i", and drivers would miss their own options). File names
    // stay UTF-8 through the codec set up above.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());

    return vuxengine::Engine(host == vuxengine::Host::Watching)
        .execute(application.arguments().mid(1));
}
