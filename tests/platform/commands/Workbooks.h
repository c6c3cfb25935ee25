#pragma once

#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QDir>

#include <stdexcept>

/// \file
/// Workbooks for the tests: written by write_workbooks.py, or shipped by Debian.

namespace vuxtest {

/// A workbook that write_workbooks.py writes, of the kind that it names.
inline QString writeWorkbook(const QString &kind, const QString &name,
                             const QStringList &arguments = {})
{
    const QString path = scratchPath(name);
    const ProgramRun run =
        runProgram("/usr/bin/python3",
                   QStringList{sourcePath("tests/platform/commands/write_workbooks.py"), kind, path}
                       + arguments);
    if (run.exitCode != 0)
        throw std::runtime_error(run.log.toStdString());
    return path;
}

/// The test workbooks that Debian's readxl package ships, unpacked in the scratch folder.
inline QString debianWorkbooks()
{
    const QString folder = scratchPath("debian");
    QDir().mkpath(folder);
    const ProgramRun run =
        runProgram("/bin/sh", {"-c", "cd '" + folder
                                         + "' && apt-get download -q r-cran-readxl && "
                                           "dpkg -x r-cran-readxl_*.deb ."});
    if (run.exitCode != 0)
        throw std::runtime_error(run.log.toStdString());
    return folder + "/usr/lib/R/site-library/readxl/extdata";
}

} // namespace vuxtest
