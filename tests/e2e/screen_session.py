"""The program inside GNU screen, itself inside the private tmux server of a
TmuxSession: keys go through screen's input handling as a user's do."""

import os

from tmux_session import TmuxSession

# No detaching when tmux goes away (the program would outlive the test), and
# nothing of the user's screen configuration.
SCREENRC = "autodetach off\nstartup_message off\n"


class GnuScreenSession(TmuxSession):
    def __init__(self, binary, workdir, width=80, height=25, env=None):
        super().__init__(binary, workdir, width, height, env)
        self.screenrc = os.path.join(workdir, ".screenrc-e2e")
        socket_dir = os.path.join(workdir, ".screen")
        self.env.update({"SCREENRC": self.screenrc, "SCREENDIR": socket_dir})

    def command(self, args):
        with open(self.screenrc, "w") as f:
            f.write(SCREENRC)
        os.makedirs(self.env["SCREENDIR"], mode=0o700, exist_ok=True)
        return ("screen", "-q", "-c", self.screenrc, *super().command(args))
