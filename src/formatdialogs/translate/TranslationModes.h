#pragma once

/// What a translate prompt is shown for.
enum class TranslationPromptMode { Plain = 0, Translate = 1, BatchScript = 2, Corvale = 3 };

/// How several source datasets map to destinations.
enum class TranslationMode { Merge = 0, SeparateDatasets = 1, SeparateFolders = 2 };

/// An extra line of a run that stands for the inclusion of its mapping file.
inline constexpr char kIncludeMappingFilePlaceHolder[] = "IncludeMappingFilePlaceHolder";
