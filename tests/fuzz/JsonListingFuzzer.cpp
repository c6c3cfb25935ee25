// The JSON folder listing module's reading of a server's answer, run in an embedded Python with
// the answer in place of the network. Whatever the body, the module gives entries or refuses it
// with a ValueError whose text, in our words, the user is shown; any other exception, a decoder's
// recursion among them, would reach the user as a traceback.
#include "PythonFuzzing.h"

#include <Python.h>

namespace {

PyObject *parse = nullptr;
PyObject *isOurMessage = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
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
        "def is_our_message(error):\n"
        "    text = str(error)\n"
        "    return text.startswith('The server') and 'recursion' not in text\n";
    PyObject *globals = runSetUp("data/webfilesystems/jsonlisting.py", setUp);
    parse = definedFunction(globals, "parse");
    isOurMessage = definedFunction(globals, "is_our_message");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PyObject *entries = callCounted(parse, data, size);
    if (entries) {
        require(PyList_Check(entries));
        Py_DECREF(entries);
        return 0;
    }
    require(PyErr_ExceptionMatches(PyExc_ValueError));
    PyObject *type = nullptr;
    PyObject *error = nullptr;
    PyObject *trace = nullptr;
    PyErr_Fetch(&type, &error, &trace);
    PyErr_NormalizeException(&type, &error, &trace);
    PyObject *ours = PyObject_CallOneArg(isOurMessage, error);
    if (ours != Py_True) {
        // Shown with its traceback on the way out.
        PyErr_Restore(type, error, trace);
        require(false);
    }
    Py_DECREF(ours);
    Py_XDECREF(type);
    Py_XDECREF(error);
    Py_XDECREF(trace);
    return 0;
}
