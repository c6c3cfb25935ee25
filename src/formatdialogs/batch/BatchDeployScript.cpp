#include "formatdialogs/batch/BatchDeployScript.h"

#include "formatdialogs/batch/TclText.h"
#include "platform/core/AddressPasswords.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QCoreApplication>
#include <QDir>

namespace {

constexpr char kCommonSource[] =
    R"tcl(# When the "Recreate source directory tree" option has been selected,
# find the deepest directory that all of the source datasets have in common.
# This will be removed from each to form the destination dataset name.

set commonSource {}
if { [string first {yes} $recreateSourceTree] != -1 } {

   # And now the interesting part.  We start out assuming that everything up
   # to the last "/" in the first dataset is the common part, and then
   # start shortening it until we've looked at all datasets.

   foreach dataset $sourceDatasets {
      regsub {/[^/]*/*$} $dataset / datasetDir

      if { $commonSource == {} } {
         # The first time through, we will take the whole dataset directory
         # to seed our notion of what's in common

         set commonSource "${datasetDir}"
      } else {
         # Compare this dataset's directory with our current notion of
         # the commonPart.  We will iteratively remove path portions from
         # the end one or the other (or both) until they match.

         while { $datasetDir != $commonSource } {
            if { [string length $datasetDir] >= [string length $commonSource] } {
               regsub {[^/]*/*$} $datasetDir {} datasetDir
            } else {
               if { [string length $commonSource] >= [string length $datasetDir] } {
                  regsub {[^/]*/*$} $commonSource {} commonSource
               }
            }
         }
      }
   }
}
set spot 0
set numDatasets [llength $sourceDatasets]
)tcl";

/// %1 is the reader's keyword, %2 the option that names the source.
constexpr char kRunForEachFolder[] = R"tcl(set extraDatasets {}
set showProgress 0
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
       set destIndex 0
       set numDest [llength $destDirList]
       while {$destIndex < $numDest} {
          set destDir [lindex $destDirList $destIndex]
          set destDSetType [lindex $destDSetTypeList $destIndex]
          incr destIndex
          if { $destDSetType == 1} {
             catch { file mkdir [file dirname $destDir] }
          } else {
             catch { file mkdir [file dirname $destDir$baseName] }
          }
       }
    } else {
       set baseName [file tail [file rootname $curSourceDirectory]]
    }
    if { $commonSource eq "$curSourceDirectory/" } {
         set baseName {}
    }
    # A dataset that has its folder to itself gives its own name to what is written of it.
    if { $commonSource == {} } {
       set alone 1
       foreach neighbour [list [expr {$spot - 1}] $nextSpot] {
          if { $neighbour >= 0 && $neighbour < $numDatasets &&
               [file dirname [file rootname [lindex $sourceDatasets $neighbour]]] eq $curSourceDirectory } {
             set alone 0
          }
       }
       if { $alone } {
          set baseName [file tail [file rootname $curDataset]]
       }
    }


    set break 0
    if { ($nextSpot < $numDatasets) }  {
        set nextDataset [lindex $sourceDatasets $nextSpot]
        set nextSourceDirectory [file dirname [file rootname $nextDataset] ]
        if { ($nextSourceDirectory != $curSourceDirectory) ||
             ([lsearch $destDSetTypeList 0] == -1) } {
            set break 1
            set showProgress 1
        } else {
            # Add to the list of like datasets
            set extraDatasets "$extraDatasets +%1_DATASET \"$curDataset\""
        }
    } else {
        set break 1
    }
    if { $break == 1 } {
        set destDatasetLine {}
        set destIndex 0
        set numDest [llength $destDirList]
        while {$destIndex < $numDest} {
           set destDir [lindex $destDirList $destIndex]
           set suffix [lindex $suffixList $destIndex]
           set destDSetType [lindex $destDSetTypeList $destIndex]
           if { $destDSetType == 1} {
               set destDataset "$destDir$suffix"
           } else {
               set destDataset "$destDir$baseName$suffix"
           }
           # Runs share a folder of outputs, and each writes its own dataset's name into it.
           if { $destDSetType == 0 } {
               noteOutput $destDataset $curDataset
           } else {
               noteOutput "$destDataset/[file tail [file rootname $curDataset]]" $curDataset
           }
           set destDatasetLine "$destDatasetLine --[lindex $destMacroList \"$destIndex\"] \"$destDataset\""
           incr destIndex
        }
        if { $showProgress == 1 } { puts $superBatchFile "INCLUDE \[puts_real \"\\nProcessing $curDataset ([expr $spot+1] of $numDatasets)\\n\" \] " }
        puts $superBatchFile "\"$workspacename\" %2$destDatasetLine $extraDatasets $logStandardOut $logTimings"
        set extraDatasets {}
    }
    incr spot
}
)tcl";

/// %1 is the base name outside a recreated tree, %2 the option that names the source.
constexpr char kRunForEachDataset[] = R"tcl(foreach sourceDataset $sourceDatasets {
    # If we are replicating the directory structure, remove the common
    # portion of the source dataset, and use it in the formation of the
    # destination dataset.

    if { ($commonSource != {}) &&
         ([string first $commonSource $sourceDataset] == 0) } {
       set baseName [file rootname [string range $sourceDataset [string length $commonSource] end]]
    } else {
       set baseName %1
    }

    set destDatasetLine {}
    set destIndex 0
    set numDest [llength $destDirList]
    while {$destIndex < $numDest} {
       set destDir [lindex $destDirList $destIndex]
       set suffix [lindex $suffixList $destIndex]
       catch { file mkdir [file dirname $destDir$baseName] }
       set destDataset "$destDir$baseName$suffix"
       noteOutput $destDataset $sourceDataset
       set destDatasetLine "$destDatasetLine --[lindex $destMacroList \"$destIndex\"] \"$destDataset\""
       incr destIndex
    }
    incr spot
    puts $superBatchFile "INCLUDE \[puts_real \"\\nProcessing $sourceDataset ($spot of $numDatasets)\\n\" \] "
    puts $superBatchFile "\"$workspacename\" %2$destDatasetLine $logStandardOut $logTimings"
}
)tcl";

/// %1 is the message for two sources that would be written to one output, with @1 and @2 for the
/// sources and @3 for the output.
constexpr char kOutputRecord[] = R"tcl(
# Two sources written to one output would leave only the last: such a batch is not run.
set collisions {}
proc noteOutput {output source} {
    global writtenFrom collisions
    if { [info exists writtenFrom($output)] } {
        if { $writtenFrom($output) ne $source } {
            lappend collisions [string map [list @1 $writtenFrom($output) @2 $source @3 $output] %1]
        }
    } else {
        set writtenFrom($output) $source
    }
}
)tcl";

/// %1 is the error text, %2 the success text, %3 the warning, %4 the lead of the collisions.
constexpr char kRunCommandFile[] = R"tcl(
close $superBatchFile

if { [llength $collisions] > 0 } {
  catch { file delete $superBatchFileName }
  puts "%4"
  foreach collision $collisions { puts $collision }
  puts "\n%1"
  exit 1
}

set vuxHome {}
catch { set vuxHome $::env(VUX_HOME)/ }

set exitCode 0
if [ catch { ${vuxHome}vux COMMAND_FILE $superBatchFileName } err ] {
  puts $err
  puts "\n%1"
  set exitCode 1
} else {
  puts "\n%2"
}
if [ catch { file delete $superBatchFileName } ] {
  puts "%3$superBatchFileName"
}
exit $exitCode
)tcl";

class DeployScriptWriter
{
    Q_DECLARE_TR_FUNCTIONS(QVUXBatchDeployWizard)

public:
    explicit DeployScriptWriter(const BatchDeployment &deployment)
        : deployment_(deployment)
        , source_(deployment.source)
        , groupsFolders_(source_.datasetType == "FILEDIR" && source_.format != "E00"
                         && source_.format != "VXT")
    {}

    QString script() const
    {
        return heading() + destinations() + sources() + logging() + expansion() + outputRecord()
               + kCommonSource + runs() + ending();
    }

private:
    /// How the script forms a destination's name when it groups datasets by folder.
    enum class TypeCode { Other = 0, SharedFolder = 1, FolderPerSource = 2 };

    static TypeCode typeCode(const BatchDeployment::Destination &destination)
    {
        if (destination.datasetType != "FILEDIR")
            return TypeCode::Other;
        return destination.retainBaseName ? TypeCode::FolderPerSource : TypeCode::SharedFolder;
    }

    static QString pathWord(const QString &path)
    {
        return tclWord(QDir::fromNativeSeparators(path));
    }

    QString heading() const
    {
        return "#!/usr/bin/env vux\n\nset workspacename " + pathWord(deployment_.workspacePath)
               + "\n\n";
    }

    QString destinations() const
    {
        QString text;
        for (const BatchDeployment::Destination &destination : deployment_.destinations) {
            if (IsDatabaseOrOtherType(destination.datasetType))
                continue;
            text += "lappend destMacroList " + tclWord(destination.datasetMacro) + '\n';
            text += "lappend suffixList " + tclWord(destination.suffix) + '\n';
            text += "lappend destDirList " + pathWord(QVUXDeQuotifyString(destination.folder) + '/')
                    + '\n';
            if (groupsFolders_)
                text +=
                    QString("lappend destDSetTypeList {%1}\n\n").arg(int(typeCode(destination)));
        }
        if (text.isEmpty())
            return "set destDirList {}\nset destDSetTypeList {}\nset suffixList {}\n";
        return text;
    }

    QString sources() const
    {
        QString text = deployment_.recreateSourceTree ? QString("set recreateSourceTree \"yes\"\n")
                                                      : QString("set recreateSourceTree \"no\"\n");
        text += "\nset superBatchFileName [VUX_TempFilename]\n"
                "\nset superBatchFile [open $superBatchFileName \"w\"]\n\n";
        // A source without datasets still gets its one run.
        const QStringList datasets = source_.datasets.isEmpty()
                                         ? QStringList(QString())
                                         : QVUXProtectAddressPasswords(source_.datasets);
        for (const QString &dataset : datasets)
            text += "lappend sourceDatasets " + pathWord(dataset) + "\n\n";
        return text;
    }

    QString logging() const
    {
        const bool withTimings = QVUXSettingsMgr::GetLogTimestampInformation();
        return QString("set logStandardOut {%1}\nset logTimings {%2}\n\n")
            .arg(deployment_.runNow ? QString("LOG_STANDARDOUT yes") : QString(),
                 withTimings ? QString("LOG_TIMINGS yes") : QString());
    }

    static QString expansion()
    {
        return "set sourceDatasets [lsort [eval VUX_RecursiveGlob $sourceDatasets]]\n"
               + tclNameCheck(
                   "[list $workspacename {*}$sourceDatasets {*}$destDirList {*}$suffixList]");
    }

    QString sourceOption(const QString &variable) const
    {
        if (IsDatabaseOrOtherType(source_.datasetType))
            return {};
        return QString(R"(--%1 \"$%2\" )").arg(tclEscaped(source_.datasetMacro), variable);
    }

    QString runs() const
    {
        if (groupsFolders_) {
            return QString(kRunForEachFolder)
                .arg(tclEscaped(source_.keyword), sourceOption("curDataset"));
        }
        const QString baseName = IsDatabaseOrOtherType(source_.datasetType)
                                     ? QString("{}")
                                     : QString("[file tail [file rootname $sourceDataset]]");
        return QString(kRunForEachDataset).arg(baseName, sourceOption("sourceDataset"));
    }

    static QString outputRecord()
    {
        return QString(kOutputRecord)
            .arg(tclWord(
                tr("\"%1\" and \"%2\" would both be written to \"%3\".").arg("@1", "@2", "@3")));
    }

    static QString ending()
    {
        return QString(kRunCommandFile)
            .arg(tclErrorText(tr("VUX encountered an error. Please contact ")),
                 tclEscaped(tr("Translation SUCCESSFUL")),
                 tclEscaped(tr("Warning: unable to delete ")),
                 tclEscaped(tr("Nothing was run: each source needs an output of its own. Choose "
                               "to recreate the source folder structure, or give the sources "
                               "different names.")));
    }

    const BatchDeployment &deployment_;
    const BatchDeployment::Source &source_;
    const bool groupsFolders_;
};

} // namespace

bool IsDatabaseOrOtherType(const QString &datasetType)
{
    return datasetType == "DATABASE" || datasetType == "URL" || datasetType == "NONE";
}

QString batchDeployScript(const BatchDeployment &deployment)
{
    return DeployScriptWriter(deployment).script();
}
