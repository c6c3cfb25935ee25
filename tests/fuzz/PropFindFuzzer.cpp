// The WebDAV module's reading of a server's PROPFIND answer, run in an embedded Python. The input
// is the answer's body; the module may refuse it with a ValueError, which it tells the user, but
// any other exception would end the module's task with a traceback instead of a reason. The lines
// of Python that an input runs are counted for libFuzzer, which sees no other coverage of them.
#include "PythonFuzzing.h"

#include <Python.h>

namespace {

PyObject *parse = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *setUp = "import importlib.util\n"
                        "spec = importlib.util.spec_from_file_location('webdav', module_file)\n"
                        "webdav = importlib.util.module_from_spec(spec)\n"
                        "spec.loader.exec_module(webdav)\n"
                        "parse = lambda body: webdav.Module({}, {})._parse(\n"
                        "    body, 'http://dav.test/dav/folder/', 'http://dav.test/dav/moved/')\n";
    parse = definedFunction(runSetUp("data/webfilesystems/webdav.py", setUp), "parse");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PyObject *entries = callCounted(parse, data, size);
    if (!entries) {
        require(PyErr_ExceptionMatches(PyExc_ValueError));
        PyErr_Clear();
    } else {
        require(PyList_Check(entries));
        Py_DECREF(entries);
    }
    return 0;
}
