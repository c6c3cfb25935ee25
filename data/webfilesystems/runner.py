"""Runs one web file system module for the dialogs, speaking JSON lines on stdin and stdout.

The first line names the module and its arguments; each later line is a task. Every reply is one
line. Modules load only from this folder, by a name of lower-case letters, digits and "_".
Secrets arrive in the "credentials" member of a line and are masked in every error text.
"""

import importlib.util
import json
import os
import re
import sys
import threading
import traceback

sys.dont_write_bytecode = True

MESSAGE = "ERROR_MESSAGE"
DETAILS = "ERROR_DETAILS"
MODULE_NAME = re.compile(r"^[a-z0-9_]+$")
MASK = "********"

write_lock = threading.Lock()
secrets = set()
# Replies have the standard output to themselves: whatever a module prints, from python or from a
# library, goes to the error output instead, where it cannot break a reply line.
replies = os.fdopen(os.dup(1), "w", encoding="utf-8")
os.dup2(2, 1)
sys.stdout = sys.stderr


def mask(text):
    text = str(text)
    for secret in sorted(secrets, key=len, reverse=True):
        text = text.replace(secret, MASK)
    return text


def remember_secrets(credentials):
    for key in ("password", "token", "secret"):
        value = (credentials or {}).get(key)
        if isinstance(value, str) and value:
            secrets.add(value)


def reply(record):
    line = json.dumps(record, separators=(",", ":"))
    with write_lock:
        replies.write(line + "\n")
        replies.flush()


def error_array(error):
    return [mask(error), mask(traceback.format_exc()), -1, []]


def load_module(name):
    if not MODULE_NAME.match(name or "") or name == "runner":
        raise ValueError("'%s' is not a web file system module name." % name)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".py")
    if not os.path.isfile(path):
        raise FileNotFoundError("There is no web file system module '%s'." % name)
    spec = importlib.util.spec_from_file_location("vux_webfs_" + name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def run_task(instance, request):
    task = request.get("task", "")
    try:
        function = getattr(instance, request.get("function", ""), None)
        if function is None or request.get("function", "").startswith("_"):
            raise AttributeError("The module has no task '%s'." % request.get("function"))
        result = function(request.get("args") or {}, request.get("credentials") or {})
    except Exception as error:  # noqa: BLE001 - every failure goes back to the dialog
        result = {MESSAGE: mask(error) or error.__class__.__name__,
                  DETAILS: mask(traceback.format_exc())}
        # An error may carry fields of its own for the dialogs, such as an origin to ask about.
        fields = getattr(error, "reply_fields", None)
        if isinstance(fields, dict):
            result.update({str(key): value for key, value in fields.items()
                           if key not in (MESSAGE, DETAILS)})
    reply({"task": task, "result": result})


def main():
    first = sys.stdin.readline()
    try:
        start = json.loads(first)
        remember_secrets(start.get("credentials"))
        module = load_module(start.get("module"))
        instance = module.Module(start.get("args") or {}, start.get("credentials") or {})
    except Exception as error:  # noqa: BLE001
        reply({"failed": error_array(error)})
        return
    reply({"ready": True})

    for line in sys.stdin:
        try:
            request = json.loads(line)
        except ValueError:
            continue
        remember_secrets(request.get("credentials"))
        threading.Thread(target=run_task, args=(instance, request), daemon=True).start()


if __name__ == "__main__":
    main()
