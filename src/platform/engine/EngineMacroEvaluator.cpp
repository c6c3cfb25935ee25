// The session's macro evaluator: the engine runs the script, with the name as an argument.

#include "platform/core/Session.h"
#include "platform/engine/Programs.h"

#include <QProcess>

namespace {

constexpr int kTimeoutMilliseconds = 10000;

class EngineMacroEvaluator final : public IVUXMacroEvaluator
{
public:
    QString validateName(const QString &scriptPath, const QString &name, bool firstRound) override
    {
        QProcess engine;
        engine.setProcessChannelMode(QProcess::SeparateChannels);
        engine.start(QVUXEnginePath(), {"VALIDATE_NAME", scriptPath, name,
                                        firstRound ? QStringLiteral("yes") : QStringLiteral("no")});
        if (!engine.waitForFinished(kTimeoutMilliseconds)
            || engine.exitStatus() != QProcess::NormalExit || engine.exitCode() != 0) {
            engine.kill();
            engine.waitForFinished();
            return name;
        }
        // What the script prints itself comes before the answer, which is the last line.
        QString output = QString::fromUtf8(engine.readAllStandardOutput());
        if (output.endsWith(u'\n'))
            output.chop(1);
        return output.section(u'\n', -1);
    }
};

const bool registered = [] {
    IVUXSession::setMacroEvaluatorFactory(
        []() -> IVUXMacroEvaluator * { return new EngineMacroEvaluator; });
    return true;
}();

} // namespace
