/*
 * Builds a Tcl script by joining fixed blocks of Tcl with set and lappend lines that carry the
 * values of one translation. The finished script writes a macro file and a command file to
 * temporary places, lets the engine run the command file, deletes the temporary files and exits
 * with 1 if the run failed. The blocks share Tcl variables, so a block may only follow those that
 * set what it reads. The mode decides whether there is one run in all, one for each dataset or one
 * for each folder.
 */
#include "formatdialogs/batch/TranslationScript.h"

#include "formatdialogs/batch/TclText.h"
#include "platform/core/AddressPasswords.h"
#include "platform/core/Lists.h"
#include "platform/engine/ControlFiles.h"

#include <QCoreApplication>

namespace {

// Places in the Generate command.
constexpr int kSourceFormat = 1;
constexpr int kDestFormat = 2;
// The highest place that is read without a look at the size of the command; the five words that
// BatchTranslation promises cover it.
constexpr int kSourceDataset = 3;
// Pairs of arguments start here. Words 4 to 6 are not carried into the script.
constexpr int kFirstArgument = 7;

// Splits the template around its part in angle brackets: "/out/<b>.shp" gives destDir "/out/" and
// suffix ".shp". Slashes are taken out of the suffix, so that it cannot add a folder after the
// base name.
constexpr char kSplitTemplate[] = R"tcl(
regsub -all {<.*$} $destDatasetTemplate {} destDir
regsub -all {^.*>} $destDatasetTemplate {} suffix
regsub -all {/} $suffix {} suffix
)tcl";

// generate starts at 1, so the first run gets a Generate line. The macro file stays open for the
// blocks that follow, until kOpenCommandFile closes it.
constexpr char kOpenMacroFile[] = R"tcl(
set mappingFileName [VUX_TempFilename]
set generate 1
set deleteMappingFile 1

set runtimeMacroFileName [VUX_TempFilename]
set runtimeMacroFile [open $runtimeMacroFileName "w"]

)tcl";

constexpr char kWriteMacros[] = R"tcl(foreach runtimeMacro $runtimeMacroList {
    puts $runtimeMacroFile $runtimeMacro
}

)tcl";

constexpr char kWriteExtraLines[] = R"tcl(foreach extraLine $extraLines {
    puts $runtimeMacroFile $extraLine
}

)tcl";

constexpr char kOpenCommandFile[] = R"tcl(puts $runtimeMacroFile "INCLUDE \"$mappingFileName\""
close $runtimeMacroFile

set superBatchFileName [VUX_TempFilename]

set superBatchFile [open $superBatchFileName "w"]

set commonSource {}

if { [string first {/**/} $destDir] != -1 } {
   # Remove any /**/ characters that made it into the destination directory
   # from a recursive source directory pattern

   regsub -all {/\*\*/} $destDir / destDir
   regsub -all {\*\*.*} [lsearch -inline -regexp $sourceDatasets {\*\*}] {} commonSource
   set recreateSourceTree "yes"
} else {
   set recreateSourceTree "no"
}

set sourceDatasets [lsort [eval VUX_RecursiveGlob $sourceDatasets]]

)tcl";

/// %1 generates.
constexpr char kMergedRun[] = R"tcl(%1
    puts $superBatchFile "\"$runtimeMacroFileName\" --DestDataset \"$destDataset\" $logStandardOut $logTimings"
)tcl";

/// %1 generates.
constexpr char kRunForEachDataset[] = R"tcl(foreach sourceDataset $sourceDatasets {
    # If we are replicating the directory structure, remove the common
    # portion of the source dataset, and use it in the formation of the
    # destination dataset.

    if { ($commonSource != {}) &&
         ([string first $commonSource $sourceDataset] == 0) } {
       set baseName [file rootname [string range $sourceDataset [string length $commonSource] end]]
       catch { file mkdir [file dirname $destDir$baseName] }
    } else {
       set baseName [file tail [file rootname $sourceDataset]]
    }
    set destDataset "$destDir$baseName$suffix"
