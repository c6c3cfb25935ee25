/*
 * Checks the panels beside the XQuery editor: which sections and buttons a set of flags brings up,
 * and what text an entry inserts. inEditor opens the widget with the flags, hands it an optional
 * host callback and clicks its browse button; the test's lambda then runs inside the modal code
 * dialog, which is cancelled afterwards. The helpers find panels by object name and report an
 * insertion as one string with a bar at the cursor, so text and position are compared together.
 * Several tests loop over a table and open a new editor for each row.
 */
#include "editors/EditorFixture.h"
#include "editors/script/PanelInput.h"
#include "editors/xquery/ISubTemplateCallback.h"
#include "editors/xquery/TextEditXQuery.h"
#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"
#include "platform/widgets/controls/QVUXToolButton.h"

#include <QListView>
#include <QPlainTextEdit>
#include <QStandardItemModel>

using namespace vuxtest;

namespace {

QStringList rowTexts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data().toString());
    return texts;
}

// Several panels can share a name, as the function sections do; they come back in the order of the
// accordion. An item that is not a list view panel would give a null entry.
QList<QVUXListViewAccordionItem *> panelsNamed(const QVUXCodeEditor &editor, const QString &name)
{
    QList<QVUXListViewAccordionItem *> panels;
    for (QVUXAccordionItem *item : editor.accordionItems()) {
        if (item->objectName() == name)
            panels.append(qobject_cast<QVUXListViewAccordionItem *>(item));
    }
    return panels;
}

/// What the entry inserts into an empty editor: the text with a bar where the cursor stands.
QString inserted(QVUXCodeEditor &editor, QVUXListViewAccordionItem &panel, const QString &entry)
{
    // Starting from an empty editor, the cursor position is also the offset in the inserted text:
    // after has-attribute without braces it is 19, between the two quotes.
    editor.setText({});
    QListView *list = panel.listView();
    const int row = rowTexts(*list->model()).indexOf(entry);
    EXPECT_GE(row, 0) << entry;
    doubleClick(*list, list->model()->index(row, 0), editor);
    QString text = editor.text();
    return text.insert(editor.textEdit()->textCursor().position(), '|');
}

// Stands in for the host. The widget gets a plain pointer to it, so it must outlive the dialog;
// its lists may be changed between two openings.
struct Templates : ISubTemplateCallback
{
    QStringList subTemplateNames() override { return subTemplates; }
    QStringList geometryTemplateNames() override { return geometryTemplates; }

    QStringList subTemplates;
    QStringList geometryTemplates;
};

class XQueryEditor : public EditorFixture
{
protected:
    /// Opens the code editor of a query with `flags`, and runs `use` in it before cancelling.
    void inEditor(const QString &flags, const std::function<void(QVUXCodeDialog &)> &use,
                  ISubTemplateCallback *callback = nullptr)
    {
        auto &widget =
            dynamic_cast<TextEditXQuery &>(open({"GUI TEXT_EDIT_XQUERY P " + flags + " Query"}));
        // Set before the click, because the click opens the dialog and its panels depend on the
        // callback.
        widget.setSubTemplatesCallback(callback);
        expectModal<QVUXCodeDialog>([&](QVUXCodeDialog &dialog) {
            use(dialog);
            clickCancel(dialog);
        });
        click(widget.browseButton());
    }
};

} // namespace

