#include "paramform/delegates/QVUXParameterDelegate.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/core/Passwords.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/TypeRegistry.h"
#include "platform/widgets/ItemRole.h"
#include "support/ConnectionFixtures.h"
#include "support/FormTestSupport.h"

#include <QDir>
#include <QStandardItemModel>
#include <QTableView>

using namespace ui::param;
using namespace vuxtest;

namespace {

struct Family
{
    QString keywords;
    QString config;
    /// Stored values. SCRATCH stands for the scratch folder.
    QStringList valid;
    QStringList invalid;
};

constexpr char kWebConnection[] = "Genève, Ouest";
constexpr char kDatabaseConnection[] = "Zürich, Ost";

QString scratch()
{
    return QDir(scratchPath()).path();
}

QList<Family> families()
{
    const QString awkward = QString::fromUtf8("Zürich, \"Ost\" 東京");
    const QString quoted = QString::fromUtf8("\"Zürich, \"\"Ost\"\" 東京\"");
    const QString encoded = QVUXQaptEncode(awkward);
    const QString choices = "a%b%" + quoted;
    const QString lookups = "First,a%Second,b%Third," + encoded;
    const QString folder = QString::fromUtf8("\"SCRATCH/Zürich, \"\"Ost\"\"\"");
    const QString file = folder.chopped(1) + "/a.txt\"";
    const QString none = "";

    return {
        {"STRING TEXT TEXT_TRIMMED STRING_OR_NUM NEW_ATTR LISTBOX_SERVERTOPICS ODBC",
         {},
         {"a", awkward},
         {none}},
        {"STRING_READONLY TEXT_READONLY", {}, {"a", awkward}, {}},
        {"NEW_LIST_ATTR", {}, {"stops"}, {none}},
        {"TEXT_EDIT TEXT_EDIT_ TEXT_EDIT_OR_NUM TEXT_EDIT_OR_NUM_MULTI_FEATURE TEXT_EDIT_HTML "
         "TEXT_EDIT_JAVA TEXT_EDIT_JAVASCRIPT "
         "TEXT_EDIT_PYTHON TEXT_EDIT_PYTHON_PARM TEXT_EDIT_TCL TEXT_EDIT_TCL_PARM TEXT_EDIT_XML "
         "TEXT_EDIT_PCE TEXT_EDIT_RASTER "
         "TEXT_EDIT_RSTATS TEXT_EDIT_SQL TEXT_EDIT_WEBSOCKET TEXT_EDIT_XQUERY GQUERY",
         {},
         {"a", encoded, QVUXQaptEncode("one\ntwo")},
         {none}},
        {"TEXT_EDIT_SQL_CFG", "MODE,WHERE", {encoded}, {none}},
        {"URL", "http%https", {"https://maps.example/a?b=c,d"}, {"ftp://maps.example"}},
        {"REGEXP", "CONTAINS", {"a+", awkward}, {"(a"}},
        {"REGEXP_OR_STRING", "EXACT%REGEX_WHEN:MODE,regex", {awkward}, {none}},
        {"PASSWORD PASSWORD_CONFIRM", {}, {QVUXProtectPassword(awkward)}, {none}},

        {"CHOICE", choices, {"b", awkward}, {}},
        {"ACTIVECHOICE",
         QString::fromUtf8("a%\"Zürich Ost\""),
         {QString::fromUtf8("Zürich Ost")},
         {}},
        {"STRING_OR_CHOICE", choices, {"b", "other", awkward}, {}},
        {"LOOKUP_CHOICE STRING_OR_LOOKUP_CHOICE ACTIVECHOICE_LOOKUP RADIO_GROUP",
         lookups,
         {"b", awkward},
         {}},
        {"ENCODING STRING_OR_ENCODING", "*", {"UTF-8"}, {}},
        {"PC_COMPONENT", {}, {"intensity"}, {}},
        {"PC_TYPE", {}, {"Real64"}, {}},
        {"CHECKBOX CHECKBOX_WITHLABEL ACTIVECHECK ACTIVECHECK_WITHLABEL",
         "yes%no",
         {"yes", "no"},
         {}},

        {"LISTBOX CLASSICLISTBOX MULTI_SELECT ORDEREDLIST",
         choices,
         {"a b", "a " + quoted},
         {"a z", none}},
        {"SINGLE_SELECT", choices, {"b", quoted}, {"z"}},
        {"LOOKUP_LISTBOX", lookups, {"a b"}, {"z"}},
        {"ATTR ATTR_OR_LIST_ATTR", {}, {"lanes", awkward, "kept though missing"}, {}},
        {"LIST_ATTR LIST_ATTR_NESTED", {}, {"stops{}.id"}, {}},
        {"LIST_ATTRS_NESTED", {}, {"stops{}.id"}, {"missing"}},
        {"LIST_NAME", {}, {"stops{}"}, {}},
        {"ATTRLIST", {}, {"lanes " + quoted}, {"missing"}},
        {"ATTRLIST_COMMAS", {}, {"lanes," + quoted}, {"missing"}},
        {"ATTR_LISTBOX", "extra", {"lanes extra"}, {"missing"}},
        {"EXPOSED_ATTRS", "CSV2", {"vux_basename"}, {"missing"}},

        {"INT INTEGER", {}, {"-12"}, {"1.5", "x", none}},
        {"FLOAT", {}, {"1.50", "2e3"}, {"1,5", none}},
        {"INT_OR_CHOICE", "72%Auto", {"Auto", "96"}, {"1.5"}},
        {"FLOAT_OR_CHOICE", "0.5%Auto", {"Auto", "1.25"}, {"x"}},
        {"RANGE_SLIDER", "0%100000%2%ON", {"0", "33333.33"}, {"100001", "x"}},
        {"NUMERIC_RANGE", {}, {"(0,10]", "[,5]"}, {"[5,1]", "x"}},

        {"COLOR COLOR_PICK_8BIT", {}, {"153,204,0"}, {"256,0,0", "red"}},
        {"COLOR_PICK", {}, {"0.333333333,1,0"}, {"1.5,0,0"}},
        {"DATE", {}, {"20240229"}, {"20230229"}},
        {"DATETIME DATE_TIME",
         {},
         {"20240229235958", "20240229235958.25+01:00"},
         {"20240229250000"}},
        {"FONT FONTPICK", {}, {"No Such Font,10.5,BOLD", quoted + ",9"}, {"Arial,10,WAVY"}},
        {"FONTNAME", {}, {"No Such Font", awkward}, {none}},
        {"ICONPICK", {}, {"arrows/up", awkward}, {none}},
        {"GEOMETRY",
         {},
         {QVUXQaptEncode(R"(<geometry><point><coord x="1.10" y="2"/></point></geometry>)"),
          QVUXQaptEncode("<arc>" + awkward + "</arc>")},
         {QVUXQaptEncode("<arc>")}},
        {"GEOMETRY_PICK",
         {},
         {QVUXQaptEncode(R"({"type": "Point", "coordinates": [1, 2]})")},
         {QVUXQaptEncode("{")}},

        {"FILE FILENAME DIRNAME DEST_GEODATABASE", {}, {"/new/a", file}, {none}},
        {"FILE_OR_URL", {}, {"https://maps.example/a%20b", file}, {none}},
        {"FILEMUSTEXIST FILENAME_EXISTING FILENAME_MUSTEXIST",
         {},
         {file},
         {"/no/such/file", "SCRATCH"}},
        {"DIRNAME_SRC", {}, {folder}, {"/no/such/folder", "/dev/null"}},
        {"MULTIFILE MULTIDIR MULTIDIRECTORY SOURCE_GEODATABASE",
         {},
         {"/a " + file + " /b"},
         {none}},
        {"SOURCE_GEODATABASE_CFG", "SINGLE", {folder}, {none}},
        {"SEPARATE_FILENAME SEPARATE_DIRNAME", {}, {"\"/a b,c/**/<basename>.txt\""}, {none}},

        {"COORDSYS CSMAP_COORDSYS PROJ_COORDSYS", {}, {"EPSG:4326"}, {"EPSG:0"}},
        {"XFORMATION", {}, {none}, {}},
        {"VORN_COORDSYS", {}, {R"("VORNWKT|My_Grid|LOCAL_CS["a, b"]")"}, {none}},
        {"CORVALE_COORDSYS", {}, {"CORVALE|Earth Projection 1, 104, \"m\""}, {none}},
        {"VORN_XFORMATION", {}, {"NAD27 to WGS 84 (4)"}, {none}},
        {"GTRANS", {}, {QString::fromUtf8("SCRATCH/Zürich, \"Ost\"/a.txt")}, {"missing.tf", none}},
        {"VORN_LAYER", "SINGLE", {"roads", awkward}, {none}},
        {"READERPICK WRITERPICK", {}, {"CSV2"}, {none}},
        {"READERPROMPT WRITERPROMPT",
         {},
         {"METAFILE,GEOJSON,DATASET,"
          + QVUXQaptEncode(QString(file).replace("SCRATCH", scratch()))},
         {"METAFILE,GEOJSON,DATASET,", none}},
        {"AUTHENTICATOR",
         {},
         {"AUTH_INFO_GROUP,NO", "AUTH_INFO_GROUP,YES,AUTH_METHOD,Basic,AUTH_USERNAME," + encoded
                                    + ",AUTH_PASSWORD," + QVUXProtectPassword(awkward)},
         {"AUTH_INFO_GROUP,YES,AUTH_METHOD,Basic,AUTH_USERNAME,ann,AUTH_PASSWORD,"}},
        {"XML_FLATTEN_OPTIONS",
         {},
         {QVUXQaptEncode("<structure><!--" + awkward + "--></structure>")},
         {}},
        {"NAMED_CONNECTION", "\"Vux Server\"", {kWebConnection}, {"no such connection"}},
        {"NAMED_DB_CONNECTION", "FMT:POSTGIS", {kDatabaseConnection}, {"no such connection"}},
        {"WEBFILE WEB_SELECT", "SERVICE:WebDAV", {"/docs/a%20b.txt /top.txt"}, {}},
        {"FEATURE_TYPES DYNAMIC_MULTI_SELECT", "$[DATASET]", {"roads " + quoted}, {none}},
        {"DYNAMIC_MULTI_SELECT_COMMAS", "$[DATASET]", {"roads," + quoted}, {none}},
        {"DYNAMIC_SINGLE_SELECT GDQ_VERSION_LIST GDQ_T_VERSION_LIST GDQ_H_VERSION_LIST",
         "$[DATASET]",
         {"roads"},
         {none}},

        {"GUI_LINE_TABLE", "Name%STRING_ENCODED%Count%INT", {"a 1 " + encoded + " 2"}, {"a x"}},
        {"USER_DEFINED_LIST", {}, {"a " + encoded}, {}},
        {"USER_DEFINED_ARRAY JOIN_KEYS_TABLE", {}, {"a " + encoded}, {"\"\" b"}},
        {"RASTERSELECTOR", {}, {"ALL ALL 2 0"}, {"x ALL"}},
        {"HTTPMULTIPART_TABLE", {}, {"a String " + encoded + " text"}, {"\"\" String b text"}},
        {"MULTIPARAMETER", "SET:Only%\"GUI INT SIZE Size\"", {"SIZE,3"}, {"SIZE,x"}},
    };
}

/// These frame or explain other parameters, and have no value to be edited by itself.
const char *const kStructuralKeywords[] = {"ACTIVEDISCLOSUREGROUP",
                                           "ACTIVEGROUP",
                                           "DEFAULT_MACRO",
                                           "DISCLOSUREGROUP",
                                           "DIVIDER",
                                           "GROUP",
                                           "MESSAGE",
                                           "NAMEDGROUP",
                                           "NAMEDMESSAGE",
                                           "RADIOPARAMETERGROUP"};

class KeywordsTest : public testing::Test
{
protected:
    using Check = std::function<void(const QString &line, const QString &value, bool valid)>;

