"""Writing generated files so that an unchanged file keeps its time stamp.

The build tool then sees that nothing depending on the file needs rebuilding (Ninja re-stats the
outputs of custom commands).
"""

import os
import tempfile


def write_if_changed(path, text):
    """Writes `text` (UTF-8, '\\n' line ends) to `path` unless it already holds exactly that.

    Returns True when the file was written. The new content replaces the old one atomically, so an
    interrupted run never leaves a half-written file behind.
    """
    data = text.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    directory = os.path.dirname(path) or "."
    os.makedirs(directory, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=directory, prefix=".codegen-")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise
    return True
