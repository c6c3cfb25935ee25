/*
 * Drives the generator button of the XQuery editor through the dialogs a user would meet: the form
 * for the options, the chooser for a top level element, the progress dialog and the error message.
 * A test first registers what it expects of each coming dialog, in the order in which they appear,
 * and then clicks. The click returns when those dialogs have closed, so the result can be checked
 * on the next line. Expectations nest, because the code dialog is itself one of them and the
 * test's own steps run inside its callback.
 */
#include "editors/EditorFixture.h"
#include "editors/xquery/XmlSampleGeneratorButton.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/LoopbackHttpServer.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QThread>
#include <QTreeView>

#include <atomic>

using namespace vuxtest;

namespace {

// Two top level elements and no path leave the root open, which is what brings up the chooser. A
// chosen road has one xs:int attribute and no content.
constexpr char kTwoRoots[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="road">
    <xs:complexType><xs:attribute name="lanes" type="xs:int"/></xs:complexType>
  </xs:element>
  <xs:element name="bridge" type="xs:string"/>
</xs:schema>
)";

class SampleGenerator : public EditorFixture
{
protected:
    void SetUp() override { schema = writeFile("roads.xsd", kTwoRoots); }

    /// Opens the XQuery editor, runs `use` in it, and accepts it.
    void inEditor(const std::function<void(QVUXCodeDialog &)> &use)
    {
        QVUXParameter &widget = open({"GUI TEXT_EDIT_XQUERY P SAMPLE_GENERATOR Query"});
        expectModal<QVUXCodeDialog>([&](QVUXCodeDialog &dialog) {
            dialog.codeEditor()->setText("old text");
            use(dialog);
            clickOk(dialog);
        });
        click(widget.browseButton());
    }

    static void generate(QVUXCodeDialog &dialog)
    {
        click(child<QAbstractButton>(dialog, "GenerateXmlSample"));
    }

    static QString valueOf(QVUXQueryDialog &form, const QString &name)
    {
        return form.query()->parameterByName(name)->value();
    }

    /// Expects the generator's form; fills in the schema when it is given, and accepts.
    void expectForm(const QString &typedSchema,
                    const std::function<void(QVUXQueryDialog &)> &check = {})
    {
        // Captures by copy, since the callback runs when the form opens, after expectForm has
        // returned and its arguments are gone.
        expectModal<QVUXQueryDialog>([=](QVUXQueryDialog &form) {
            EXPECT_EQ(form.windowTitle(), "XMLTemplateGenerator Parameters");
            if (check)
                check(form);
            // Null means leave the field alone, which an argument of {} gives; an empty string
            // that is not null would still be typed.
            if (!typedSchema.isNull())
                typeText(form.parameterNamed("SCHEMA_LOCATION")->lineEdit(), typedSchema);
            screenshot(form);
            clickOk(form);
        });
    }

    static void choose(QVUXDialog &chooser, const QString &name)
    {
        QTreeView *view = child<QVUXSelectionWidget>(chooser)->view();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            // The rectangle is in viewport coordinates and the viewport takes the mouse events, so
            // the click goes there. A name that matches no row clicks nothing.
            if (index.data().toString() == name)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  view->visualRect(index).center());
        }
    }

    QString schema;
};

} // namespace

TEST_F(SampleGenerator, FirstFormOffersTheDefaultsAndTheSampleReplacesTheText)
{
    const QString single = writeFile("bridge.xsd", R"(<xs:schema
        xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="bridge" type="xs:int"/>
        </xs:schema>)");
    inEditor([&](QVUXCodeDialog &dialog) {
        expectForm(single, [](QVUXQueryDialog &form) {
            EXPECT_EQ(valueOf(form, "SCHEMA_LOCATION"), "");
            EXPECT_EQ(valueOf(form, "PATH_TO_ELEMENT"), "");
            EXPECT_EQ(valueOf(form, "NAMES_TO_EXCLUDE"), "");
            QStringList options;
            for (const char *name :
                 {"GENERATE_OPTIONAL_ATTRIBUTES", "GENERATE_OPTIONAL_ELEMENTS",
                  "SUBSTITUTION_GROUP_OPTIONS", "CHOICE_OPTIONS", "GENERATE_COMMENTS"})
                options.append(valueOf(form, QLatin1String(name)));
            EXPECT_EQ(options, (QStringList{"YES", "YES", "FIRST", "FIRST", "YES"}));
        });
        generate(dialog);
        EXPECT_EQ(dialog.codeEditor()->text(), "<bridge>0</bridge>");
        // One undo brings back the whole old text, so the sample went in as a single step; redo
        // then restores it for the value checked after accepting.
        dialog.codeEditor()->textEdit()->undo();
        EXPECT_EQ(dialog.codeEditor()->text(), "old text");
        dialog.codeEditor()->textEdit()->redo();
    });
    EXPECT_EQ(parameter().displayValueString(), "<bridge>0</bridge>");
}

