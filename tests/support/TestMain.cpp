#include "support/ModalDriver.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/core/Application.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXThemeSettings.h"
#include "platform/formats/FormatUtil.h"

#include <QApplication>
#include <QDir>
#include <QMutex>

namespace vuxtest {

namespace {

ScratchEnvironment *environment = nullptr;

QMutex allowedWarningsMutex;
// The offscreen platform remarks on each window feature that it lacks.
const QStringList kAlwaysAllowedWarnings = {"This plugin does not support"};
QStringList allowedWarnings = kAlwaysAllowedWarnings;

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

/// Starts each test as a process of its own would start it, and ends it without leaving anything
/// for the next one to trip on.
class FreshState : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override
    {
        const bool isFirst = environment->isFresh();
        environment->renew();
        {
            const QMutexLocker lock(&allowedWarningsMutex);
            allowedWarnings = kAlwaysAllowedWarnings;
        }
        // What the process keeps of the last test's folders and log. The first test finds none,
        // and it may choose by its settings where the connections are stored.
        if (isFirst)
            return;
        QVUXLogManager::instance()->forgetRecentLines();
        // The hub of the last test has gone with it, and so have its formats; the installed ones
        // are read again from this test's folders.
        ui::param::model::FormatUtil::instance()->setRemoteFormats({});
        QVUXNamedConnectionMgr::instance()->setNamedConnectionDatabase({}, {});
    }

    void OnTestEnd(const testing::TestInfo &) override
    {
        settle();
        ModalDriver::instance().finishTest();
        environment->restoreVariables();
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

    vuxtest::ScratchEnvironment environment;
    vuxtest::environment = &environment;

    QApplication application(argc, argv);
    initQApp(false);
    if (qEnvironmentVariableIsSet("VUX_TEST_DARK"))
        QVUXThemeSettings::applyDarkTheme();

    qInstallMessageHandler(vuxtest::failOnWarning);
    vuxtest::ModalDriver::instance();
    testing::UnitTest::GetInstance()->listeners().Append(new vuxtest::FreshState);
    const int result = RUN_ALL_TESTS();
    qInstallMessageHandler(nullptr);
    return result;
}
