#pragma once

/// Makes sure of an application object with the editor's look and without a display, for tests of single widgets.
void ensureQtApplication();
