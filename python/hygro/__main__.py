"""python3 -m hygro: see hygro._command."""

import sys

from hygro._command import main

sys.exit(main())
