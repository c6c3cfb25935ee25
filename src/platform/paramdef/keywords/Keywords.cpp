/*
 * Holds the table of parameter type keywords and finds the row for a type as it is written in a
 * definition. Eight functions each build one family of rows; keywords() joins them into a list
 * that is built once and then stays unchanged, and findKeyword() indexes that list by name.
 * readSpelling() strips the encoding and attribute suffixes from a type, looks up what remains,
 * and merges the row's traits with those that the suffixes gave. Many keywords share a reader and
 * differ only in the settings that their rows start with.
 */
#include "platform/paramdef/keywords/Keywords.h"

#include <QHash>

// To add a type: a row in one of the tables below, and an example in docs/definition-language.md.

namespace ui::param::def {

namespace {

using Rows = std::vector<Keyword>;
using enum ConfigToken;

// A row with this trait is encoded however the type is spelled: readSpelling gives TEXT_EDIT the
// same traits as TEXT_EDIT_ENCODED. STRING has no such trait and is encoded only when the suffix
// says so.
constexpr Keyword::Traits kEncoded = Keyword::Trait::Encoded;
// Rows with this trait accept attributes without the _OR_ATTR suffix, as STRING_OR_NUM does.
constexpr Keyword::Traits kExpression = Keyword::Trait::AcceptsAttributes;

// clang-format off

Rows textRows()
{
    using enum TextSettings::Editor;
    // These locals are shared starting points. Keywords that use the same one, with the same
    // reader and traits, behave as aliases of each other, so a change here reaches all of them.
    const TextSettings line;
    const TextSettings trimmed{.trimWhitespace = true};
    const TextSettings readOnly{.readOnly = true};
    const TextSettings numericLine{.showArithmeticEditor = true};
    // Differs from numericLine only in the edit button, which sets the TEXT_EDIT keywords for
    // numbers apart from STRING_OR_NUM.
    const TextSettings numericText{.showEditButton = true, .showArithmeticEditor = true};
    // The code editors differ only in their language, so one helper sets the editor and turns on
    // the edit button for each.
    const auto code = [](TextSettings::Editor editor) {
        return TextSettings{.editor = editor, .showEditButton = true};
    };
    // A row gives the keyword, its ConfigToken, the initial settings, the reader, a second
    // settings object, the traits and a configuration text; trailing columns may be left out. A
    // keyword must not end in _ENCODED or _OR_ATTR, because readSpelling strips these before the
    // lookup and would never find the row. Names must also be unique across all families, since
    // the index in findKeyword keeps only the last row of a name.
    return {
        {"STRING",                         Never,    line},
        {"TEXT",                           Never,    line},
        {"LISTBOX_SERVERTOPICS",           Never,    line},
        {"ODBC",                           Never,    line},
        {"TEXT_TRIMMED",                   Never,    trimmed},
        {"NEW_ATTR",                       Never,    trimmed},
        {"NEW_LIST_ATTR",                  Never,    trimmed},
        {"STRING_READONLY",                Never,    readOnly},
        {"TEXT_READONLY",                  Never,    readOnly},
        {"STRING_OR_NUM",                  Never,    numericLine,         nullptr,       {}, kExpression},
        {"URL",                            Always,   TextSettings{Url},   readUrl},
        {"REGEXP",                         Always,   code(Regex),         readRegex},
        {"REGEXP_OR_STRING",               Always,   code(Regex),         readRegex},
        {"GQUERY",                         Never,    code(GeometryQuery), nullptr,       {}, kEncoded},
        {"TEXT_EDIT",                      Optional, code(Text),          readText,      {}, kEncoded},
        {"TEXT_EDIT_",                     Optional, code(Text),          readText,      {}, kEncoded},
        {"TEXT_EDIT_OR_NUM",               Never,    numericText,         readText,      {}, kEncoded | kExpression},
        {"TEXT_EDIT_OR_NUM_MULTI_FEATURE", Optional, numericText,         readText,      {}, kEncoded | kExpression},
        {"TEXT_EDIT_HTML",                 Optional, code(Html),          readText,      {}, kEncoded},
        {"TEXT_EDIT_JAVA",                 Optional, code(Java),          readText,      {}, kEncoded},
        {"TEXT_EDIT_JAVASCRIPT",           Optional, code(JavaScript),    readText,      {}, kEncoded},
        {"TEXT_EDIT_PYTHON",               Optional, code(Python),        readText,      {}, kEncoded},
        {"TEXT_EDIT_PYTHON_PARM",          Optional, code(Python),        readText,      {}, kEncoded},
        {"TEXT_EDIT_TCL",                  Optional, code(Tcl),           readText,      {}, kEncoded},
        {"TEXT_EDIT_TCL_PARM",             Optional, code(Tcl),           readText,      {}, kEncoded},
        {"TEXT_EDIT_XML",                  Optional, code(Xml),           readText,      {}, kEncoded},
        {"TEXT_EDIT_RASTER",               Optional, code(Raster),        readText,      {}, kEncoded},
        {"TEXT_EDIT_RSTATS",               Optional, code(R),             readText,      {}, kEncoded},
        {"TEXT_EDIT_SQL",                  Optional, code(Sql),           readText,      {}, kEncoded},
        {"TEXT_EDIT_SQL_CFG",              Always,   code(Sql),           readSql,       {}, kEncoded},
        {"TEXT_EDIT_WEBSOCKET",            Optional, code(WebSocket),     readWebSocket, {}, kEncoded},
        {"TEXT_EDIT_XQUERY",               Optional, code(XQuery),        readXQuery,    {}, kEncoded},
        {"TEXT_EDIT_PCE",                  Optional, code(PointCloud),    readText,      PointCloudComponentSettings{}, kEncoded},
        {"PASSWORD",                       Never,    PasswordSettings{}},
        {"PASSWORD_CONFIRM",               Never,    PasswordSettings{.showConfirm = true}},
    };
}

// The third column decides between a fixed list and free text, not the reader: CHOICE and
// STRING_OR_CHOICE both use readChoices, but one starts as a drop-down and the other as a text
// field.
Rows choiceRows()
{
    const DropdownSettings fixed;
    const TextSettings editable;
    const CheckboxSettings labelled{.textAlignRight = true};
    const ListboxSettings list;
    // SINGLE_SELECT and LISTBOX share readListbox, and PC_COMPONENT and PC_TYPE have no reader at
    // all, so what sets such rows apart must already be in their settings.
    return {
        {"CHOICE",                  Always, fixed,              readChoices},
        {"LOOKUP_CHOICE",           Always, fixed,              readLookups},
        {"STRING_OR_CHOICE",        Always, editable,           readChoices},
        {"STRING_OR_LOOKUP_CHOICE", Always, editable,           readLookups},
        {"ENCODING",                Always, fixed,              readEncodings, EncodingSettings{}},
        {"STRING_OR_ENCODING",      Always, editable,           readEncodings, EncodingSettings{}},
        {"PC_COMPONENT",            Never,  editable,           nullptr,       PointCloudComponentSettings{}},
        {"PC_TYPE",                 Never,  fixed,              nullptr,       PointCloudTypeSettings{}},
        {"RADIO_GROUP",             Always, RadioSettings{},    readRadioGroup},
        {"CHECKBOX",                Always, CheckboxSettings{}, readCheckbox},
        {"CHECKBOX_WITHLABEL",      Always, labelled,           readCheckbox},
        {"ACTIVECHECK",             Always, CheckboxSettings{}, readActive},
        {"ACTIVECHECK_WITHLABEL",   Always, labelled,           readActive},
        {"ACTIVECHOICE",            Always, fixed,              readActive},
        {"ACTIVECHOICE_LOOKUP",     Always, fixed,              readActive},
        {"LISTBOX",                 Always, list,               readListbox},
        {"CLASSICLISTBOX",          Always, list,               readListbox},
        {"MULTI_SELECT",            Always, list,               readListbox},
        {"LOOKUP_LISTBOX",          Always, list,               readLookupListbox},
        {"SINGLE_SELECT",           Always, ListboxSettings{.singleSelection = true}, readListbox},
        {"ORDEREDLIST",             Always, ListboxSettings{.allowOrdering = true},   readOrderedList},
    };
}

// Two settings work together in these rows. The third column is the widget, a drop-down for one
// attribute or a list box for several, and the fifth says which attributes qualify, so LIST_ATTR
// and LIST_ATTRS_NESTED can combine them differently.
Rows attributeRows()
{
    using enum AttributeSettings::ListMode;
    const DropdownSettings one;
    const ListboxSettings several;
    // Only the delimiter separates ATTRLIST_COMMAS from ATTRLIST.
    const ListboxSettings commas{.delimiter = ","};
    const AttributeSettings any;
    // Nested lists are still lists, so this sets ListsOnly along with the nested flag.
    const AttributeSettings nestedLists{.listMode = ListsOnly, .nestedLists = true};
    return {
        {"ATTR",              Optional, one,     readAttributes,        any},
        {"ATTR_OR_LIST_ATTR", Optional, one,     readAttributes,        AttributeSettings{AllowLists}},
        {"LIST_ATTR",         Optional, one,     readAttributes,        AttributeSettings{ListsOnly}},
        {"LIST_ATTR_NESTED",  Optional, one,     readAttributes,        nestedLists},
        {"LIST_NAME",         Optional, one,     readAttributes,        AttributeSettings{ListNames}},
        {"ATTRLIST",          Optional, several, readAttributes,        any},
        {"ATTRLIST_COMMAS",   Optional, commas,  readAttributes,        any},
        {"LIST_ATTRS_NESTED", Optional, several, readAttributes,        nestedLists},
        {"ATTR_LISTBOX",      Always,   several, readListbox,           any},
        {"EXPOSED_ATTRS",     Always,   several, readExposedAttributes, ExposableFormatAttributeSettings{}},
    };
}

Rows valueRows()
{
    // Being a multiple of 1 is what makes a number whole; INT and FLOAT have no other difference
    // in their rows.
    const NumberSettings integer{.multipleOf = 1};
    const NumberSettings real;
    // The explicit empty valueFormat replaces whatever default ColorSettings has. COLOR_PICK uses
    // this variant, while COLOR and COLOR_PICK_8BIT keep the defaults.
    const ColorSettings floatColor{.componentValueType = QVUXColourSettings::ComponentValueType::Float, .valueFormat = {}};
    // INT_OR_CHOICE and FLOAT_OR_CHOICE hand number settings to readChoices, which also serves
    // drop-downs and text fields. A change to that reader has to hold for all three.
    return {
        {"INT",             Never,    integer},
        {"INTEGER",         Never,    integer},
        {"FLOAT",           Never,    real},
        {"INT_OR_CHOICE",   Always,   integer,            readChoices},
        {"FLOAT_OR_CHOICE", Always,   real,               readChoices},
        {"RANGE_SLIDER",    Always,   real,               readRangeSlider},
        {"NUMERIC_RANGE",   Optional, RangeSettings{}},
        {"COLOR",           Optional, ColorSettings{},    readColor},
        {"COLOR_PICK",      Never,    floatColor},
        {"COLOR_PICK_8BIT", Never,    ColorSettings{}},
        {"DATE",            Optional, DatetimeSettings{DatetimeSettings::DatetimeFormat::Date}, readDatetime},
        {"DATETIME",        Optional, DatetimeSettings{}, readDatetime},
        {"DATE_TIME",       Optional, DatetimeSettings{}, readDatetime},
        {"FONT",            Never,    FontSettings{}},
        {"FONTPICK",        Optional, FontSettings{},     readFont},
        {"FONTNAME",        Never,    FontSettings{.includeSize = false, .includeStyle = false, .includeEffects = false}},
        {"ICONPICK",        Optional, IconSettings{},     readIcon},
        {"GEOMETRY",        Never,    GeometrySettings{}, nullptr,          {}, kEncoded},
        {"GEOMETRY_PICK",   Optional, GeometrySettings{GeometrySettings::Encoding::GeoJson}, readGeometryPick, {}, kEncoded},
    };
}

Rows pathRows()
{
    using enum FileSettings::Kind;
    using enum FileSettings::AccessMode;
    // Members that are not named keep the defaults of FileSettings, so a change to those defaults
    // also changes the rows that use this value.
    const FileSettings existingFile{.mustExist = true};
    const FileSettings folders{.kind = Folder, .multiple = true};
    const FileSettings geodatabases{.kind = Geodatabase, .multiple = true};
    // Each row here uses readFile, so the kind, the access mode and flags such as mustExist have
    // to be set in the row. SOURCE_GEODATABASE and SOURCE_GEODATABASE_CFG differ only in whether
    // their configuration is optional.
    return {
        {"FILE",                   Optional, FileSettings{File, Both},             readFile},
        {"FILENAME",               Optional, FileSettings{File, New},              readFile},
        {"FILEMUSTEXIST",          Optional, existingFile,                         readFile},
        {"FILENAME_MUSTEXIST",     Optional, existingFile,                         readFile},
        {"FILENAME_EXISTING",      Optional, existingFile,                         readFile},
        {"FILE_OR_URL",            Optional, FileSettings{.allowURL = true},       readFile},
        {"MULTIFILE",              Optional, FileSettings{.multiple = true},       readFile},
        {"SEPARATE_FILENAME",      Optional, FileSettings{.accessMode = New, .separate = true}, readFile},
        {"DIRNAME",                Never,    FileSettings{Folder, New},            readFile},
        {"DIRNAME_SRC",            Optional, FileSettings{.kind = Folder, .mustExist = true}, readFile},
        {"MULTIDIR",               Optional, folders,                              readFile},
        {"MULTIDIRECTORY",         Optional, folders,                              readFile},
        {"SEPARATE_DIRNAME",       Optional, FileSettings{.kind = Folder, .accessMode = New, .separate = true}, readFile},
        {"SOURCE_GEODATABASE",     Optional, geodatabases,                         readFile},
        {"SOURCE_GEODATABASE_CFG", Always,   geodatabases,                         readFile},
        {"DEST_GEODATABASE",       Optional, FileSettings{Geodatabase, New},       readFile},
        {"VORN_LAYER",             Always,   FileSettings{.kind = Layer, .multiple = true}, readFile},
    };
}

Rows coordinateSystemRows()
{
    using System = CoordinateSystemSettings;
    const TextSettings text;
    // Only the kind is fixed here; the other two members start empty.
    const auto transformation = [](GeometryTransformationSettings::Kind kind) {
        return GeometryTransformationSettings{kind, {}, {}};
    };
    using enum GeometryTransformationSettings::Kind;
    // Each row is a text field, and the fifth column tells the systems and transformations apart.
    // The coordinate system kinds are written in full because both enums have CsMap and Vorn, and
    // bringing in both with using enum would make the names clash.
    return {
        {"COORDSYS",         Optional, text, readCoordinateSystem, System{}},
        {"CSMAP_COORDSYS",   Optional, text, readCoordinateSystem, System{System::Kind::CsMap}},
        {"PROJ_COORDSYS",    Optional, text, readCoordinateSystem, System{System::Kind::Proj}},
        {"VORN_COORDSYS",    Never,    text, nullptr,              System{System::Kind::Vorn}},
        {"CORVALE_COORDSYS", Never,    text, nullptr,              System{System::Kind::Corvale}},
        {"XFORMATION",       Optional, text, readTransformation,   transformation(CsMap)},
        {"VORN_XFORMATION",  Optional, text, readTransformation,   transformation(Vorn)},
        {"GTRANS",           Never,    text, nullptr,              transformation(Grid)},
    };
}

Rows dataSourceRows()
{
    using enum ReaderValueSettings::History;
    const DropdownSettings dropdown;
    const ListboxSettings list;
    const ReaderValueSettings names;
    // Starts from default settings and changes only the kind and the history, so the version lists
    // keep the remaining defaults in common with the other reader values.
    const auto versions = [](ReaderValueSettings::History history) {
        ReaderValueSettings settings;
        settings.kind = ReaderValueSettings::Kind::Versions;
        settings.history = history;
        return settings;
    };
    // READERPICK and WRITERPICK share a widget and a reader, as do the two connection keywords, so
    // the fifth column alone tells the members of each pair apart. WEBFILE and WEB_SELECT are the
    // reverse: one source shown as a tree or as a list.
    return {
        {"READERPICK",                  Optional, dropdown,       readFormatPick,    ReaderSettings{}},
        {"WRITERPICK",                  Optional, dropdown,       readFormatPick,    WriterSettings{}},
        {"NAMED_CONNECTION",            Always,   dropdown,       readConnection,    WebConnectionSettings{}},
        {"NAMED_DB_CONNECTION",         Always,   dropdown,       readConnection,    DbConnectionSettings{}},
        {"WEBFILE",                     Always,   TreeSettings{}, readObjectBrowser, DynamicObjectBrowserSettings{}},
        {"WEB_SELECT",                  Always,   list,           readObjectBrowser, DynamicObjectBrowserSettings{}},
        {"FEATURE_TYPES",               Always,   list,           readReaderValues,  names},
        {"DYNAMIC_MULTI_SELECT",        Always,   list,           readReaderValues,  names},
        {"DYNAMIC_MULTI_SELECT_COMMAS", Always,   ListboxSettings{.delimiter = ","},        readReaderValues, names},
        {"DYNAMIC_SINGLE_SELECT",       Always,   ListboxSettings{.singleSelection = true}, readReaderValues, names},
        {"GDQ_VERSION_LIST",            Always,   dropdown,       readReaderValues,  versions(Current)},
        {"GDQ_T_VERSION_LIST",          Always,   dropdown,       readReaderValues,  versions(Current)},
        {"GDQ_H_VERSION_LIST",          Always,   dropdown,       readReaderValues,  versions(Historical)},
        // Text with reader values has no widget of its own, which leaves these to their controller.
        {"WFS_FEATURE_TYPES",           Always,   TextSettings{}, readReaderValues,  names},
        {"WFS_NUMERIC_IDENTIFIER",      Always,   TextSettings{}, readReaderValues,  names},
    };
}

Rows containerRows()
{
    using enum GroupSettings::Style;
    using enum MultiSettings::Kind;
    const TableSettings table;
    // Sets the kind and leaves the other members empty. For the format prompts and the
    // authenticator, the reader then fills in the member that belongs to that kind.
    const auto composite = [](MultiSettings::Kind kind) { return MultiSettings{kind, {}, {}, {}}; };
    // The last column holds text in the form that readTable takes.
    // Name%STRING_ENCODED%Value%OPTIONAL STRING_ENCODED makes two columns, headed Name and Value.
    // In HTTPMULTIPART_TABLE the quotes around the choice keep its inner "%" from splitting it,
    // which leaves four columns; without them every later heading and definition would shift.
    // NO_HEADINGS for USER_DEFINED_LIST is an option without columns, so readTable adds its single
    // default column.
    return {
        {"GROUP",                 Always,   GroupSettings{Plain},      readGroup},
        {"NAMEDGROUP",            Always,   GroupSettings{Plain},      readGroup},
        {"DISCLOSUREGROUP",       Always,   GroupSettings{Disclosure}, readGroup},
        {"ACTIVEGROUP",           Always,   GroupSettings{Active},     readGroup},
        {"ACTIVEDISCLOSUREGROUP", Always,   GroupSettings{Active},     readGroup},
        {"RADIOPARAMETERGROUP",   Always,   GroupSettings{.isRadioParameter = true}, readGroup},
        {"MULTIPARAMETER",        Always,   MultiSettings{},           readParameterSets},
        {"READERPROMPT",          Optional, composite(ReaderPrompt),   readFormatPrompt},
        {"WRITERPROMPT",          Optional, composite(WriterPrompt),   readFormatPrompt},
        {"XML_FLATTEN_OPTIONS",   Never,    composite(XmlFlatten),     nullptr, {}, kEncoded},
        {"AUTHENTICATOR",         Optional, composite(Authenticator),  readAuthenticator},
        {"GUI_LINE_TABLE",        Always,   table,                     readTable},
        {"USER_DEFINED_LIST",     Never,    table,                     readTable, {}, {}, "NO_HEADINGS"},
        {"USER_DEFINED_ARRAY",    Optional, table,                     readTable, {}, {},
            "Name%STRING_ENCODED%Value%OPTIONAL STRING_ENCODED"},
        {"JOIN_KEYS_TABLE",       Optional, table,                     readTable, {}, {},
            "Left%STRING_OR_ATTR_ENCODED%Right%STRING_OR_ATTR_ENCODED"},
        {"RASTERSELECTOR",        Optional, table,                     readTable, {}, {},
            "Band%INT_OR_CHOICE BAND ALL%Palette%OPTIONAL INT_OR_CHOICE PALETTE ALL"},
        {"HTTPMULTIPART_TABLE",   Optional, table,                     readTable, {}, {},
            "Name%STRING_ENCODED%Upload Type%\"CHOICE UPLOAD_TYPE String%File\"%Value%STRING_ENCODED%Content Type%OPTIONAL STRING_ENCODED"},
        {"MESSAGE",               Never,    MessageSettings{}},
        {"NAMEDMESSAGE",          Never,    MessageSettings{}},
        {"DIVIDER",               Never,    registeredWidgetSettings()},
        {kDefaultMacroType,       Never,    TextSettings{}},
    };
}

// clang-format on

} // namespace

const std::vector<Keyword> &keywords()
{
    // Built on the first call and kept until the program ends. The list must not change
    // afterwards, because findKeyword hands out pointers into it.
    static const Rows all = [] {
        Rows rows;
        // The rows keep the order of the families, and within each family the order in which they
        // are written above.
        for (const Rows &family :
             {textRows(), choiceRows(), attributeRows(), valueRows(), pathRows(),
              coordinateSystemRows(), dataSourceRows(), containerRows()})
            rows.insert(rows.end(), family.begin(), family.end());
        return rows;
    }();
    return all;
}

const Keyword *findKeyword(const QString &name)
{
    // The index stores pointers to the rows rather than copies, which works because keywords()
    // returns a reference to one lasting list.
    static const auto byName = [] {
        QHash<QString, const Keyword *> index;
        for (const Keyword &keyword : keywords())
            index.insert(keyword.name, &keyword);
        return index;
    }();
    // Gives nullptr for an unknown name, which callers have to test. The comparison is
    // case-sensitive, so "string" does not find STRING.
    return byName.value(name);
}

namespace {

// Tells whether the suffix was there and leaves the text untouched if it was not, so that the
// caller can derive a trait from the result.
bool chopSuffix(QString &text, QLatin1String suffix)
{
    const bool found = text.endsWith(suffix);
    if (found)
        text.chop(suffix.size());
    return found;
}

} // namespace

Spelling readSpelling(const QString &type)
{
    Spelling spelling{type, {}};
    const QLatin1String encodedSuffix("_ENCODED");
    // _ENCODED may stand after _OR_ATTR or before it, so it is tried at the end first.
    // STRING_OR_ATTR_ENCODED loses _ENCODED here and _OR_ATTR next, which leaves STRING with both
    // traits.
    bool encoded = chopSuffix(spelling.keyword, encodedSuffix);
    if (chopSuffix(spelling.keyword, QLatin1String("_OR_ATTR"))) {
        spelling.traits |= Keyword::Trait::AcceptsAttributes;
        // In STRING_ENCODED_OR_ATTR the encoding suffix only comes to the end once _OR_ATTR is
        // gone. The test of encoded comes first so that the suffix is removed once at most:
        // STRING_ENCODED_OR_ATTR_ENCODED stops at STRING_ENCODED, for which there is no row.
        encoded = encoded || chopSuffix(spelling.keyword, encodedSuffix);
    }
    // This has to come before the row's traits are merged. setFlag with false clears the flag, so
    // if it ran later a plain TEXT_EDIT would lose the Encoded trait that its row gives.
    spelling.traits.setFlag(Keyword::Trait::Encoded, encoded);
    spelling.row = findKeyword(spelling.keyword);
    // For an unknown keyword the row stays null, while the stripped keyword and the traits from
    // its suffixes are still returned.
    if (spelling.row)
        spelling.traits |= spelling.row->traits;
    return spelling;
}

} // namespace ui::param::def
