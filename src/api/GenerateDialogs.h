#pragma once

#include "vuxprompter_export.h"

#include <QtGlobal>

class IVUXString;

/// \file
/// Asking what a mapping file or workspace is to read and write. See DialogApi.h for what all
/// exported functions share.
///
/// The answer is a parameter file, from which QVUXTranslator::generate() makes the generated file.
/// Nothing is written when the user cancels.

extern "C" {

/// \a mode is 0 for a mapping file and 1 for a workspace. On the way in, \a parameterFile may
/// preset a workspace: "source datasets<source format<destination format". If it begins with
/// "@VORN", the dialog is that for an ETL tool, and generates the workspace before it closes.
VUXPROMPTER_EXPORT int showGenerateDialog(int mode, IVUXString &parameterFile,
                                          IVUXString &generatedFile, IVUXString &sourceFolder,
                                          quint64 parent);

VUXPROMPTER_EXPORT int generateMappingFile(IVUXString &parameterFile, IVUXString &generatedFile,
                                           IVUXString &sourceFolder, quint64 parent);

VUXPROMPTER_EXPORT int generateWorkspaceFile(IVUXString &parameterFile, IVUXString &generatedFile,
                                             quint64 parent);
}
