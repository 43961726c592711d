#pragma once

/// Makes an application object unless there is one.
void ensureQtApplication();
