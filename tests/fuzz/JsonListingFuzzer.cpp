// The JSON folder listing module's reading of a server's answer, run in an embedded Python with
// the answer in place of the network. Whatever the body, the module gives entries or refuses it
// with a ValueError, whose text the user is shown; any other exception, a decoder's recursion
// among them, would reach the user as a traceback. Lines of Python are counted for libFuzzer.
#include <Python.h>
#include <frameobject.h>

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

PyObject *parse = nullptr;
PyObject *valueErrorIsOurs = nullptr;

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
    const char *setUp =
        "import contextlib, importlib.util\n"
        "spec = importlib.util.spec_from_file_location('jsonlisting', module_file)\n"
        "jsonlisting = importlib.util.module_from_spec(spec)\n"
        "spec.loader.exec_module(jsonlisting)\n"
        "answer = [b'']\n"
        "jsonlisting.listing.open_url = lambda request, credentials, timeout: "
        "contextlib.nullcontext(None)\n"
        "jsonlisting.listing.read_bounded = lambda response: answer[0]\n"
        "def parse(body):\n"
        "    answer[0] = body\n"
        "    return jsonlisting.Module({}, {})._list_folder(\n"
        "        {'URL': 'http://listing.test/files'}, {}, '/')\n"
        "def ours(error):\n"
        "    text = str(error)\n"
        "    return text.startswith('The server') and 'recursion' not in text\n";
    PyObject *file = PyUnicode_FromString(VUX_SOURCE_DIR "/data/webfilesystems/jsonlisting.py");
    PyObject *globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyDict_SetItemString(globals, "module_file", file);
    PyObject *done = PyRun_String(setUp, Py_file_input, globals, globals);
    require(done);
    parse = PyDict_GetItemString(globals, "parse");
    valueErrorIsOurs = PyDict_GetItemString(globals, "ours");
    require(parse && valueErrorIsOurs);
    Py_INCREF(parse);
    Py_INCREF(valueErrorIsOurs);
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
        PyObject *type = nullptr;
        PyObject *error = nullptr;
        PyObject *trace = nullptr;
        PyErr_Fetch(&type, &error, &trace);
        PyErr_NormalizeException(&type, &error, &trace);
        PyObject *isOurs = PyObject_CallOneArg(valueErrorIsOurs, error);
        if (isOurs != Py_True)
            PyErr_Restore(type, error, trace);
        require(isOurs == Py_True);
        Py_DECREF(isOurs);
        Py_XDECREF(type);
        Py_XDECREF(error);
        Py_XDECREF(trace);
    } else {
        require(PyList_Check(entries));
        Py_DECREF(entries);
    }
    Py_DECREF(body);
    return 0;
}