%1
    puts $superBatchFile "\"$runtimeMacroFileName\" --SourceDataset \"$sourceDataset\" --DestDataset \"$destDataset\" $logStandardOut $logTimings"
}
)tcl";

// Fills %1 in the merged run and in the run for each dataset, ahead of the line that uses the
// mapping file. Unless each source is to have a new mapping file, generate drops to 0 after the
// first Generate line, and later runs reuse that mapping.
constexpr char kGenerateForDataset[] = R"tcl(    if {$generate} {
        puts $superBatchFile "Generate $sourceFormat $destFormat \"$sourceDataset\" \"$mappingFileName\" $generateArguments"
        if {$newMappingFilePerSource == 0} {
            set generate 0
        };
    })tcl";

/// %1 is the source format.
constexpr char kRunForEachFolder[] = R"tcl(set spot 0
set numDatasets [llength $sourceDatasets]
set generateExtraDatasets {}
set runTimeExtraDatasets {}
while {$spot < $numDatasets} {
    set nextSpot $spot
    incr nextSpot;
    set curDataset [lindex $sourceDatasets $spot]
    set curSourceDirectory [file dirname [file rootname $curDataset] ]


    # If we are replicating the directory structure, remove the common
    # portion of the source dataset, and use it in the formation of the
    # destination dataset.

    if { ($commonSource != {}) &&
         ([string first $commonSource $curSourceDirectory] == 0) } {
       set baseName [string range $curSourceDirectory [string length $commonSource] end]
       catch { file mkdir [file dirname $destDir$baseName] }
    } else {
    set baseName [file tail [file rootname $curSourceDirectory]]
    }
    if { $commonSource eq "$curSourceDirectory/" } {
         set baseName {}
    }


    set break 0
    if { ($nextSpot < $numDatasets) }  {
        set nextDataset [lindex $sourceDatasets $nextSpot]
        set nextSourceDirectory [file dirname [file rootname $nextDataset] ]
        if { $nextSourceDirectory != $curSourceDirectory } {
            set break 1
        } else {
          # Add to the list of like datasets
          set runTimeExtraDatasets "$runTimeExtraDatasets +%1_DATASET \"$curDataset\" +%1_IN_DATASET \"$curDataset\""
          set generateExtraDatasets "$generateExtraDatasets +DATASET \"$curDataset\" "
        }
    } else {
        set break 1
    }
    if { $break == 1} {
        set destDataset "$destDir$baseName$suffix"
        if {$generate} {
            puts $superBatchFile "Generate $sourceFormat $destFormat \"$curDataset\" \"$mappingFileName\" $generateArguments $generateExtraDatasets $logStandardOut +MERGE_SCHEMAS YES"
            if {$newMappingFilePerSource == 0} {
                set generate 0
            };
        }
        puts $superBatchFile "\"$runtimeMacroFileName\" --SourceDataset \"$curDataset\" --DestDataset \"$destDataset\" $logStandardOut $logTimings $runTimeExtraDatasets"
        set generateExtraDatasets {}
        set runTimeExtraDatasets {}
    }
    incr spot
}
)tcl";

/// %1 is the error text; %2, %3 and %4 are the warnings.
constexpr char kRunCommandFile[] = R"tcl(
close $superBatchFile

set exitCode 0
if [ catch { vux COMMAND_FILE $superBatchFileName } ] {
  puts "%1"
  set exitCode 1
}

if [ catch { file delete $superBatchFileName } ] {
  puts "%2"
}

if [ catch { file delete $runtimeMacroFileName } ] {
  puts "%3"
}

if ($deleteMappingFile) {
  if [ catch { file delete $mappingFileName } ] {
    puts "%4"
  }
}
exit $exitCode
)tcl";

// The value goes through tclWord, so a dollar sign or bracket in it is not evaluated; an empty
// value gives "set x {}".
QString set(const QString &variable, const QString &value)
{
    return "set " + variable + ' ' + tclWord(value) + '\n';
}