    KeywordsTest()
    {
        writeFile(QString::fromUtf8("Zürich, \"Ost\"/a.txt"), "a");
        saveDatabaseConnection(kDatabaseConnection, "PostgreSQL");
        saveWebConnection();
        context.valueTypes = def::ValueType::Literal;
        context.attributes =
            QStringList{"lanes", "stops{}.id", QString::fromUtf8("Zürich, \"Ost\" 東京")};
    }

    static void saveWebConnection()
    {
        auto *manager = QVUXNamedConnectionMgr::instance();
        const auto connection =
            manager->createNamedConnection(VUX_NamedConnectionType::Token, "Vux Server");
        connection->setName(kWebConnection);
        manager->updateNamedConnection(*connection);
    }

    static QString guiLine(const QString &keyword, const Family &family)
    {
        return QStringList{"GUI", keyword, "P", family.config, "Prompt"}.join(' ');
    }

    static void forEachValue(const Check &check)
    {
        for (const Family &family : families()) {
            for (const QString &keyword : family.keywords.split(' ')) {
                for (const QString &value : family.valid + family.invalid) {
                    SCOPED_TRACE((keyword + " = " + value).toStdString());
                    check(guiLine(keyword, family), QString(value).replace("SCRATCH", scratch()),
                          family.valid.contains(value));
                }
            }
        }
    }

