#pragma once

namespace VUXTestEvaluator {

/// How a test clause compares its two values. The values are bits, so that a set of modes is a
/// mask; the names are the words that a clause stores.
enum TestMode {
    STRING_TEST = 1,
    NUM_TEST = 2,
    CASE_INSENSITIVE_TEST = 4,
    CASE_SENSITIVE_TEST = 8,
    DATETIME_TEST = 16,
    TEST = 31, ///< Automatic: whichever suits the values.
};

} // namespace VUXTestEvaluator
