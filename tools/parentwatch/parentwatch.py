# The test servers' watch on the program that started them (ftpserver,
# telnetsim, mcsim import it from beside them).
import os
import threading
import time


def end_with_parent():
    """Ends this process once the program that started it has ended: a test
    that crashed or was killed cannot stop the servers it started."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()