// Adds one list element for each call, even if the value has spaces. The variable comes into being
// with the first call, so a list that gets no element stays unset, and reading it is an error in
// Tcl.
QString append(const QString &variable, const QString &value)
{
    return "lappend " + variable + ' ' + tclWord(value) + '\n';
}

// Each private method returns the Tcl text for one stretch of the script, and script() puts them
// in order. What differs between merging and separate runs is decided by merges_ in datasets(),
// macroFile() and runs(), which have to agree on the variables they use.
class TranslationScriptWriter
{
    // Texts are looked up under this translation context and not under the name of the class;
    // another name here would lose their translations.
    Q_DECLARE_TR_FUNCTIONS(QVUXTranslator)

public:
    explicit TranslationScriptWriter(const BatchTranslation &translation)
        : translation_(translation)
        , command_(QVUXProtectAddressPasswords(translation.generateCommand))
        , merges_(translation.mode == TranslationMode::Merge)
    {}

    QString script() const
    {
        // datasets() sets the template that macroFile() splits, macroFile() opens the file that
        // kOpenCommandFile closes, and runs() needs the command file open and generateArguments
        // set.
        return heading() + datasets() + macros() + generateArguments() + macroFile()
               + kOpenCommandFile + runs() + ending();
    }

private:
    QString heading() const
    {
        // Given the path of a script, the log gets its own name beside it: "job.TCL" becomes
        // "job.log".
        const QString logFile =
            QString(translation_.logFile).replace(".tcl", ".log", Qt::CaseInsensitive);
        // The log settings are whole pieces of a command line, which the runs place unquoted at
        // the end of their lines; an empty logTimings adds nothing there. destDir is set to empty
        // here because a merged run leaves out kSplitTemplate, and kOpenCommandFile reads the
        // variable in both cases.
        return set("sourceFormat", command_[kSourceFormat])
               + set("destFormat", command_[kDestFormat]) + '\n'
               + set("logStandardOut", logFile.isEmpty()
                                           ? QString("LOG_STANDARDOUT yes")
                                           : "LOG_FILENAME " + QVUXQuotifyString(logFile))
               + set("logTimings",
                     translation_.logsTimings ? QString("LOG_TIMINGS YES") : QString())
               + QString("set newMappingFilePerSource %1\n")
                     .arg(int(translation_.newMappingFilePerSource))
               + set("destDir", {}) + '\n';
    }

    QString datasets() const
    {
        const QStringList sources = QVUXProtectAddressPasswords(translation_.sourceDatasets);
        const QString destination = QVUXProtectAddressPasswords({translation_.destDataset}).first();
        // A merged run names its sources in a macro line and takes the dataset for Generate from
        // the command. Its destination is used as it stands, without a template.
        if (merges_) {
            return set("sourceDatasetMacro", "MACRO SourceDataset " + QVUXPathJoiner(sources))
                   + append("sourceDatasets", QVUXListToString(sources, " "))
                   + set("sourceDataset", command_[kSourceDataset])
                   + set("destDataset", destination);
        }
        // One element for each dataset, so that eval hands them to VUX_RecursiveGlob as separate
        // arguments. At least one source is needed, or sourceDatasets would be unset when the
        // script reads it.
        QString text;
        for (const QString &dataset : sources)
            text += append("sourceDatasets", dataset);
        return text + set("destDatasetTemplate", destination);
    }

