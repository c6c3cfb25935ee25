#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include <variant>

namespace ui::param::def {

struct RegexSettings
{
    /// A parameter whose value switches between a regular expression and plain text.
    struct ModeLink
    {
        QString parameterName;
        QString regexValue; ///< The value that means "regular expression".
    };

    bool caseSensitiveAlways = false; ///< The editor offers no choice of letter case.
    /// Whether a match may be a part of the text: fixed, or a yes/no parameter's name.
    std::variant<bool, QString> findMode = false;
    QList<ModeLink> modeLinks;
};

struct UrlSettings
{
    QStringList schemes;
};

struct WebSocketSettings
{
    bool showPreambles = false;
    bool showMessages = false;
};

struct XQueryEditorSettings
{
    bool queryFunctions = false;
    bool processFunctions = false;
    bool updateFunctions = false;
    bool sampleGenerator = false;
    bool noBraces = false;
    bool geometryFunctions = false;
    bool jsonAttributes = false;
};

/// The database whose tables an SQL editor lists.
struct SqlTableSource
{
    enum class Mode { Statements = 0, WhereClause = 1 };

    Mode mode = Mode::Statements;
    QString format;
    QString dataset;
    QHash<QString, QString> parameters;
    QString initialTable;
};

struct TextSettings
{
    enum class Editor {
        Text = 0,
        GeometryQuery = 1,
        Regex = 2,
        Html = 3,
        Java = 4,
        JavaScript = 5,
        PointCloud = 6,
        Python = 7,
        Raster = 8,
        R = 9,
        Sql = 10,
        Tcl = 11,
        WebSocket = 12,
        Xml = 13,
        XQuery = 14,
        Url = 15,
        Json = 16,
    };

    Editor editor = Editor::Text;
    bool showInlineEditor = false;
    bool showEditButton = false;
    bool showArithmeticEditor = false;
    bool readOnly = false;
    bool trimWhitespace = false;
    std::variant<std::monostate, RegexSettings, UrlSettings, WebSocketSettings,
                 XQueryEditorSettings, SqlTableSource>
        editorSettings = {};

    /// The editor's own record; a default one when the editor is of another kind.
    template<typename T>
    T editorSettingsAs() const
    {
        const T *record = std::get_if<T>(&editorSettings);
        return record ? *record : T{};
    }
};

} // namespace ui::param::def