    TestContext context;
};

TEST_F(KeywordsTest, EveryRegisteredKeywordIsInTheTableAndHasAWidget)
{
    QStringList left = model::TypeRegistry::instance().keywords();
    for (const char *keyword : kStructuralKeywords)
        left.removeAll(QLatin1String(keyword));

    for (const Family &family : families()) {
        for (const QString &keyword : family.keywords.split(' ')) {
            EXPECT_EQ(left.removeAll(keyword), 1) << keyword;
            EXPECT_TRUE(FormDialog({guiLine(keyword, family)}, &context).view().parameterNamed("P"))
                << keyword;
        }
    }
    EXPECT_EQ(left, QStringList());
}

TEST_F(KeywordsTest, AFormKeepsValidValuesAndRefusesInvalidOnes)
{
    forEachValue([this](const QString &line, const QString &value, bool valid) {
        FormDialog form({line, "DEFAULT_VALUE P " + value}, &context);
        QString message;
        EXPECT_EQ(form.view().valid(true, &message), valid) << message;
        EXPECT_EQ(form.okEnabled(), valid);
        if (form.okEnabled())
            clickOk(form.dialog);
        EXPECT_EQ(form.form.toDict().value("P"), value);
    });
}

TEST_F(KeywordsTest, ACellKeepsItsValueThroughAnEditAndMarksAnInvalidOne)
{
    forEachValue([this](const QString &line, const QString &value, bool valid) {
        QStandardItemModel cells(1, 1);
        const QModelIndex cell = cells.index(0, 0);
        cells.setData(cell, value);

        QTableView table;
        table.setModel(&cells);
        const model::Form form(QStringList{line});
        auto *delegate = QVUXParameterDelegate::createParameterDelegate(
            &context, form.parameterByName("P")->definition(), false, &table);
        table.setItemDelegate(delegate);
        show(table);

        // A cell that holds a parameter set is judged only when it is written.
        if (!delegate->inherits("QVUXMultiParameterDelegate")) {
            delegate->refreshCellValidity(&cells, cell);
            EXPECT_EQ(cell.data(ItemRole::Valid).toBool(), valid);
        }

        table.openPersistentEditor(cell);
        if (QWidget *editor = table.indexWidget(cell)) {
            cells.setData(cell, !valid, ItemRole::Valid);
            emit delegate->commitData(editor);
            EXPECT_EQ(cell.data(ItemRole::Valid).toBool(), valid);
        } else {
            EXPECT_TRUE(delegate->isShowCheckboxOnly());
        }
        table.closePersistentEditor(cell);
        EXPECT_EQ(cell.data().toString(), value);
    });
}

/// Hosts rebuild and close forms from timers and sockets, which go on while a dialog is open.
TEST_F(KeywordsTest, AFormMayGoWhileTheDialogOfOneOfItsWidgetsIsOpen)
{
    for (const QString &type : QStringList{
             "COLOR P", "ICONPICK P", "GEOMETRY P", "FONTPICK P NO_EFFECTS", "NUMERIC_RANGE P",
             "PASSWORD_CONFIRM P", "SEPARATE_FILENAME P", "LISTBOX P a%b", "XML_FLATTEN_OPTIONS P",
             "GUI_LINE_TABLE P IN_DIALOG%Name%STRING"}) {
        SCOPED_TRACE(type.toStdString());
        auto form = std::make_unique<FormDialog>(QStringList{"GUI " + type + " Prompt"});
        expectModal([&form](QDialog &) { form.reset(); });
        form->widget("P")->doEditDialog(form->widget("P"));
        EXPECT_FALSE(form);
    }
}

TEST_F(KeywordsTest, TheExampleFormCanBeAcceptedAsItOpens)
{
    FormDialog form(QString::fromUtf8(readFile(sourcePath("examples/widgets.txt"))).split('\n'));
    for (const model::Parameter *parameter : form.form.parameters())
        EXPECT_TRUE(form.view().parameterNamed(parameter->name())) << parameter->name();

    QString message;
    EXPECT_TRUE(form.view().valid(true, &message)) << message;
    screenshot(*form.view().queryWidget());
}

} // namespace
