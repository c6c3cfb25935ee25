#include "support/ModalDriver.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "platform/core/Application.h"
#include "platform/core/QVUXThemeSettings.h"

#include <QApplication>
#include <QDir>
#include <QMutex>

namespace vuxtest {

namespace {

const ScratchEnvironment *environment = nullptr;

QMutex allowedWarningsMutex;
// The offscreen platform remarks on each window feature that it lacks.
QStringList allowedWarnings = {"This plugin does not support"};

void failOnWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QMutexLocker lock(&allowedWarningsMutex);
    if (std::ranges::any_of(allowedWarnings, [&](auto &text) { return message.contains(text); }))
        return;
    if (type == QtDebugMsg || type == QtInfoMsg || qstrcmp(context.category, "vux") == 0)
        std::cerr << message << '\n';
    else
        ADD_FAILURE() << "Qt warning: " << message;
}

class EndOfTest : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo &) override
    {
        settle();
        ModalDriver::instance().finishTest();
    }
};

} // namespace

QString scratchPath(const QString &name)
{
    const QDir folder(environment->path("files"));
    folder.mkpath(".");
    return name.isEmpty() ? folder.path() : folder.filePath(name);
}

void allowWarning(const QString &text)
{
    const QMutexLocker lock(&allowedWarningsMutex);
    allowedWarnings.append(text);
}

} // namespace vuxtest

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const vuxtest::ScratchEnvironment environment;
    vuxtest::environment = &environment;

    QApplication application(argc, argv);
    initQApp(false);
    if (qEnvironmentVariableIsSet("VUX_TEST_DARK"))
        QVUXThemeSettings::applyDarkTheme();

    qInstallMessageHandler(vuxtest::failOnWarning);
    vuxtest::ModalDriver::instance();
    testing::UnitTest::GetInstance()->listeners().Append(new vuxtest::EndOfTest);
    const int result = RUN_ALL_TESTS();
    qInstallMessageHandler(nullptr);
    return result;
}