TEST_F(XQueryEditor, FlagsChooseTheFunctionSectionsAndTheLanguage)
{
    using ContentsType = QVUXCodeEditor::ContentsType;
    // The sections hold one inner list for each xQuery panel, in their order. {} expects no panel,
    // while {{}} expects one panel with no rows, as for SAMPLE_GENERATOR, which brings a button
    // but no functions.
    const struct
    {
        QString flags;
        ContentsType contents;
        QList<QStringList> sections;
        bool generator;
    } cases[] = {
        {"\"\"", ContentsType::Xml, {}, false},
        {"SAMPLE_GENERATOR", ContentsType::Xml, {{}}, true},
        {"QUERY_FUNCTIONS%JSON_ATTRIBUTES",
         ContentsType::JavaScript,
         {{"get-attribute", "get-list-attribute", "get-json-attribute", "get-json-list-attribute",
           "has-attribute", "has-all-attributes", "has-any-attributes", "parameter-value"}},
         false},
        {"UPDATE_FUNCTIONS",
         ContentsType::Xml,
         {{"set-attribute", "set-list-attribute", "append-attribute", "append-list-attribute"}},
         false},
        {"GEOMETRY_FUNCTIONS%PROCESS_FUNCTIONS",
         ContentsType::Xml,
         {{"process-features", "process-template"},
          {"process-geometry", "process-parts", "process-points", "process-boundary"}},
         false},
    };
    // The sections do not follow the order of the flags: in the last row GEOMETRY_FUNCTIONS is
    // named first, yet the process section comes before the geometry one.
    for (const auto &each : cases) {
        inEditor(each.flags, [&](QVUXCodeDialog &dialog) {
            EXPECT_EQ(dialog.codeEditor()->contentsType(), each.contents) << each.flags;
            QList<QStringList> sections;
            for (const QVUXListViewAccordionItem *panel :
                 panelsNamed(*dialog.codeEditor(), "xQuery"))
                sections.append(rowTexts(*panel->model()));
            EXPECT_EQ(sections, each.sections) << each.flags;
            EXPECT_EQ(dialog.findChildren<QAbstractButton *>("GenerateXmlSample").size(),
                      each.generator ? 1 : 0)
                << each.flags;
        });
    }
}

TEST_F(XQueryEditor, FunctionsAreInsertedWithTheCursorInTheirFirstArgument)
{
    // Braces go around a call unless NO_BRACES is given. The cursor lands in the first argument
    // left empty, which for process-boundary is the line attribute of its conf element; a call
    // with nothing to fill in, such as get-x-coord, leaves it behind the closing brace.
    const struct
    {
        QString flags;
        QString entry;
        QString result;
    } cases[] = {
        {"QUERY_FUNCTIONS%NO_BRACES", "has-attribute", R"(vux:has-attribute("|"))"},
        {"QUERY_FUNCTIONS", "has-attribute", R"({vux:has-attribute("|")})"},
        {"QUERY_FUNCTIONS%GEOMETRY_FUNCTIONS", "get-x-coord", "{geom:get-x-coord()}|"},
        {"PROCESS_FUNCTIONS%GEOMETRY_FUNCTIONS", "process-parts", "{geom:process-parts(<conf/>)}|"},
        {"PROCESS_FUNCTIONS%GEOMETRY_FUNCTIONS", "process-boundary",
         R"({geom:process-boundary(<conf line="|" arc="" path=""/>)})"},
        {"PROCESS_FUNCTIONS%GEOMETRY_FUNCTIONS%NO_BRACES", "process-boundary",
         R"(geom:process-boundary(<conf line="|" arc="" path=""/>))"},
    };
    for (const auto &each : cases) {
        inEditor(each.flags, [&](QVUXCodeDialog &dialog) {
            // The geometry section comes last where two are shown, and the entries of those rows
            // are in it; with one section, last() is that one.
            QVUXListViewAccordionItem *panel = panelsNamed(*dialog.codeEditor(), "xQuery").last();
            EXPECT_EQ(inserted(*dialog.codeEditor(), *panel, each.entry), each.result)
                << each.flags;
        });
    }
}

