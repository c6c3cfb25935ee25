// The WebDAV module's reading of a server's PROPFIND answer, run in an embedded Python. The input
// is the answer's body; the module may refuse it with a ValueError, which it tells the user, but
// any other exception would end the module's task with a traceback instead of a reason.
#include <Python.h>

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

PyObject *parse = nullptr;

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
    const char *setUp = "import importlib.util, sys\n"
                        "spec = importlib.util.spec_from_file_location('webdav', sys.argv_file)\n"
                        "webdav = importlib.util.module_from_spec(spec)\n"
                        "spec.loader.exec_module(webdav)\n"
                        "parse = lambda body: webdav.Module({}, {})._parse(body, '/dav/folder/')\n";
    PyObject *sys = PyImport_ImportModule("sys");
    require(sys);
    PyObject *file = PyUnicode_FromString(VUX_SOURCE_DIR "/data/webfilesystems/webdav.py");
    require(PyObject_SetAttrString(sys, "argv_file", file) == 0);
    PyObject *globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyObject *done = PyRun_String(setUp, Py_file_input, globals, globals);
    require(done);
    parse = PyDict_GetItemString(globals, "parse");
    require(parse);
    Py_INCREF(parse);
    Py_DECREF(done);
    Py_DECREF(file);
    Py_DECREF(sys);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PyObject *body =
        PyBytes_FromStringAndSize(reinterpret_cast<const char *>(data), Py_ssize_t(size));
    PyObject *entries = PyObject_CallOneArg(parse, body);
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