TEST_F(SampleGenerator, AChosenElementIsFilledInAndTheFormKeepsWhatWasTyped)
{
    inEditor([&](QVUXCodeDialog &dialog) {
        // Three dialogs follow one click: the form, the chooser because the schema has two roots,
        // and the form again with the chosen path filled in.
        expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) {
            typeText(form.parameterNamed("SCHEMA_LOCATION")->lineEdit(), schema);
            typeText(form.parameterNamed("NAMES_TO_EXCLUDE")->lineEdit(), "width");
            clickOk(form);
        });
        expectModal<QVUXDialog>([](QVUXDialog &chooser) {
            EXPECT_EQ(chooser.windowTitle(), "Select an Element to Generate");
            EXPECT_TRUE(child<QLabel>(chooser)->text().contains("more than one top level element"));
            screenshot(chooser);
            choose(chooser, "road");
            clickOk(chooser);
        });
        // {} types nothing, so the schema and the excluded name seen here are those carried over
        // from the first form.
        expectForm({}, [&](QVUXQueryDialog &form) {
            EXPECT_EQ(valueOf(form, "PATH_TO_ELEMENT"), "/road");
            EXPECT_EQ(valueOf(form, "SCHEMA_LOCATION"), schema);
            EXPECT_EQ(valueOf(form, "NAMES_TO_EXCLUDE"), "width");
        });
        generate(dialog);
        EXPECT_EQ(dialog.codeEditor()->text(), R"(<road lanes="0"/>)");
    });
}

TEST_F(SampleGenerator, CancellingTheChoiceAndTheFormLeavesTheText)
{
    inEditor([&](QVUXCodeDialog &dialog) {
        expectForm(schema);
        // Cancelling the chooser leads back to the form, with the path still empty and the schema
        // kept; cancelling that form ends the run.
        expectModal<QVUXDialog>(clickCancel);
        expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) {
            EXPECT_EQ(valueOf(form, "PATH_TO_ELEMENT"), "");
            EXPECT_EQ(valueOf(form, "SCHEMA_LOCATION"), schema);
            clickCancel(form);
        });
        generate(dialog);
        EXPECT_EQ(dialog.codeEditor()->text(), "old text");
    });
}

TEST_F(SampleGenerator, AFailureIsReportedAndLogged)
{
    allowWarning("could not be generated");
    inEditor([&](QVUXCodeDialog &dialog) {
        // The tag is never closed, so parsing fails. The message box stays general, while the log
        // names the file and the cause.
        expectForm(writeFile("broken.xsd", "<xs:schema"));
        expectMessage("An error occurred while generating XML.");
        generate(dialog);
        EXPECT_EQ(dialog.codeEditor()->text(), "old text");
    });
    EXPECT_TRUE(loggedText().contains("broken.xsd is not well-formed"));
}

TEST_F(SampleGenerator, TheButtonDoesNothingOutsideACodeDialog)
{
    open({"GUI TEXT_EDIT_XQUERY P SAMPLE_GENERATOR%VUX_INLINE Query"});
    // The inline editor sits in the view itself, with no QVUXCodeDialog around it, so the click
    // finds no dialog to work for and the value stays as it was.
    auto *generator = child<QAbstractButton>(*view, "GenerateXmlSample");
    click(generator);
    EXPECT_EQ(parameter().displayValueString(), "");
}

TEST_F(SampleGenerator, CancelEndsTheWorkBeforeTheEditorIsBackAndKeepsTheText)
{
    // Work that goes on until it is told to stop, as an endless schema would.
    std::atomic_bool ran = false;
    // Atomic, so that the test can read what the sampler wrote even when it ran on another thread.
    std::atomic_bool ended = false;
    XmlSampleGeneratorButton::setSampler(
        [&](const XmlSampleOptions &, const XsdSampler::Fetch &, const XsdSampler::Stop &stop) {
            ran = true;
            // Nothing but stop() ends this loop, so a cancel that did not reach the sampler would
            // hang the test rather than pass it.
            while (!stop())
                QThread::msleep(1);
            ended = true;
            return XmlSample{.outcome = XmlSample::Outcome::Cancelled};
        });
    // The sampler is set for the class, not for one button, so it has to be put back however the
    // test ends.
    const auto restore = qScopeGuard([] { XmlSampleGeneratorButton::setSampler({}); });
    ModalDriver::instance().setIgnored("QVUXProgressDialog", false);
    inEditor([&](QVUXCodeDialog &dialog) {
        expectForm(schema);
        expectModal<QDialog>([](QDialog &progress) {
            EXPECT_EQ(progress.windowTitle(), "Generate XML");
            screenshot(progress);
            clickCancel(progress);
        });
        generate(dialog);
        EXPECT_TRUE(ran);
        // Read straight after the click with no waiting: the sampler must have returned before
        // generate() did.
        EXPECT_TRUE(ended);
        EXPECT_EQ(dialog.codeEditor()->text(), "old text");
    });
}

TEST_F(SampleGenerator, ASchemaIsReadFromAWebAddress)
{
    LoopbackHttpServer server;
    server.route("/schemas/bridge.xsd", {.body = R"(<xs:schema
        xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:include schemaLocation="span.xsd"/>
        <xs:element name="bridge" type="Span"/></xs:schema>)"});
    // Found relative to the including schema, in the same folder. Its lower bound of 5 lifts the
    // sample above the 0 that a plain xs:int gives.
    server.route("/schemas/span.xsd", {.body = R"(<xs:schema
        xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:simpleType name="Span">
        <xs:restriction base="xs:int"><xs:minInclusive value="5"/></xs:restriction>
        </xs:simpleType></xs:schema>)"});
    inEditor([&](QVUXCodeDialog &dialog) {
        expectForm(server.url("/schemas/bridge.xsd"));
        generate(dialog);
        EXPECT_EQ(dialog.codeEditor()->text(), "<bridge>5</bridge>");

        allowWarning("could not be generated");
        expectForm(server.url("/schemas/missing.xsd"));
        expectMessage("An error occurred while generating XML.");
        generate(dialog);
    });
    EXPECT_EQ(server.requests("/schemas/span.xsd").size(), 1);
    EXPECT_TRUE(loggedText().contains("missing.xsd"));
}