    QString macros() const
    {
        QString text;
        const QStringList macros = QVUXProtectPasswordMacros(translation_.runtimeMacros);
        // The list alternates names and values, and starting at 1 drops a last name that has no
        // value. A blank value is written as two quotes, so the line still has a value: A, 1, B
        // and a blank give "MACRO A 1" and "MACRO B """.
        for (int i = 1; i < macros.size(); i += 2) {
            const QString value = macros[i].trimmed().isEmpty() ? QString(R"("")") : macros[i];
            text += append("runtimeMacroList", "MACRO " + macros[i - 1] + ' ' + value);
        }
        text += '\n';
        for (const QString &line : QVUXProtectAddressPasswords(translation_.extraLines))
            text += append("extraLines", line + ' ');
        if (translation_.logsDebugLines) {
            text += append("extraLines",
                           "VUX_DEBUG MAPPING_FILE BADNEWS UNGROUPED UNCORRELATED DUMP_SCHEMA");
        }
        return text;
    }

    QString generateArguments() const
    {
        QString arguments = " ";
        // Takes the words two at a time and leaves out a last one without a partner: of ten words,
        // 7 and 8 are used and 9 is not. A command of seven words or fewer gives a single space.
        for (int i = kFirstArgument; i + 1 < command_.size(); i += 2)
            arguments += QVUXJoinCommandLine(command_.mid(i, 2)) + ' ';
        return set("generateArguments", arguments);
    }

    QString macroFile() const
    {
        QString text = merges_ ? QString() : QString(kSplitTemplate);
        text += kOpenMacroFile;
        // macros() adds a first element only if there is a full pair. With fewer entries
        // runtimeMacroList is unset, and the loop over it would stop the script.
        if (translation_.runtimeMacros.size() >= 2)
            text += kWriteMacros;
        if (!translation_.extraLines.isEmpty())
            text += kWriteExtraLines;
        // The line of a merged run has no --SourceDataset, so its sources reach the run through
        // this macro.
        if (merges_)
            text += "puts $runtimeMacroFile $sourceDatasetMacro\n";
        return text;
    }

    QString runs() const
    {
        if (merges_) {
            // The names are checked before they are put between quotes in the command file, where
            // a quote or line break would end them early.
            return tclNameCheck("[list $sourceDataset $destDataset]")
                   + QString(kMergedRun).arg(kGenerateForDataset);
        }
        // The list is expanded after the patterns in it were resolved, so the check sees the names
        // of the datasets found. The catch lets the script go on if the folder cannot be made.
        const QString preparation = tclNameCheck("[list {*}$sourceDatasets $destDatasetTemplate]")
                                    + "catch {file mkdir $destDir}\n\n";
        // With commonSource "/data/" and destDir "/out/", the source "/data/x/roads.shp" is
        // written to "/out/x/roads" plus the suffix. Without a common part only "roads" is kept.
        if (translation_.mode == TranslationMode::SeparateDatasets)
            return preparation + QString(kRunForEachDataset).arg(kGenerateForDataset);
        // Datasets are gathered until the next one lies in another folder, and the last of them
        // becomes the source of the run. For /d/a/1, /d/a/2 and /d/b/3 there are two runs: one for
        // 2 with 1 as an extra dataset, and one for 3. The format makes up macro names, so "abc"
        // gives +ABC_DATASET and +ABC_IN_DATASET.
        return preparation
               + QString(kRunForEachFolder).arg(tclEscaped(command_[kSourceFormat].toUpper()));
    }

    static QString ending()
    {
        // Escaped while it still holds %1: the variable names filled in below must keep their bare
        // dollar sign, or Tcl would print the name and not the path. A failed delete only prints
        // its warning; the exit code depends on the engine's run alone.
        const QString warning = tclEscaped(tr("Warning: unable to delete %1"));
        return QString(kRunCommandFile)
            .arg(tclErrorText(tr("VUX encountered an error. Please contact ")),
                 warning.arg("$superBatchFileName"), warning.arg("$runtimeMacroFileName"),
                 warning.arg("$mappingFileName"));
    }

    // Only a reference, so the translation has to outlive the writer. translationScript() uses the
    // writer within a single expression.
    const BatchTranslation &translation_;
    const QStringList command_;
    const bool merges_;
};

} // namespace

QString translationScript(const BatchTranslation &translation)
{
    return TranslationScriptWriter(translation).script();
}
