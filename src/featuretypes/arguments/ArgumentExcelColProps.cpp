/*
 * Turns a flat text of names and values into a form, runs the form in a dialog and writes it back
 * as text. The start of the text decides which of two layouts is declared: the current one carries
 * a version number, the older one has none. The remaining functions build the strings that declare
 * the choices, where '%' parts the entries and ',' parts a shown text from its value.
 */
#include "featuretypes/arguments/ArgumentExcelColProps.h"

#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"

#include <QCoreApplication>

namespace ftprops {

namespace {

using ui::param::model::Form;
using Flags = ui::param::def::guitype::Flags;
using Flag = ui::param::def::guitype::Flag;

constexpr Flags kOptional = Flag::Optional;
constexpr Flags kHidden = Flag::NoWidget;
constexpr char kHelpContext[] = "lmh_excel_column_formatting";

// QCoreApplication::translate returns the source text when it finds no translation, so a label
// still reads in that case.
QString tr(const char *text)
{
    return QCoreApplication::translate("", text);
}

// Yes/yes and No/no become "Yes,yes%No,no". Nothing is escaped here, so a ',' or '%' inside a
// shown text or value would be read as a separator.
QString lookup(const QList<std::pair<QString, QString>> &entries)
{
    QStringList parts;
    for (const auto &[shown, value] : entries)
        parts << shown + ',' + value;
    return parts.join('%');
}

// Declares no version parameter, so a text written from this layout opens in it again.
void addOldLayout(Form &form)
{
    form.addParameter("GROUP", {}, tr("Column Properties"),
                      "column_width%format_type%font_type%font_color%fill_color%custom_options%"
                      "text_wrap");
    // Each choice is followed by the names of the parameters it acts on, which are declared
    // further down: "Simple,custom_options%Custom,font_type,font_color,fill_color".
    form.addParameter("ACTIVECHOICE", "format_type", tr("Format type:"),
                      tr("Simple") + ",custom_options%" + tr("Custom")
                          + ",font_type,font_color,fill_color");
    // The default goes through tr just as the choice does, so that the two match in every
    // language.
    form.setDefaultValue("format_type", tr("Simple"));
    form.addParameter("FONT", "font_type", tr("Font:"), {}, kOptional);
    form.addParameter("COLOR_PICK_8BIT", "font_color", tr("Font color:"), {}, kOptional);
    form.addParameter("COLOR_PICK_8BIT", "fill_color", tr("Fill color:"), {}, kOptional);
    form.addParameter("TEXT_EDIT", "custom_options", tr("Custom format string:"), {}, kOptional);
    form.addParameter("CHOICE", "text_wrap", tr("Text wrap:"), "yes%no");
    form.setDefaultValue("text_wrap", "no");
}

// In the first entry the shown part reads "Use 1000 Separator (#,##0)" once decoded, and the value
// is #,##0. The shown part writes its comma as <comma> and the value stands in quotes, which keeps
// both apart from the comma between them. These texts do not pass through tr. QString reads the
// literals as UTF-8, which matters for the € and £ signs.
QString numberFormats()
{
    return QStringList{
        R"(Use<space>1000<space>Separator<space><openparen>#<comma>##0<closeparen>,"#,##0")",
        R"(Currency<space>-<space>Dollar<space><openparen><dollar>#<comma>##0.00<closeparen>,"$#,##0.00")",
        R"(Currency<space>-<space>Euro<space><openparen>€#<comma>##0.00<closeparen>,"[€-1809]#,##0.00")",
        R"(Currency<space>-<space>Pound<space><openparen>£#<comma>##0.00<closeparen>,"[£-809]#,##0.00")",
        R"(Negative<space>Numbers<space>In<space>Red<space><openparen>0.00<semicolon><openbracket>Red<closebracket>0.00<closeparen>,0.00;[Red]0.00)",
        R"(mm<solidus>dd<solidus>yyyy,mm/dd/yyyy;@)",
        R"(dd<solidus>mm<solidus>yyyy,dd/mm/yyyy;@)",
        R"(yyyy-mm-dd,yyyy-mm-dd;@)",
        R"(d-mmm-yy,[$-409]d-mmm-yy;@)",
        R"(d-mmm,[$-409]d-mmm;@)",
        R"(12<space>Hour<space>Time<space><openparen>h:mm<space>AM<solidus>PM<closeparen>,[$-409]h:mm AM/PM;@)",
        R"(12<space>Hour<space>Time<space>With<space>Seconds<space><openparen>h:mm:ss<space>AM<solidus>PM<closeparen>,[$-409]h:mm:ss AM/PM;@)",
        R"(24<space>Hour<space>Time<space><openparen>h:mm<closeparen>,h:mm;@)",
        R"(24<space>Hour<space>Time<space>With<space>Seconds<space><openparen>h:mm:ss<closeparen>,h:mm:ss;@)",
        R"(Fraction<space>up<space>to<space>1<space>Digit<space><openparen>#<space>?<solidus>?<closeparen>,# ?/?)",
        R"(Scientific<space><openparen>0.00E+00<closeparen>,0.00E+00)",
        R"(Treat<space>As<space>Text<space><openparen><at><closeparen>,@)",
        R"("Percentage <openparen>0%<closeparen>,0%")",
        R"(Phone<space>Number<space><openparen><openbracket><lt>= 9999999<closebracket>###-####<semicolon><openparen>###<closeparen><space>###-####<closeparen>,[<=9999999]###-####;(###) ###-####)",
    }
        .join('%');
}

using Entries = QList<std::pair<const char *, const char *>>;

/// Shown texts, translated, with their values.
QString translatedLookup(const Entries &entries)
{
    // Only the shown text is translated. The value stays as written, so it does not change with
    // the language.
    QList<std::pair<QString, QString>> translated;
    for (const auto &[shown, value] : entries)
        translated.append({tr(shown), QString::fromLatin1(value)});
    return lookup(translated);
}

QString fillPatterns()
{
    return translatedLookup({
        {"None", "FILLPATTERN_NONE"},
        {"Solid", "FILLPATTERN_SOLID"},
        {"Half Filled", "FILLPATTERN_GRAY50"},
        {"75 Percent Filled", "FILLPATTERN_GRAY75"},
        {"25 Percent Filled", "FILLPATTERN_GRAY25"},
        {"Horizontal Stripe", "FILLPATTERN_HORSTRIPE"},
        {"Vertical Stripe", "FILLPATTERN_VERSTRIPE"},
        {"Reversed Diagonal Stripe", "FILLPATTERN_REVDIAGSTRIPE"},
        {"Diagonal Stripe", "FILLPATTERN_DIAGSTRIPE"},
        {"Diagonal Cross-Hatch", "FILLPATTERN_DIAGCROSSHATCH"},
        {"Thick Diagonal Cross-Hatch", "FILLPATTERN_THICKDIAGCROSSHATCH"},
        {"Thin Horizontal Stripe", "FILLPATTERN_THINHORSTRIPE"},
        {"Thin Vertical Stripe", "FILLPATTERN_THINVERSTRIPE"},
        {"Thin Reversed Diagonal Stripe", "FILLPATTERN_THINREVDIAGSTRIPE"},
        {"Thin Diagonal Stripe", "FILLPATTERN_THINDIAGSTRIPE"},
        {"Thin Horizontal Cross-Hatch", "FILLPATTERN_THINHORCROSSHATCH"},
        {"Thin Diagonal Cross-Hatch", "FILLPATTERN_THINDIAGCROSSHATCH"},
        {"12.5 Percent Filled", "FILLPATTERN_GRAY12P5"},
        {"6.25 Percent Filled", "FILLPATTERN_GRAY6P25"},
    });
}

QString borderStyles()
{
    return translatedLookup({
        {"None", "BORDERSTYLE_NONE"},
        {"Thin", "BORDERSTYLE_THIN"},
        {"Medium", "BORDERSTYLE_MEDIUM"},
        {"Dashed", "BORDERSTYLE_DASHED"},
        {"Dotted", "BORDERSTYLE_DOTTED"},
        {"Thick", "BORDERSTYLE_THICK"},
        {"Double", "BORDERSTYLE_DOUBLE"},
        {"Hair", "BORDERSTYLE_HAIR"},
        {"Medium<space>Dashed", "BORDERSTYLE_MEDIUMDASHED"},
        {"Dash<space>Dot", "BORDERSTYLE_DASHDOT"},
        {"Medium<space>Dash<space>Dot", "BORDERSTYLE_MEDIUMDASHDOT"},
        {"Dash<space>Dot<space>Dot", "BORDERSTYLE_DASHDOTDOT"},
        {"Medium<space>Dash<space>Dot<space>Dot", "BORDERSTYLE_MEDIUMDASHDOTDOT"},
        {"Slant<space>Dash<space>Dot", "BORDERSTYLE_SLANTDASHDOT"},
    });
}

// The parameter names, upper case ones included, are the keys under which edit reads stored
// values. Renaming one would cut it off from the texts already stored. The lists in the groups
// must follow the same spelling.
void addCurrentLayout(Form &form)
{
    // Declared first because edit looks for the version in the first pair only. Its default is not
    // 0, the number that stands for the old layout.
    form.addParameter("INTEGER", "version", "Version:", {}, kHidden);
    form.setDefaultValue("version", "1");
    form.addParameter("GROUP", {}, tr("Number Format"), "number_format_string", kOptional);
    form.addParameter("STRING_OR_LOOKUP_CHOICE_ENCODED", "number_format_string", tr("Custom"),
                      numberFormats(), kOptional);
    form.addParameter("GROUP", {}, tr("Font"), "font%font_color");
    form.addParameter("FONT", "font", tr("Font"), {}, kOptional);
    form.addParameter("COLOR_PICK", "font_color", tr("Font Color"), {}, kOptional);
    form.addParameter("GROUP", {}, tr("Fill"), "background_color%pattern_color%pattern_style");
    form.addParameter("COLOR_PICK", "background_color", tr("Background Color"), {}, kOptional);
    form.addParameter("COLOR_PICK", "pattern_color", tr("Pattern Color"), {}, kOptional);
    form.addParameter("LOOKUP_CHOICE", "pattern_style", tr("Pattern Style"), fillPatterns(),
                      kOptional);
    form.addParameter("DISCLOSUREGROUP", "cell_border_formatting", tr("Cell Border"),
                      "CELL_BORDER_COLOR%CELL_BORDER_STYLE");
    form.setDefaultValue("cell_border_formatting", "NO");
    form.addParameter("COLOR_PICK", "CELL_BORDER_COLOR", tr("Border Color"), {}, kOptional);
    form.addParameter("LOOKUP_CHOICE", "CELL_BORDER_STYLE", tr("Border Style"), borderStyles(),
                      kOptional);
    form.addParameter("DISCLOSUREGROUP", "text_alignment", tr("Text Alignment"),
                      "horizontal_alignment%vertical_alignment%indent%text_orientation%"
                      "text_control");
    form.setDefaultValue("text_alignment", "NO");
    form.addParameter(
        "LOOKUP_CHOICE", "horizontal_alignment", tr("Horizontal Alignment"),
        lookup({{tr("Left"), "left"}, {tr("Center"), "center"}, {tr("Right"), "right"}}),
        kOptional);
    form.addParameter(
        "LOOKUP_CHOICE", "vertical_alignment", tr("Vertical Alignment"),
        lookup({{tr("Top"), "top"}, {tr("Center"), "center"}, {tr("Bottom"), "bottom"}}),
        kOptional);
    form.addParameter("RANGE_SLIDER", "indent", tr("Text Indent"), "0%15%1%OFF", kOptional);
    form.addParameter("RANGE_SLIDER", "text_orientation", tr("Text Orientation"),
                      "-90%90%0%ON%INCR,15", kOptional);
    // One parameter holds one value, so wrapping and shrinking exclude each other. The old layout
    // has a yes or no text_wrap instead.
    form.addParameter(
        "LOOKUP_CHOICE", "text_control", tr("Text Control"),
        lookup({{tr("Wrap<space>text"), "wrap_text"},
                {tr("Shrink<space>text<space>to<space>fit<space>cell"), "shrink_cells"},
                {tr("None"), "none"}}),
        kOptional);
    form.addParameter("DISCLOSUREGROUP", "cell_protection", tr("Cell Protection"),
                      "hide_cells%lock_cells");
    form.setDefaultValue("cell_protection", "NO");
    form.addParameter("LOOKUP_CHOICE", "hide_cells", tr("Hidden"),
                      lookup({{tr("Yes"), "yes"}, {tr("No"), "no"}}), kOptional);
    form.addParameter("LOOKUP_CHOICE", "lock_cells", tr("Locked"),
                      lookup({{tr("Yes"), "yes"}, {tr("No"), "no"}}), kOptional);
}

} // namespace

QString ArgumentExcelColProps::edit(const QString &text, const VUXFormat *, VUXSchema *,
                                    QWidget *parent)
{
    const QStringList parts = text.split(';');
    // Stays 0 when the first name is not "version" or its value is not a number, and 0 selects the
    // old layout. "version;1;indent;2" gives 1 and so the current one.
    int version = 0;
    if (parts.size() > 1 && parts[0] == "version")
        version = parts[1].toInt();

    Form form;
    if (version == 0)
        addOldLayout(form);
    else
        addCurrentLayout(form);
    Form::Values values;
    // Takes the parts in pairs; a last name without a value is dropped, so "a;1;b" yields only a.
    // The text was split before this decoding, so a semicolon that belongs to a value has to be
    // encoded in the text.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        values.insert(parts[i], QVUXQaptDecode(parts[i + 1]));
    // Comes after the layout, which has declared the parameters that these names refer to.
    form.setValues(values);

    // The dialog works on this form, from which the result is read below, so the form has to
    // outlive it.
    QVUXQueryDialog dialog(form, parent);
    dialog.setWindowTitle(tr("Edit Column Formatting"));
    dialog.setHelpContext(kHelpContext);
    // Cancelling returns the text as it came, not a decoded and encoded copy.
    if (dialog.exec() != QDialog::Accepted)
        return text;
    // Each item is encoded by itself before the join, so that the separators stay plain for the
    // split on the next edit.
    QStringList encoded;
    for (const QString &item : form.toStringList())
        encoded << QVUXQaptEncode(item);
    return encoded.join(';');
}

} // namespace ftprops
