/*
 * Asks for the short name and description of the new format and refuses those that could not be
 * used. Both getters clean up the text as they read it, so the checks in problem() and the lines
 * that the wizard writes work from the same values. validatePage() shows the first objection that
 * problem() finds, and an empty string means there is none.
 */
#include "formatdialogs/customformats/pages/NameCustomFormat.h"

#include "platform/formats/CustomFormats.h"
#include "platform/formats/FormatUtil.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QFormLayout>

namespace {

// A file name holds at most this many bytes; the definition's takes a number and ".vxs" as well.
constexpr int kFileNameBytes = 255;
// sizeof counts the closing zero too, hence the -1. The ending takes 8 bytes, which leaves 255 - 8
// = 247 for the short name.
constexpr int kFileNameEndBytes = sizeof("_999.vxs") - 1;

} // namespace

NameCustomFormat::NameCustomFormat()
    : ColumnWizardPage(tr("<h3>Name the Custom Format</h3>"),
                       tr("Enter both a short name and a description for your custom format."))
    , shortNameEdit_(new QVUXLineEdit("ShortName", this))
    , descriptionEdit_(new QVUXLineEdit("Description", this))
{
    auto *fields = new QFormLayout;
    column()->addLayout(fields);
    fields->addRow(tr("Short Name:"), shortNameEdit_);
    fields->addRow(tr("Description:"), descriptionEdit_);
    addText(tr("The name and description will appear in the Reader Gallery, and will be used to "
               "select this custom format."));
    shortNameEdit_->registerValidator(validatedFields());
}

QString NameCustomFormat::shortName() const
{
    return shortNameEdit_->text().trimmed();
}

QString NameCustomFormat::description() const
{
    // The wizard writes the description on a single line after VXS_LONGNAME, and a line break
    // within it would split that line.
    return descriptionEdit_->text().replace(QVUXLineEdit::kNewLineChars, " ").trimmed();
}

bool NameCustomFormat::validatePage()
{
    return passesUnless(problem());
}

QString NameCustomFormat::problem() const
{
    // The name becomes a file's name and the start of keywords in mapping files.
    static const QRegularExpression oneWord(R"(^\w[\w.-]*$)",
                                            QRegularExpression::UseUnicodePropertiesOption);
    const auto *formats = ui::param::model::FormatUtil::instance();

    if (shortName().isEmpty())
        return tr("Please enter a name for the Custom Format.");
    // "roads-2.v1" passes, while ".roads" and "my roads" do not. Letters outside ASCII count as
    // word characters because of the Unicode option.
    if (!shortName().contains(oneWord))
        return tr("The short name must be one word of letters, digits and underscores.");
    // Measured in encoded bytes, not characters: in UTF-8, 130 letters of two bytes each make 260
    // and are refused.
    if (QFile::encodeName(shortName()).size() > kFileNameBytes - kFileNameEndBytes)
        return tr("The short name is too long to become the name of a file. Please enter a "
                  "shorter name.");
    // Looked up in upper case, so "roads" and "Roads" are treated as the same name.
    if (!formats->longName(shortName().toUpper()).isEmpty())
        return tr("An existing reader or writer format is using this short name. Please enter a "
                  "different short name for this Custom Format.");
    if (formats->isLongName(description()))
        return tr("An existing reader or writer format is using this description. Please enter a "
                  "different description for this Custom Format.");
    // Asked on this page, so that a folder that cannot be written to is reported before Finish.
    if (const QString problem = folderWriteProblem(getFormatsDir().path()); !problem.isEmpty())
        return tr("The custom format could not be saved.") + ' ' + problem;
    return {};
}
