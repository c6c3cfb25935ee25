/*
 * Keeps the table of parameter types in a constexpr array and gives callers views into it rather
 * than copies. Since the array is constant and lives as long as the program, spans and row
 * pointers taken from it stay valid and need no locking or freeing. Labels are stored untranslated
 * and only marked for translation; the text in the user's language is looked up each time a label
 * is asked for.
 */
#include "authoring/userparameters/config/AuthorableTypes.h"

#include <QCoreApplication>

#include <array>

namespace userparameters {

namespace {

// The labels belong to the dialog that shows them.
#define LABEL(text) QT_TRANSLATE_NOOP("QVUXPublishedParameterDlg", text)

using Editor = ConfigEditorKind;

// clang-format off
constexpr std::array kTypes{
    AuthorableType{"ATTRLIST_COMMAS",       LABEL("Attribute List (comma delimited)"), true},
    AuthorableType{"ORDEREDLIST",           LABEL("Attribute List (ordered)"),         true,  "ATTRLIST", Editor::Text},
    AuthorableType{"ATTRLIST",              LABEL("Attribute List (space delimited)"), true},
    AuthorableType{"ATTR",                  LABEL("Attribute Name"),                   true},
    AuthorableType{"CHOICE",                LABEL("Choice"),                           false, "",       Editor::Choices},
    AuthorableType{"LISTBOX",               LABEL("Choice (Multiple)"),                false, "",       Editor::ChoicesOrTree},
    AuthorableType{"STRING_OR_CHOICE",      LABEL("Choice or Text"),                   false, "",       Editor::Choices},
    AuthorableType{"LOOKUP_CHOICE",         LABEL("Choice with Alias"),                false, "",       Editor::Lookups},
    AuthorableType{"LOOKUP_LISTBOX",        LABEL("Choice with Alias (Multiple)"),     false, "",       Editor::Lookups},
    AuthorableType{"COLOR_PICK",            LABEL("Color Picker")},
    AuthorableType{"COORDSYS",              LABEL("Coordinate System Name")},
    AuthorableType{"DATE",                  LABEL("Date"),                             false, "\"{}\""},
    AuthorableType{"DATETIME",              LABEL("Date/Time"),                        false, "\"{}\""},
    AuthorableType{"FILENAME_MUSTEXIST",    LABEL("Filename (Existing)"),              false, "",       Editor::FileFilters,   true},
    AuthorableType{"MULTIFILE",             LABEL("Filename (Multiple)"),              false, "All_Files(*)|*", Editor::FileFilters, true},
    AuthorableType{"FILENAME",              LABEL("Filename (Output)"),                false, "",       Editor::FileFilters,   true},
    AuthorableType{"DIRNAME_SRC",           LABEL("Folder (Existing)")},
    AuthorableType{"DIRNAME",               LABEL("Folder (Output)")},
    AuthorableType{"GEOMETRY_PICK",         LABEL("Geometry"),                         false,
                   "GEOM_TYPE:POLYGON,BOX,LINE,POINT%INITIAL_BOUNDS:90.0,-180.0,-90.0,180.0",
                   Editor::GeometryPick, true},
    AuthorableType{"RANGE_SLIDER",          LABEL("Number"),                           false, "\"RANGE:[,]\"", Editor::NumericRange},
    AuthorableType{"PASSWORD",              LABEL("Password")},
    AuthorableType{"TEXT_EDIT_PYTHON_PARM", LABEL("Scripted (Python)")},
    AuthorableType{"TEXT_EDIT_TCL_PARM",    LABEL("Scripted (Tcl)")},
    AuthorableType{"TEXT",                  LABEL("Text")},
    AuthorableType{"TEXT_EDIT",             LABEL("Text (Multiline)")},
    AuthorableType{"TEXT_EDIT_OR_NUM",      LABEL("Text (Multiline) Or Number")},
    AuthorableType{"URL",                   LABEL("URL"),                              false, "http%https%ftp", Editor::UrlProtocols},
    AuthorableType{"NAMED_CONNECTION",      LABEL("Web Connection"),                   false, "",       Editor::WebServices},
    // Not offered, but a loaded parameter of this type keeps an editable configuration.
    AuthorableType{"WEB_SELECT",            nullptr,                                   false, "",       Editor::Text},
};
// clang-format on

#undef LABEL

} // namespace

// The span keeps the order of the table, and it includes rows whose label is null, so code that
// builds a list for the user has to skip those itself.
std::span<const AuthorableType> authorableTypes()
{
    return kTypes;
}

// Returns a pointer into the table, which the caller must not delete.
const AuthorableType *findAuthorableType(const QString &keyword)
{
    // A linear scan is enough for a table this small, and the first match wins, so a second row
    // with the same keyword would never be found.
    for (const AuthorableType &type : kTypes) {
        // The whole keyword has to match, case included: "FILENAME" finds its own row and not
        // "FILENAME_MUSTEXIST", while "filename" finds none.
        if (keyword == QLatin1String(type.keyword))
            return &type;
    }
    return nullptr;
}

QString authorableTypeLabel(const AuthorableType &type)
{
    // The context string must stay identical to the one in the LABEL macro, because translations
    // are filed under context and source text together. With a different context the lookup would
    // miss and the untranslated English label would come back.
    return QCoreApplication::translate("QVUXPublishedParameterDlg", type.label);
}

} // namespace userparameters
