// The WebDAV module's reading of a server's PROPFIND answer, run in an embedded Python. The input
// is the answer's body; the module may refuse it with a ValueError, which it tells the user, but
// any other exception would end the module's task with a traceback instead of a reason. The lines
// of Python that an input runs are counted for libFuzzer, which sees no other coverage of them.
#include <Python.h>
#include <frameobject.h>

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

PyObject *parse = nullptr;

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The interpreter and the modules that it loads keep their memory to the end.
    const __lsan::ScopedDisabler setUpKeepsItsMemory;
    Py_Initialize();
    const char *setUp = "import importlib.util\n"
                        "spec = importlib.util.spec_from_file_location('webdav', module_file)\n"
                        "webdav = importlib.util.module_from_spec(spec)\n"
                        "spec.loader.exec_module(webdav)\n"
                        "parse = lambda body: webdav.Module({}, {})._parse(\n"
                        "    body, 'http://dav.test/dav/folder/', 'http://dav.test/dav/moved/')\n";
    PyObject *file = PyUnicode_FromString(VUX_SOURCE_DIR "/data/webfilesystems/webdav.py");
    PyObject *globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyDict_SetItemString(globals, "module_file", file);
    PyObject *done = PyRun_String(setUp, Py_file_input, globals, globals);
    require(done);
    parse = PyDict_GetItemString(globals, "parse");
    require(parse);
    Py_INCREF(parse);
    Py_DECREF(done);
    Py_DECREF(file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PyObject *body =
        PyBytes_FromStringAndSize(reinterpret_cast<const char *>(data), Py_ssize_t(size));
    PyEval_SetTrace(countLine, nullptr);
    PyObject *entries = PyObject_CallOneArg(parse, body);
    PyEval_SetTrace(nullptr, nullptr);
    if (!entries) {
        require(PyErr_ExceptionMatches(PyExc_ValueError));
        PyErr_Clear();
    } else {
        require(PyList_Check(entries));
        Py_DECREF(entries);
    }
    Py_DECREF(body);
    return 0;
}
