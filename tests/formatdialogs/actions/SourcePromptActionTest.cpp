/*
 * Triggers the actions that ask for a source dataset and checks what they report and what they
 * remember. An accepted dialog emits resultReady with format, dataset and directives, and the
 * answer becomes the default for the next trigger; a cancelled one emits nothing. The last test
 * replaces the global session by one that cannot make a dialog.
 */
#include "formatdialogs/actions/QVUXDisplaySourcePromptAction.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/readerwriter/QVUXFormatDialog.h"
#include "platform/core/Directives.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/Session.h"
#include "support/TestSupport.h"

#include <QSignalSpy>

using namespace vuxtest;

TEST(SourcePromptAction, ReportsTheAnswerAndOffersItNextTime)
{
    QVUXSettingsMgr::setValue("Log Debug Information", true);
    const QString path = writeFile("my data/a, b.csv", "a\n");
    QVUXOpenDatasetAction action;
    // The default format is empty, so the "CSV2" reported further down has to be found from the
    // dataset.
    action.setDefault({}, path);
    action.setDefaultDirectives({"X_FIELD", "east"});
    action.setTitle("Open");
    const QSignalSpy results(&action, &QVUXDisplaySourcePromptAction::resultReady);

    expectModal(clickCancel);
    action.trigger();
    EXPECT_EQ(results.size(), 0);
    // Name and value are separate entries, so one directive counts as two; cancelling leaves both
    // in place.
    EXPECT_EQ(action.defaultDirectives().size(), 2);

    expectModal<QVUXFormatDialog>([](QVUXFormatDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Open");
        EXPECT_EQ(dialog.helpContexts().last().first, "sg_open_dataset");
        clickOk(dialog);
    });
    action.trigger();
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0][0].toString(), "CSV2");
    EXPECT_EQ(results[0][1].toString(), path);
    const QStringList answer = QVUXFlattenDirectives(results[0][2].toStringList());
    EXPECT_EQ(QVUXGetDirectiveValue(answer, "X_FIELD"), "east");
    EXPECT_EQ(QVUXGetDirectiveValue(answer, "READER_META_ATTRIBUTES"), "vux_feature_type");
    EXPECT_TRUE(loggedText().contains("METAFILE = CSV2"));

    EXPECT_EQ(action.defaultFormat(), "CSV2");
    EXPECT_EQ(action.defaultDataset(), path);
    // The directives went out with the result and are not offered again, unlike the format and the
    // dataset.
    EXPECT_TRUE(action.defaultDirectives().isEmpty());
}

TEST(SourcePromptAction, AsksNothingWhenTheSessionHasNoDialog)
{
    struct : IVUXSession
    {
        QString homeFolder() const override { return {}; }
        VUX_Status createDialog(IVUXDialog *&) override
        {
            ++attempts;
            return VUX_Failure;
        }
        int attempts = 0;
    } session;
    QVUXSetSession(&session);
    allowWarning("Failed to create a VUX dialog");

    QVUXAddDatasetAction action;
    action.trigger();
    action.trigger();
    // A failure is not remembered: the second trigger asks the session again.
    EXPECT_EQ(session.attempts, 2);
    // The session is a local object, so the global pointer to it has to be cleared before it goes
    // out of scope.
    QVUXSetSession(nullptr);
}