TEST_F(XQueryEditor, AttributesAreReadByCallsThatNoNameCanBreakOutOf)
{
    context.attributes = QStringList{"road", "lanes{}.width", R"(a"b&c)"};
    // In an XQuery string literal a quote is written twice and an ampersand as an entity, so
    // neither can end the literal early or start an entity of its own. The attributes panel
    // appears with NO_BRACES alone too, without a function flag.
    const struct
    {
        QString flags;
        QString road;
        QString lanes;
        QString hostile;
    } cases[] = {
        {"QUERY_FUNCTIONS", R"({vux:get-attribute("road")}|)",
         R"({vux:get-list-attribute("lanes{}.width")}|)", R"({vux:get-attribute("a""b&amp;c")}|)"},
        {"NO_BRACES", R"(vux:get-attribute("road")|)",
         R"(vux:get-list-attribute("lanes{}.width")|)", R"(vux:get-attribute("a""b&amp;c")|)"},
    };
    for (const auto &each : cases) {
        inEditor(each.flags, [&](QVUXCodeDialog &dialog) {
            QVUXCodeEditor &editor = *dialog.codeEditor();
            QVUXListViewAccordionItem *attributes = panelsNamed(editor, "attributes").value(0);
            ASSERT_TRUE(attributes);
            EXPECT_EQ(inserted(editor, *attributes, "road"), each.road);
            EXPECT_EQ(inserted(editor, *attributes, R"(a"b&c)"), each.hostile);
            const QModelIndex list = attributes->listView()->model()->index(
                rowTexts(*attributes->model()).indexOf("lanes{}.width"), 0);
            // The list attribute is checked through the insertion made from its index instead of a
            // double click. The selection starts at the end of that text, hence the bar is simply
            // appended.
            const TextInsertion dragged = TextInsertion::fromIndex(list);
            EXPECT_EQ(dragged.text + '|', each.lanes);
            EXPECT_EQ(dragged.selectionStart, dragged.text.size());
        });
    }
}

TEST_F(XQueryEditor, HostTemplatesAreOfferedWhenTheHostHasSome)
{
    Templates templates;
    templates.subTemplates = QStringList{"Roads"};
    templates.geometryTemplates = QStringList{"<gml:Point/>"};
    inEditor(
        "PROCESS_FUNCTIONS",
        [&](QVUXCodeDialog &dialog) {
            QVUXCodeEditor &editor = *dialog.codeEditor();
            // A sub-template goes in as a call with its name quoted; a geometry template goes in
            // as it stands.
            EXPECT_EQ(inserted(editor, *panelsNamed(editor, "subTemplates").value(0), "Roads"),
                      R"({vux:process-features("Roads")}|)");
            EXPECT_EQ(
                inserted(editor, *panelsNamed(editor, "geomTemplates").value(0), "<gml:Point/>"),
                QString("<gml:Point/>|"));
        },
        &templates);

    // Sub-templates need the processing functions; geometry templates need nothing.
    inEditor(
        "QUERY_FUNCTIONS",
        [&](QVUXCodeDialog &dialog) {
            EXPECT_TRUE(panelsNamed(*dialog.codeEditor(), "subTemplates").isEmpty());
            EXPECT_EQ(panelsNamed(*dialog.codeEditor(), "geomTemplates").size(), 1);
        },
        &templates);

    // PROCESS_FUNCTIONS alone does not bring the panel: an empty list of sub-templates hides it,
    // and the geometry panel is unaffected.
    templates.subTemplates.clear();
    inEditor(
        "PROCESS_FUNCTIONS",
        [&](QVUXCodeDialog &dialog) {
            EXPECT_TRUE(panelsNamed(*dialog.codeEditor(), "subTemplates").isEmpty());
            EXPECT_EQ(panelsNamed(*dialog.codeEditor(), "geomTemplates").size(), 1);
        },
        &templates);
}

TEST_F(XQueryEditor, AnInsertedCallIsAcceptedAsTheValue)
{
    QVUXParameter &widget = open({"GUI TEXT_EDIT_XQUERY P QUERY_FUNCTIONS Query"});
    expectModal<QVUXCodeDialog>([&](QVUXCodeDialog &dialog) {
        QVUXCodeEditor &editor = *dialog.codeEditor();
        editor.setText("<a>");
        editor.textEdit()->moveCursor(QTextCursor::End);
        QListView *list = panelsNamed(editor, "xQuery").value(0)->listView();
        doubleClick(*list, list->model()->index(0, 0), editor);
        // The double click left the cursor between the quotes, so the name typed here becomes the
        // argument; the move to the end then steps over the closing quote, bracket and brace.
        editor.textEdit()->insertPlainText("name");
        editor.textEdit()->moveCursor(QTextCursor::End);
        editor.textEdit()->insertPlainText("</a>");
        screenshot(dialog);
        clickOk(dialog);
    });
    click(widget.browseButton());
    EXPECT_EQ(parameter().displayValueString(), R"(<a>{vux:get-attribute("name")}</a>)");
}
