#pragma once

// What the fuzzers of our Python modules share: an embedded interpreter that runs a few lines of
// set-up around a module file, and a call that counts each line of Python it runs for libFuzzer,
// which sees no other coverage of them.

#include <Python.h>
#include <frameobject.h>

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

/// Counters that libFuzzer reads beside those of the instrumented code: one for each line of
/// Python, by its code object and number.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t pythonLines[1 << 16];

int countLine(PyObject *, PyFrameObject *frame, int what, PyObject *)
{
    if (what == PyTrace_LINE) {
        PyCodeObject *code = PyFrame_GetCode(frame);
        const size_t at =
            (reinterpret_cast<uintptr_t>(code) >> 4) * 1009 + size_t(PyFrame_GetLineNumber(frame));
        uint8_t &counter = pythonLines[at % sizeof pythonLines];
        if (counter < 255)
            ++counter;
        Py_DECREF(code);
    }
    return 0;
}

void require(bool condition)
{
    if (!condition) {
        PyErr_Print();
        std::abort();
    }
}

/// Starts the interpreter and runs `setUp` with `module_file` set to the path of `moduleFile`
/// below the source tree; the names that it defines are those of the dictionary returned.
PyObject *runSetUp(const char *moduleFile, const char *setUp)
{
    // The interpreter and the modules that it loads keep their memory to the end.
    const __lsan::ScopedDisabler setUpKeepsItsMemory;
    Py_Initialize();
    PyObject *file = PyUnicode_FromFormat("%s/%s", VUX_SOURCE_DIR, moduleFile);
    PyObject *globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyDict_SetItemString(globals, "module_file", file);
    PyObject *done = PyRun_String(setUp, Py_file_input, globals, globals);
    require(done);
    Py_DECREF(done);
    Py_DECREF(file);
    return globals;
}

/// The function that `setUp` defined under `name`.
PyObject *definedFunction(PyObject *globals, const char *name)
{
    PyObject *function = PyDict_GetItemString(globals, name);
    require(function);
    Py_INCREF(function);
    return function;
}

/// `function` called with the input as bytes, its lines counted; null with the exception set
/// when it raised one.
PyObject *callCounted(PyObject *function, const uint8_t *data, size_t size)
{
    PyObject *body =
        PyBytes_FromStringAndSize(reinterpret_cast<const char *>(data), Py_ssize_t(size));
    PyEval_SetTrace(countLine, nullptr);
    PyObject *result = PyObject_CallOneArg(function, body);
    PyEval_SetTrace(nullptr, nullptr);
    Py_DECREF(body);
    return result;
}

} // namespace
